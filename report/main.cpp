// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classtable.h"
#include "report/pdfpages.h"
#include "report/tables.h"
#include "tools/commandline.h"
#include "tools/programstart.h"
#include "tools/settingsrefusal.h"
#include "tools/toolmessages.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace
{
const QString Name = u"bukvoplet-report"_qs;
const QString Program = Name + u": "_qs; // in front of every error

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
    const QCommandLineOption csvOption(u"csv"_qs);
    const QCommandLineOption pdfOption(u"pdf"_qs, {}, u"FILE"_qs);
    const QCommandLineOption titleOption(u"title"_qs, {}, u"NAME"_qs);
    tools::CommandLine commandLine({csvOption, pdfOption, titleOption});
    // A terminal tool: only drawing the PDF needs a platform, and then no display.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    commandLine.parse(given);
    const bool drawing = commandLine.isSet(pdfOption);
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application(drawing ? new QGuiApplication(argc, argv)
                                                                : new QCoreApplication(argc, argv));
    tools::installTranslation(*application, u"bukvoplet-tools"_qs);

    // Read again: the window system's application has taken its own options away.
    commandLine.parse(QCoreApplication::arguments());
    if (const std::optional<int> status = commandLine.answer(
            Name, usage(), help(),
            Text::tr("unknown option %1; the options are --csv, --pdf FILE, --title NAME, --help and --version")))
        return *status;
    // Which option is wrong, and what is expected of it.
    for (const auto &[option, written] : {std::pair{&csvOption, u"--csv"_qs}, std::pair{&pdfOption, u"--pdf"_qs},
                                          std::pair{&titleOption, u"--title"_qs}}) {
        if (commandLine.count(*option) > 1)
            return tools::refuseCommandLine(Name, Text::tr("option %1 is given twice").arg(written), usage());
    }
    const bool csv = commandLine.isSet(csvOption);
    const QString pdf = commandLine.value(pdfOption);
    const QString title = commandLine.value(titleOption);
    if (commandLine.isSet(pdfOption) && pdf.isEmpty())
        return tools::refuseCommandLine(Name, tools::CommandLine::missingValue(u"--pdf"_qs), usage());
    const QStringList folders = commandLine.positionalArguments();
    if (folders.size() > 1)
        return tools::refuseCommandLine(Name, tools::CommandLine::oneFolderOnly(folders[1]), usage());
    if (csv && commandLine.isSet(pdfOption))
        return tools::refuseCommandLine(Name, {}, usage());
    QString folder = folders.value(0);
    if (folder.isEmpty()) {
        const QString settingsFile = storage::defaultSettingsFile();
        const storage::ClassSettings settings = storage::readClassSettings(settingsFile);
        if (settings.problem != storage::SettingsProblem::None)
            return cannotRun(tools::classSettingsRefusal(settings, settingsFile));
        folder = report::defaultClassFolder(settings);
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return cannotRun(tools::CommandLine::noFolder(folder));
    // The class is named by the folder itself, also when it is given as "." or "..".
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

    const report::ClassRead read = report::readClass(folder);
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
    if (!tools::writeBytes(stdout, out)) {
        tools::printLine(stderr, Program + Text::tr("writing the table failed"));
        return 1;
    }
    return 0;
}
