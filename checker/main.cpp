// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "checker/stress.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace
{
void print(FILE *stream, const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}
} // namespace

// bukvoplet-checkcontent FOLDER: checks FOLDER/test.dat and its word files.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(u'-')) {
        print(stderr, u"usage: bukvoplet-checkcontent FOLDER"_qs);
        return 2;
    }
    const QString folder = arguments[1];
    if (!QDir(folder).exists()) {
        print(stderr, u"bukvoplet-checkcontent: no folder %1"_qs.arg(folder));
        return 2;
    }
    QString error;
    const auto dictionary = checker::Dictionary::open(QString::fromUtf16(checker::DefaultDictionary), &error);
    if (!dictionary) {
        print(stderr, u"bukvoplet-checkcontent: %1 (install hunspell-ru)"_qs.arg(error));
        return 2;
    }
    const auto stress = checker::Stress::open(&error);
    if (!stress) {
        print(stderr, u"bukvoplet-checkcontent: %1 (install espeak-ng-data)"_qs.arg(error));
        return 2;
    }
    const checker::Report report = checker::checkFolder(folder, *dictionary, *stress);
    for (const checker::Problem &problem : report.problems)
        print(stdout, checker::problemLine(problem));
    print(stdout, checker::summaryLine(report));
    return report.ok() ? 0 : 1;
}
