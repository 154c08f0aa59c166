// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start.h"

#include "base/notice.h"
#include "storage/classfolder.h"
#include "storage/folderupdate.h"
#include "storage/workingfolder.h"
#include "tools/toolmessages.h"
#include "tools/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
const char UpdateOnlyOption[] = "--update-only";

// Writes every byte it can to the descriptor; a pipe with no reader or a file
// past its size limit refuses them without ending the program.
void writeAll(int descriptor, const QByteArray &bytes)
{
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe
    {
    }, oldSize{};
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigaction(SIGXFSZ, &ignore, &oldSize);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGXFSZ, &oldSize, nullptr);
}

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
    case Kind::TopicHeldBack:
        return QStringLiteral(
                   "bukvoplet: %1 в папке %2 не поставляемые слова темы %3, поэтому она не добавлена в test.dat")
            .arg(note.fileName, folder, note.fileName.chopped(4));
    }
    return {};
}
// Said in a window: the learner started the program from the menu and has no terminal.
QString classFolderProblem(storage::FolderProblem problem, const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    switch (problem) {
    case storage::FolderProblem::Missing:
        return QStringLiteral("Папка класса %1 не найдена: возможно, сетевой диск не подключён.").arg(shown);
    case storage::FolderProblem::NotAFolder:
        return QStringLiteral("Папка класса %1 — не папка.").arg(shown);
    case storage::FolderProblem::Unreadable:
        return QStringLiteral("Папку класса %1 нельзя прочитать.").arg(shown);
    case storage::FolderProblem::NotWritable:
        return QStringLiteral("В папку класса %1 нельзя записывать.").arg(shown);
    case storage::FolderProblem::None:
        break;
    }
    return {};
}

// The program's options. A single dash starts a long option too, so that
// Qt's own (-platform, -style) are read by name.
struct StartOptions
{
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print the options and exit.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit.")};
    const QCommandLineOption folder{QStringLiteral("folder"),
                                    QStringLiteral("Work in the learner's folder DIR, made if missing."),
                                    QStringLiteral("DIR")};
    const QCommandLineOption content{QStringLiteral("content"),
                                     QStringLiteral("Bring the shipped topics of DIR up to date there first."),
                                     QStringLiteral("DIR")};
    const QCommandLineOption earlier{QStringLiteral("earlier"),
                                     QStringLiteral("Checksums of earlier shipped topic files, FILE."),
                                     QStringLiteral("FILE")};
    const QCommandLineOption updateOnly{QString::fromLatin1(UpdateOnlyOption + 2),
                                        QStringLiteral("Only bring the folder up to date, print it, and end.")};
    const QCommandLineOption classFolder{QStringLiteral("class-folder"),
                                         QStringLiteral("Work in the class folder DIR, which must be there."),
                                         QStringLiteral("DIR")};
    const QCommandLineOption settings{
        QStringLiteral("settings"),
        QStringLiteral("Without --class-folder, take the class folder FILE (default %1) names for the "
                       "account's groups before --folder.")
            .arg(QString::fromUtf16(storage::SystemSettingsFile)),
        QStringLiteral("FILE"), storage::defaultSettingsFile()};

    StartOptions()
    {
        parser.setApplicationDescription(QStringLiteral("Буквоплёт, a trainer for Russian orthography."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, folder, classFolder, settings, content, earlier, updateOnly});
    }

    bool asksForNoWindow() const { return parser.isSet(help) || parser.isSet(version) || parser.isSet(updateOnly); }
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

// What is wrong with the options, the option named as it was written (Qt's
// own message drops its dashes) and what is expected of it.
QString optionProblem(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString &argument : arguments.mid(1)) {
        QString name = argument;
        while (name.startsWith(u'-'))
            name.remove(0, 1);
        name = name.section(u'=', 0, 0);
        if (argument.startsWith(u'-') && !unknown.isEmpty() && name == unknown.constFirst())
            return Text::tr("unknown option %1; the options are --folder DIR, --update-only, --help and --version")
                .arg(argument);
    }
    if (!arguments.isEmpty() && arguments.constLast().startsWith(u'-'))
        return Text::tr("option %1 needs a value after it").arg(arguments.constLast());
    return parser.errorText();
}

// The options QGuiApplication and QApplication take for themselves.
bool isQtOption(const QString &name)
{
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

void say(const QString &text)
{
    writeAll(STDERR_FILENO, (text + u'\n').toUtf8());
}

bool asksForNoWindow(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    StartOptions options;
    // An option neither the program's nor Qt's is refused before any window
    // is tried; Qt's own are left to QApplication, which takes them away.
    if (!options.parser.parse(arguments)) {
        const QStringList unknown = options.parser.unknownOptionNames();
        return unknown.isEmpty()
            || !std::all_of(unknown.cbegin(), unknown.cend(), [](const QString &name) { return isQtOption(name); });
    }
    return options.asksForNoWindow() || !options.parser.positionalArguments().isEmpty();
}

std::optional<int> prepareStart(const QStringList &arguments)
{
    StartOptions options;
    QCommandLineParser &parser = options.parser;
    const bool parsed = parser.parse(arguments);
    // A terminal's messages in the language of its locale; the windows speak Russian.
    if (!parsed || !parser.positionalArguments().isEmpty() || parser.isSet(options.help))
        tools::installTranslation(*QCoreApplication::instance(), u"bukvoplet-tools"_qs);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString why = !parsed
            ? optionProblem(parser, arguments)
            : Text::tr("no argument is taken: %1").arg(parser.positionalArguments().constFirst());
        say(QStringLiteral("bukvoplet: ") + why);
        say(usage());
        return 2;
    }
    if (parser.isSet(options.help)) {
        writeAll(STDOUT_FILENO,
                 (usage() + u'\n'
                  + Text::tr("Starts Буквоплёт, a trainer for Russian orthography, in the folder DIR.\n"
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
                             "  -v, --version       print the version and exit\n"))
                     .toUtf8());
        return 0;
    }
    if (parser.isSet(options.version)) {
        writeAll(STDOUT_FILENO, QByteArrayLiteral("bukvoplet " BUKVOPLET_VERSION "\n"));
        return 0;
    }
    const bool updateOnly = parser.isSet(options.updateOnly);

    auto refuse = [updateOnly](const QString &text) {
        say(QStringLiteral("bukvoplet: ") + text);
        if (!updateOnly)
            notice::tell(nullptr, text);
        return 1;
    };
    // A class folder on the school's server is never made: one that is not
    // there is a share not mounted, and files made in its place, or in the
    // learner's own folder, would hide the class from itself. So a setting
    // that names none usable stops the start instead of falling back.
    QString classFolder;
    if (parser.isSet(options.classFolder)) {
        classFolder = parser.value(options.classFolder);
        if (classFolder.isEmpty())
            return refuse(QStringLiteral("Папка класса не указана."));
    } else {
        const QString settingsFile = parser.value(options.settings);
        const storage::ClassSettings settings = storage::readClassSettings(settingsFile);
        if (settings.problem != storage::SettingsProblem::None)
            return refuse(storage::settingsProblemText(settings, settingsFile));
        classFolder = storage::classFolderFor(settings, storage::accountGroups());
    }
    if (!classFolder.isEmpty()) {
        if (const storage::FolderProblem problem = storage::checkClassFolder(classFolder);
            problem != storage::FolderProblem::None)
            return refuse(classFolderProblem(problem, QFileInfo(classFolder).absoluteFilePath()));
    }
    // Taken now: once the folder is the working directory, a relative name would be read from inside it.
    auto absolute = [](const QString &path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); };
    const QString folder = absolute(!classFolder.isEmpty()             ? classFolder
                                        : parser.isSet(options.folder) ? parser.value(options.folder)
                                                                       : QDir::currentPath());
    const QString content = absolute(parser.value(options.content));
    const QString earlier = absolute(parser.value(options.earlier));
    if ((classFolder.isEmpty() && !QDir().mkpath(folder)) || !storage::enterWorkingFolder(folder)) {
        const QString text = QStringLiteral("Папка %1 недоступна.").arg(QDir::toNativeSeparators(folder));
        say(QStringLiteral("bukvoplet: ") + text);
        if (!updateOnly)
            notice::tell(nullptr, text);
        return 1;
    }

    if (parser.isSet(options.content)) {
        const storage::FolderUpdate update = storage::updateFolder(folder, content, earlier);
        for (const storage::UpdateNote &note : update.notes)
            say(noteText(note, folder));
        // Each step leaves whole files, so the folder is usable still.
        if (update.lock == storage::FolderLock::Outcome::NotALock)
            say(QStringLiteral("bukvoplet: темы в папке %1 не обновлены: на месте её замка %2 стоит не файл "
                               "(ссылка, папка или канал). Удалите его, и следующий запуск обновит темы.")
                    .arg(folder, QString::fromUtf16(storage::FolderLockFileName)));
        else if (!update.done)
            say(QStringLiteral("bukvoplet: темы в папке %1 не обновлены").arg(folder));
    }
    if (updateOnly) {
        writeAll(STDOUT_FILENO, (folder + u'\n').toUtf8());
        return 0;
    }
    return std::nullopt;
}
