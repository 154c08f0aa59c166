// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classtable.h"
#include "report/pdfpages.h"
#include "report/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
void print(FILE *stream, const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}

int cannotRun(const QString &why)
{
    print(stderr, u"bukvoplet-report: "_qs + why);
    return 2;
}

QString problemText(report::ReadProblem problem, const QString &folder)
{
    switch (problem) {
    case report::ReadProblem::NoUserList:
        return u"no users.dat in %1"_qs.arg(folder);
    case report::ReadProblem::UnreadableUserList:
        return u"cannot read users.dat in %1"_qs.arg(folder);
    case report::ReadProblem::NoTopicList:
        return u"no test.dat in %1"_qs.arg(folder);
    case report::ReadProblem::UnreadableTopicList:
        return u"cannot read test.dat in %1"_qs.arg(folder);
    case report::ReadProblem::TooManyTopics:
        return u"test.dat in %1 has more than 32767 lines"_qs.arg(folder);
    case report::ReadProblem::None:
        break;
    }
    return {};
}

// The folder the launcher starts the trainer in.
QString learnersFolder()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return (data.isEmpty() ? QDir::homePath() + u"/.local/share"_qs : data) + u"/bukvoplet"_qs;
}

constexpr char16_t Usage[] = u"usage: bukvoplet-report [--csv | --pdf FILE] [DIR]";
} // namespace

// bukvoplet-report [--csv | --pdf FILE] [DIR]: the best results of every
// learner in DIR, as text, CSV or PDF. Reads DIR and never writes there.
int main(int argc, char *argv[])
{
    // A terminal tool: only drawing the PDF needs a platform, and then no display.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || std::strcmp(argv[i], "--pdf") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application(drawing ? new QGuiApplication(argc, argv)
                                                                : new QCoreApplication(argc, argv));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool csv = false;
    bool pdfAsked = false;
    QString pdf;
    QString folder;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == u"--csv" && !csv) {
            csv = true;
        } else if (argument == u"--pdf" && !pdfAsked && !arguments.isEmpty() && !arguments.first().isEmpty()) {
            pdfAsked = true;
            pdf = arguments.takeFirst();
        } else if (argument == u"--help" || argument == u"-h") {
            print(stdout, QString::fromUtf16(Usage));
            return 0;
        } else if (!argument.startsWith(u'-') && folder.isEmpty()) {
            folder = argument;
        } else {
            print(stderr, QString::fromUtf16(Usage));
            return 2;
        }
    }
    if (csv && !pdf.isEmpty()) {
        print(stderr, QString::fromUtf16(Usage));
        return 2;
    }
    if (folder.isEmpty())
        folder = learnersFolder();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return cannotRun(u"no folder %1"_qs.arg(folder));
    // Taken now: once the folder is the working directory, a relative name would be read from inside it.
    const QString folderPath = QDir::cleanPath(folderInfo.absoluteFilePath());

    // The PDF goes where it was asked for, but never among the class's files.
    QString pdfPath;
    if (!pdf.isEmpty()) {
        const QFileInfo target(pdf);
        pdfPath = target.absoluteFilePath();
        // A link is written through, so where it leads counts too.
        const QString resolved = target.exists() ? QFileInfo(target.canonicalFilePath()).absolutePath() : QString();
        const QString classFolder = folderInfo.canonicalFilePath();
        if (QFileInfo(target.absolutePath()).canonicalFilePath() == classFolder || resolved == classFolder)
            return cannotRun(u"%1 is in the class folder, which the report only reads; write it elsewhere"_qs.arg(pdf));
        // A link to a file, or one that leads nowhere yet, would be written
        // through to wherever it leads; a link to a device (/dev/stdout) is the device.
        if (target.isSymLink() && (!target.exists() || target.isFile() || target.isDir()))
            return cannotRun(u"%1 is a symbolic link; the report writes no file through one"_qs.arg(pdf));
    }

    // The program's readers read the working directory, as the trainer does.
    if (!QDir::setCurrent(folder))
        return cannotRun(u"cannot enter %1"_qs.arg(folder));
    const report::ClassRead read = report::readClass();
    if (read.problem != report::ReadProblem::None)
        return cannotRun(problemText(read.problem, folder));

    if (!pdfPath.isEmpty()) {
        // A file is written whole or not at all, so that a failed run leaves
        // no broken one behind. A device or a pipe (/dev/stdout) is written
        // as it is: replacing it with a file would be wrong.
        const QFileInfo target(pdfPath);
        const bool special = target.exists() && !target.isFile() && !target.isDir();
        QSaveFile atomic(pdfPath);
        QFile direct(pdfPath);
        QFileDevice &file = special ? static_cast<QFileDevice &>(direct) : atomic;
        if (!file.open(QIODevice::WriteOnly)) {
            print(stderr, u"bukvoplet-report: cannot write %1: %2"_qs.arg(pdf, file.errorString()));
            return 1;
        }
        bool written = report::writePdf(read.table, folderPath, &file);
        written = special ? written && direct.flush() && direct.error() == QFileDevice::NoError
                          : written && atomic.commit();
        if (!written) {
            print(stderr, u"bukvoplet-report: writing %1 failed: %2"_qs.arg(pdf, file.errorString()));
            return 1;
        }
        return 0;
    }

    const QByteArray out = csv ? report::csvTable(read.table) : report::textTable(read.table).toUtf8();
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) || std::fflush(stdout) != 0) {
        print(stderr, u"bukvoplet-report: writing the table failed"_qs);
        return 1;
    }
    return 0;
}
