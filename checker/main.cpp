// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "checker/import.h"
#include "checker/rules.h"
#include "checker/stress.h"

#include "base/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace
{

void print(FILE *stream, const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}

const QString Usage = u"usage: bukvoplet-checkcontent FOLDER\n"
                      "       bukvoplet-checkcontent --import FILE --title TITLE [--rule RULE] [--code CODE] FOLDER"_qs;

// The shipped topics with their rules: installed beside this program's
// prefix, or, run from a build, the source tree's.
QString shippedContent()
{
    const QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(BUKVOPLET_INSTALLED_CONTENT)),
        QString::fromUtf8(BUKVOPLET_SOURCE_CONTENT)};
    for (const QString &folder : candidates) {
        if (QFileInfo(QDir(folder).filePath(QString::fromUtf16(checker::RulesFileName))).isFile())
            return QDir::cleanPath(folder);
    }
    return {};
}

} // namespace

// bukvoplet-checkcontent FOLDER: checks FOLDER/test.dat and its word files.
// With --import: adds a word list to FOLDER as a new topic, when it passes.
int main(int argc, char *argv[])
{
    quietenRuntimeDirNotice();
    // Titles are measured in the trainer's face, which needs a platform but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    checker::ImportRequest request;
    bool importing = false;
    bool titled = false;
    QStringList folders;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString *value = nullptr;
        if (argument == u"--import"_qs) {
            value = &request.file;
            importing = true;
        } else if (argument == u"--title"_qs) {
            value = &request.title;
            titled = true;
        } else if (argument == u"--rule"_qs)
            value = &request.rule;
        else if (argument == u"--code"_qs)
            value = &request.code;
        else if (argument.startsWith(u'-')) {
            print(stderr, Usage);
            return 2;
        } else {
            folders.append(argument);
            continue;
        }
        if (++i == arguments.size()) {
            print(stderr, Usage);
            return 2;
        }
        *value = arguments[i];
    }
    const bool importOptions = titled || !request.rule.isEmpty() || !request.code.isEmpty();
    if (folders.size() != 1 || (importing && !titled) || (!importing && importOptions)) {
        print(stderr, Usage);
        return 2;
    }
    const QString folder = folders[0];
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

    if (importing) {
        request.folder = folder;
        const checker::ImportResult result = checker::importTopic(request, shippedContent(), *dictionary, *stress);
        for (const QString &refusal : result.refusals)
            print(stdout, refusal);
        if (!result.ok())
            return 1;
        print(stdout,
              u"%1 %2 written to %3; line %4 of %5: %6"_qs.arg(result.words)
                  .arg(result.words == 1 ? u"word"_qs : u"words"_qs)
                  .arg(storage::wordFileName(result.code))
                  .arg(result.topicLine)
                  .arg(QString::fromUtf16(storage::TopicListFileName), result.code + u' ' + request.title.trimmed()));
        return 0;
    }

    const checker::Report report = checker::checkFolder(folder, *dictionary, *stress);
    for (const checker::Problem &problem : report.problems)
        print(stdout, checker::problemLine(problem));
    print(stdout, checker::summaryLine(report));
    return report.ok() ? 0 : 1;
}
