// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start.h"

#include "base/notice.h"
#include "storage/classfolder.h"
#include "storage/folderupdate.h"
#include "storage/workingfolder.h"
#include "tools/commandline.h"
#include "tools/toolmessages.h"
#include "tools/version.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace
{
// Decides what happens between the command line and the first window: whether a display is needed,
// which folder the program works in, and whether its topics are brought up to date.
// asksForNoWindow() runs before any application object exists and prepareStart() afterwards; each
// parses the arguments with its own StartOptions, so both know the same options. In prepareStart()
// a refusal returns a status at once, but a failed update is only reported.
const char UpdateOnlyOption[] = "--update-only";

// Each text is filled by one arg() call with all its values, which works in a single pass, so a
// percent sign in a file name is not taken for a place.
QString noteText(const storage::UpdateNote &note, const QString &folder)
{
    using Kind = storage::UpdateNote::Kind;
    switch (note.kind) {
    case Kind::Edited:
        return QStringLiteral(
                   "bukvoplet: %1 в папке %2 не тот, что был установлен, и оставлен как есть; новая версия: %3")
            .arg(note.fileName, folder, note.shipped);
    case Kind::Unreadable:
        return QStringLiteral("bukvoplet: %1 в папке %2 не читается и оставлен как есть; новая версия: %3")
            .arg(note.fileName, folder, note.shipped);
    // The topic is the file name less its last four characters: words.dat gives words. chopped()
    // needs a name at least that long.
    case Kind::TopicHeldBack:
        return QStringLiteral(
                   "bukvoplet: %1 в папке %2 не поставляемые слова темы %3, поэтому она не добавлена в test.dat")
            .arg(note.fileName, folder, note.fileName.chopped(4));
    }
    return {};
}

// The program's options besides -h, --help, -v and --version.
struct StartOptions
{
    const QCommandLineOption folder{QStringLiteral("folder"),
                                    QStringLiteral("Work in the learner's folder DIR, made if missing."),
                                    QStringLiteral("DIR")};
    const QCommandLineOption content{QStringLiteral("content"),
                                     QStringLiteral("Bring the shipped topics of DIR up to date there first."),
                                     QStringLiteral("DIR")};
    const QCommandLineOption earlier{QStringLiteral("earlier"),
                                     QStringLiteral("Checksums of earlier shipped topic files, FILE."),
                                     QStringLiteral("FILE")};
    // Skips the two dashes: the constant reads --update-only, while QCommandLineOption takes the
    // bare name and refuses one that begins with a dash.
    const QCommandLineOption updateOnly{QString::fromLatin1(UpdateOnlyOption + 2),
                                        QStringLiteral("Only bring the folder up to date, print it, and end.")};
    const QCommandLineOption classFolder{QStringLiteral("class-folder"),
                                         QStringLiteral("Work in the class folder DIR, which must be there."),
                                         QStringLiteral("DIR")};
    // Has a default value, so reading it without the option gives the system's settings file and
    // not an empty string.
    const QCommandLineOption settings{
        QStringLiteral("settings"),
        QStringLiteral("Without --class-folder, take the class folder FILE (default %1) names for the "
                       "account's groups before --folder.")
            .arg(QString::fromUtf16(storage::SystemSettingsFile)),
        QStringLiteral("FILE"), storage::defaultSettingsFile()};
    // Must stay below the options: members are initialised in the order of their declaration, and
    // this one is built from them.
    tools::CommandLine commandLine{{folder, classFolder, settings, content, earlier, updateOnly},
                                   {QStringLiteral("v"), QStringLiteral("version")}};
};

// The messages of a start from a terminal, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Start)
};

QString usage()
{
    return Text::tr("usage: bukvoplet [--folder DIR] [--update-only] [--help | --version]");
}

// The options QGuiApplication and QApplication take for themselves.
bool isQtOption(const QString &name)
{
    // Names without dashes, matched whole and by case. One missing here makes asksForNoWindow()
    // return true, so QApplication never gets to take it away.
    static const QStringList names{QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
                                   QStringLiteral("platformtheme"), QStringLiteral("plugin"),
                                   QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
                                   QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
                                   QStringLiteral("reverse"),       QStringLiteral("session"),
                                   QStringLiteral("style"),         QStringLiteral("stylesheet"),
                                   QStringLiteral("widgetcount"),   QStringLiteral("display"),
                                   QStringLiteral("geometry"),      QStringLiteral("title"),
                                   QStringLiteral("name"),          QStringLiteral("visual"),
                                   QStringLiteral("dialogs"),       QStringLiteral("fontengine"),
                                   QStringLiteral("nograb"),        QStringLiteral("dograb")};
    return names.contains(name);
}
} // namespace

// Reads argv itself because QCoreApplication::arguments() needs an application object, and the
// result decides which kind main() makes.
bool asksForNoWindow(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    StartOptions options;
    tools::CommandLine &commandLine = options.commandLine;
    // The outcome is not consulted while unknown options are found: Qt's names alone give false,
    // and one foreign name among them, as in --style fusion --nosuch, gives true.
    const tools::CommandLine::Outcome outcome = commandLine.parse(arguments);
    // An option neither the program's nor Qt's is refused before any window
    // is tried; Qt's own are left to QApplication, which takes them away.
    if (const QStringList unknown = commandLine.parser().unknownOptionNames(); !unknown.isEmpty())
        return !std::all_of(unknown.cbegin(), unknown.cend(), [](const QString &name) { return isQtOption(name); });
    // Reached only when no option is unknown. So --update-only gives true, --folder work gives
    // false, and --folder work extra gives true because of the stray argument.
    return outcome != tools::CommandLine::Outcome::Run || commandLine.isSet(options.updateOnly)
        || !commandLine.positionalArguments().isEmpty();
}

// Needs an application object. On the way to the window it changes the process's working
// directory, so relative paths mean something else afterwards.
std::optional<int> prepareStart(const QStringList &arguments)
{
    StartOptions options;
    tools::CommandLine &parser = options.commandLine;
    const tools::CommandLine::Outcome outcome = parser.parse(arguments);
    const QStringList positional = parser.positionalArguments();
    // A terminal's messages in the language of its locale; the windows speak Russian.
    if (outcome != tools::CommandLine::Outcome::Run || !positional.isEmpty())
        tools::installTranslation(*QCoreApplication::instance(), u"bukvoplet-tools"_qs);
    // usage() and the texts are evaluated before answer() is entered, whatever the outcome, so the
    // translation has to be installed above.
    if (const std::optional<int> status = parser.answer(
            u"bukvoplet"_qs, usage(),
            Text::tr("Starts Буквоплёт, a trainer for Russian orthography, in the folder DIR.\n"
                     "\n"
                     "Options:\n"
                     "  --folder DIR        work in the learner's folder DIR, made if missing\n"
                     "  --class-folder DIR  work in the class folder DIR, which must be there\n"
                     "  --settings FILE     without --class-folder, take the class folder FILE names for the\n"
                     "                      account's groups\n"
                     "  --content DIR       bring the shipped topics of DIR up to date there first\n"
                     "  --earlier FILE      checksums of earlier shipped topic files\n"
                     "  --update-only       only bring the folder up to date, print it, and end\n"
                     "  -h, --help          print the options and exit\n"
                     "  -v, --version       print the version and exit"),
            Text::tr("unknown option %1; the options are --folder DIR, --update-only, --help and --version")))
        return *status;
    if (!positional.isEmpty())
        return tools::refuseCommandLine(u"bukvoplet"_qs,
                                        Text::tr("no argument is taken: %1").arg(positional.constFirst()), usage());
    const bool updateOnly = parser.isSet(options.updateOnly);

    // Under --update-only the text goes to standard error alone, since such a run normally has
    // just a QCoreApplication, which cannot carry a message box. No window exists yet, hence the
    // null parent.
    auto refuse = [updateOnly](const QString &text) {
        tools::printLine(stderr, QStringLiteral("bukvoplet: ") + text);
        if (!updateOnly)
            notice::tell(nullptr, text);
        return 1;
    };
    // A class folder on the school's server is never made: one that is not
    // there is a share not mounted, and files made in its place, or in the
    // learner's own folder, would hide the class from itself. So a setting
    // that names none usable stops the start instead of falling back.
    QString classFolder;
    // --class-folder wins outright, and the settings file is then not read. An empty value is
    // refused because further down an empty classFolder means that no class folder applies.
    if (parser.isSet(options.classFolder)) {
        classFolder = parser.value(options.classFolder);
        if (classFolder.isEmpty())
            return refuse(QStringLiteral("Папка класса не указана."));
    } else {
        const QString settingsFile = parser.value(options.settings);
        const storage::ClassSettings settings = storage::readClassSettings(settingsFile);
        if (settings.problem != storage::SettingsProblem::None)
            return refuse(notice::classSettingsRefusal(settings, settingsFile));
        // An empty result is no error: the class check is skipped, and --folder or the current
        // directory is used.
        classFolder = storage::classFolderFor(settings, storage::accountGroups());
    }
    if (!classFolder.isEmpty()) {
        if (const storage::FolderProblem problem = storage::checkClassFolder(classFolder);
            problem != storage::FolderProblem::None)
            return refuse(notice::classFolderRefusal(problem, QFileInfo(classFolder).absoluteFilePath()));
    }
    // Taken now: once the folder is the working directory, a relative name would be read from inside it.
    auto absolute = [](const QString &path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); };
    // Started in /home/pupil with --folder work and no class folder, this gives /home/pupil/work;
    // a class folder would win over both.
    const QString folder = absolute(!classFolder.isEmpty()             ? classFolder
                                        : parser.isSet(options.folder) ? parser.value(options.folder)
                                                                       : QDir::currentPath());
    const QString content = absolute(parser.value(options.content));
    const QString earlier = absolute(parser.value(options.earlier));
    // mkpath() also succeeds when the folder is there already. If it fails, the folder is not
    // entered; for a class folder it is not called at all.
    if ((classFolder.isEmpty() && !QDir().mkpath(folder)) || !storage::enterWorkingFolder(folder)) {
        const QString text = QStringLiteral("Папка %1 недоступна.").arg(QDir::toNativeSeparators(folder));
        tools::printLine(stderr, QStringLiteral("bukvoplet: ") + text);
        if (!updateOnly)
            notice::tell(nullptr, text);
        return 1;
    }

    // Done before the first window loads, so the windows start from the updated topics. Notes are
    // printed whether or not the update was finished.
    if (parser.isSet(options.content)) {
        const storage::FolderUpdate update = storage::updateFolder(folder, content, earlier);
        for (const storage::UpdateNote &note : update.notes)
            tools::printLine(stderr, noteText(note, folder));
        // Each step leaves whole files, so the folder is usable still.
        if (update.lock == storage::FolderLock::Outcome::NotALock)
            tools::printLine(
                stderr,
                QStringLiteral("bukvoplet: темы в папке %1 не обновлены: на месте её замка %2 стоит не файл "
                               "(ссылка, папка или канал). Удалите его, и следующий запуск обновит темы.")
                    .arg(folder, QString::fromUtf16(storage::FolderLockFileName)));
        else if (!update.done)
            tools::printLine(stderr, QStringLiteral("bukvoplet: темы в папке %1 не обновлены").arg(folder));
    }
    // Standard output gets the folder, while the notes above go to standard error, so a script can
    // take the path. An unfinished update still ends with 0.
    if (updateOnly) {
        tools::printLine(stdout, folder);
        return 0;
    }
    return std::nullopt;
}
