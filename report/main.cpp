// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classtable.h"
#include "report/pdfpages.h"
#include "report/tables.h"
#include "tools/toolmessages.h"
#include "tools/version.h"

#include "tools/programstart.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{
const QString Program = u"bukvoplet-report: "_qs; // in front of every error

// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Report)
};

int cannotRun(const QString &why)
{
    tools::printLine(stderr, Program + why);
    return 2;
}

QString problemText(report::ReadProblem problem, const QString &folder)
{
    switch (problem) {
    case report::ReadProblem::NoUserList:
        return Text::tr("no users.dat in %1").arg(folder);
    case report::ReadProblem::UnreadableUserList:
        return Text::tr("cannot read users.dat in %1").arg(folder);
    case report::ReadProblem::NoTopicList:
        return Text::tr("no test.dat in %1").arg(folder);
    case report::ReadProblem::UnreadableTopicList:
        return Text::tr("cannot read test.dat in %1").arg(folder);
    case report::ReadProblem::TooManyTopics:
        return Text::tr("test.dat in %1 has more than 32767 lines").arg(folder);
    case report::ReadProblem::None:
        break;
    }
    return {};
}

QString usage()
{
    return Text::tr("usage: bukvoplet-report [--csv | --pdf FILE] [--title NAME] [DIR]");
}

QString help()
{
    return Text::tr("Prints the best results of every learner in DIR, by default the folder the trainer keeps\n"
                    "them in: a row per learner, a column per topic. DIR is only read.\n"
                    "\n"
                    "  --csv         a table for a spreadsheet (UTF-8, CR LF)\n"
                    "  --pdf FILE    pages to print, written to FILE\n"
                    "  --title NAME  the class's name that heads the pages (by default the folder's name)\n"
                    "  --help        print this help and exit\n"
                    "  --version     print the version and exit\n"
                    "\n"
                    "Exit status: 0 when the table is written, 1 when it could not be written,\n"
                    "2 when the program cannot run.");
}
} // namespace

// bukvoplet-report [--csv | --pdf FILE] [DIR]: the best results of every
// learner in DIR, as text, CSV or PDF. Reads DIR and never writes there.
int main(int argc, char *argv[])
{
    quietenRuntimeDirNotice();
    // A terminal tool: only drawing the PDF needs a platform, and then no display.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || std::strcmp(argv[i], "--pdf") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application(drawing ? new QGuiApplication(argc, argv)
                                                                : new QCoreApplication(argc, argv));
    tools::installTranslation(*application, u"bukvoplet-tools"_qs);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool csv = false;
    bool pdfAsked = false;
    QString pdf;
    QString folder;
    QString title;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == u"--csv" && !csv) {
            csv = true;
        } else if (argument == u"--pdf" && !pdfAsked && !arguments.isEmpty() && !arguments.first().isEmpty()) {
            pdfAsked = true;
            pdf = arguments.takeFirst();
        } else if (argument == u"--title" && title.isEmpty() && !arguments.isEmpty()) {
            title = arguments.takeFirst();
        } else if (argument == u"--help" || argument == u"-h") {
            tools::printLine(stdout, usage() + u'\n' + help());
            return 0;
        } else if (argument == u"--version") {
            tools::printLine(stdout, u"bukvoplet-report "_qs + QString::fromUtf8(BUKVOPLET_VERSION));
            return 0;
        } else if (!argument.startsWith(u'-') && folder.isEmpty()) {
            folder = argument;
        } else {
            // Which argument is wrong, and what is expected of it.
            const bool known = argument == u"--csv" || argument == u"--pdf" || argument == u"--title";
            tools::printLine(stderr,
                             Program
                                 + (!argument.startsWith(u'-') ? Text::tr("one folder only, not also %1")
                                        : !known ? Text::tr("unknown option %1; the options are --csv, --pdf "
                                                            "FILE, --title NAME, --help and --version")
                                        : argument != u"--csv" && (arguments.isEmpty() || arguments.first().isEmpty())
                                        ? Text::tr("option %1 needs a value after it")
                                        : Text::tr("option %1 is given twice"))
                                       .arg(argument));
            tools::printLine(stderr, usage());
            return 2;
        }
    }
    if (csv && !pdf.isEmpty()) {
        tools::printLine(stderr, usage());
        return 2;
    }
    if (folder.isEmpty()) {
        const QString settingsFile = storage::defaultSettingsFile();
        const storage::ClassSettings settings = storage::readClassSettings(settingsFile);
        if (settings.problem != storage::SettingsProblem::None)
            return cannotRun(storage::settingsProblemText(settings, settingsFile));
        folder = report::defaultClassFolder(settings);
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return cannotRun(Text::tr("no folder %1").arg(folder));
    const QString folderPath = QDir::cleanPath(folderInfo.absoluteFilePath());

    // The PDF goes where it was asked for, but never among the class's files.
    QString pdfPath;
    if (!pdf.isEmpty()) {
        pdfPath = QFileInfo(pdf).absoluteFilePath();
        if (report::insideFolder(pdf, folder))
            return cannotRun(
                Text::tr("%1 is in the class folder, which the report only reads; write it elsewhere").arg(pdf));
        // A link to a file, or one that leads nowhere yet, would be written
        // through to wherever it leads; a link to a device (/dev/stdout) is the device.
        const QFileInfo target(pdf);
        if (target.isSymLink() && (!target.exists() || target.isFile() || target.isDir()))
            return cannotRun(Text::tr("%1 is a symbolic link; the report writes no file through one").arg(pdf));
    }

    // A folder whose files cannot be reached by their names.
    if (::access(QFile::encodeName(folderPath).constData(), X_OK) != 0)
        return cannotRun(Text::tr("cannot enter %1").arg(folder));
    const report::ClassRead read = report::readClass(folderPath);
    if (read.problem != report::ReadProblem::None)
        return cannotRun(problemText(read.problem, folder));

    // The class is named by its folder unless the teacher names it.
    const QString name = title.trimmed().isEmpty() ? QFileInfo(folderPath).fileName() : title.trimmed();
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
            tools::printLine(stderr, Program + Text::tr("cannot write %1: %2").arg(pdf, file.errorString()));
            return 1;
        }
        bool written = report::writePdf(read.table, report::classHeading(name, QDate::currentDate()), &file);
        written = special ? written && direct.flush() && direct.error() == QFileDevice::NoError
                          : written && atomic.commit();
        if (!written) {
            tools::printLine(stderr, Program + Text::tr("writing %1 failed: %2").arg(pdf, file.errorString()));
            return 1;
        }
        return 0;
    }

    const QByteArray out
        = csv ? report::csvTable(read.table, name, QDate::currentDate()) : report::textTable(read.table).toUtf8();
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) || std::fflush(stdout) != 0) {
        tools::printLine(stderr, Program + Text::tr("writing the table failed"));
        return 1;
    }
    return 0;
}
