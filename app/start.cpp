// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start.h"

#include "base/notice.h"
#include "storage/folderupdate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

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
} // namespace

void say(const QString &text)
{
    writeAll(STDERR_FILENO, (text + u'\n').toUtf8());
}

bool asksForNoWindow(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], UpdateOnlyOption) == 0 || std::strcmp(argv[i], "--help") == 0
            || std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    return false;
}

std::optional<int> prepareStart(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Буквоплёт, a trainer for Russian orthography."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("Work in the learner's folder DIR, made if missing."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption contentOption(QStringLiteral("content"),
                                           QStringLiteral("Bring the shipped topics of DIR up to date there first."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption earlierOption(QStringLiteral("earlier"),
                                           QStringLiteral("Checksums of earlier shipped topic files, FILE."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption updateOnlyOption(QString::fromLatin1(UpdateOnlyOption + 2),
                                              QStringLiteral("Only bring the folder up to date, print it, and end."));
    parser.addOptions({folderOption, contentOption, earlierOption, updateOnlyOption});
    parser.process(arguments);
    const bool updateOnly = parser.isSet(updateOnlyOption);

    // Taken now: once the folder is the working directory, a relative name would be read from inside it.
    auto absolute = [](const QString &path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); };
    const QString folder = absolute(parser.isSet(folderOption) ? parser.value(folderOption) : QDir::currentPath());
    const QString content = absolute(parser.value(contentOption));
    const QString earlier = absolute(parser.value(earlierOption));
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        const QString text = QStringLiteral("Папка %1 недоступна.").arg(QDir::toNativeSeparators(folder));
        say(QStringLiteral("bukvoplet: ") + text);
        if (!updateOnly)
            notice::tell(nullptr, text);
        return 1;
    }

    if (parser.isSet(contentOption)) {
        const storage::FolderUpdate update = storage::updateFolder(folder, content, earlier);
        for (const storage::UpdateNote &note : update.notes)
            say(noteText(note, folder));
        // Each step leaves whole files, so the folder is usable still.
        if (!update.done)
            say(QStringLiteral("bukvoplet: темы в папке %1 не обновлены").arg(folder));
    }
    if (updateOnly) {
        writeAll(STDOUT_FILENO, (folder + u'\n').toUtf8());
        return 0;
    }
    return std::nullopt;
}
