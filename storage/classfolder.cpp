// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/classfolder.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(QByteArray text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A folder as the setting names it: from the root. A tab inside it is a slip
// of the separators, not a name.
SettingsProblem folderProblem(const QString &folder)
{
    if (folder.isEmpty())
        return SettingsProblem::NoValue;
    if (folder.contains(u'\t'))
        return SettingsProblem::NotUnderstood;
    return folder.startsWith(u'/') ? SettingsProblem::None : SettingsProblem::RelativePath;
}

// Written back cleaned; a blank left at the end by a dropped "/" goes too, as blanks at a line's end do.
QString cleanFolder(QString folder)
{
    QString before;
    do {
        before = folder;
        folder = QDir::cleanPath(folder);
        while (folder.endsWith(u' ') || folder.endsWith(u'\t'))
            folder.chop(1);
    } while (folder != before);
    return folder;
}
} // namespace

QString defaultSettingsFile()
{
    const QString named = qEnvironmentVariable("BUKVOPLET_SETTINGS");
    return named.isEmpty() ? QString::fromUtf16(SystemSettingsFile) : named;
}

ClassSettings parseClassSettings(const QByteArray &settings)
{
    ClassSettings read;
    QByteArray text = settings;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        QByteArray raw = lines[number];
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QByteArray line = trimmedBlanks(raw);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        auto fail = [&](SettingsProblem problem, const QString &shown) {
            read.problem = problem;
            read.line = int(number + 1);
            read.text = shown;
            return read;
        };
        // A NUL would cut the path short where the system reads it; no path
        // holds a control character. Shown, each is a replacement character.
        QString shown = QString::fromUtf8(line);
        bool control = false;
        for (QChar &c : shown) {
            if (c.category() == QChar::Other_Control) {
                control = control || c != u'\t';
                c = QChar(QChar::ReplacementCharacter);
            }
        }
        if (control)
            return fail(SettingsProblem::NotUnderstood, shown);
        qsizetype keyEnd = 0;
        while (keyEnd < line.size() && !isBlank(line[keyEnd]) && line[keyEnd] != '=')
            ++keyEnd;
        const QByteArray key = line.left(keyEnd).toLower();
        QByteArray rest = trimmedBlanks(line.mid(keyEnd));
        if (rest.startsWith('='))
            rest = trimmedBlanks(rest.mid(1));
        const QString value = QString::fromUtf8(rest);
        if (key == "folder") {
            if (const SettingsProblem problem = folderProblem(value); problem != SettingsProblem::None)
                return fail(problem, problem == SettingsProblem::RelativePath ? value : shown);
            read.folder = cleanFolder(value);
        } else if (key == "class") {
            qsizetype groupEnd = 0;
            while (groupEnd < rest.size() && !isBlank(rest[groupEnd]))
                ++groupEnd;
            const QString group = QString::fromUtf8(rest.left(groupEnd));
            const QString folder = QString::fromUtf8(trimmedBlanks(rest.mid(groupEnd)));
            if (group.isEmpty())
                return fail(SettingsProblem::NoValue, shown);
            if (group.contains(u'='))
                return fail(SettingsProblem::NotUnderstood, shown);
            if (const SettingsProblem problem = folderProblem(folder); problem != SettingsProblem::None)
                return fail(problem, problem == SettingsProblem::RelativePath ? folder : shown);
            read.classes.append({group, cleanFolder(folder)});
        } else {
            return fail(SettingsProblem::NotUnderstood, shown);
        }
    }
    return read;
}

ClassSettings readClassSettings(const QString &fileName)
{
    ClassSettings read;
    const QByteArray path = QFile::encodeName(fileName);
    // Never blocks: a FIFO opens at once and is then refused by what fstat says.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        struct stat status
        {
        };
        // A link that leads nowhere is a file that cannot be read, not a machine without a setting.
        if (errno == ENOENT && ::lstat(path.constData(), &status) != 0 && errno == ENOENT)
            return read;
        read.problem = SettingsProblem::Unreadable;
        return read;
    }
    QByteArray bytes;
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        read.problem = SettingsProblem::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        read.problem = SettingsProblem::NotAFile;
    } else if (status.st_size > MaxSettingsBytes) {
        read.problem = SettingsProblem::TooLarge;
    } else {
        // One more byte than allowed tells a file that grew since fstat.
        bytes.resize(MaxSettingsBytes + 1);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(descriptor, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                read.problem = SettingsProblem::Unreadable;
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
        if (done > MaxSettingsBytes)
            read.problem = SettingsProblem::TooLarge;
    }
    ::close(descriptor);
    return read.problem == SettingsProblem::None ? parseClassSettings(bytes) : read;
}

QString learnerFolder()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return (data.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : data) + QStringLiteral("/bukvoplet");
}

QList<uint> accountGroups()
{
    QList<uint> groups{uint(::getegid())};
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<size_t>(count));
        const int got = ::getgroups(count, more.data());
        for (int i = 0; i < got; ++i)
            groups.append(uint(more[size_t(i)]));
    }
    return groups;
}

bool inGroup(const QString &group, const QList<uint> &groups)
{
    const QByteArray name = group.toLocal8Bit();
    std::vector<char> buffer(16 * 1024);
    struct group entry
    {
    };
    struct group *found = nullptr;
    int error = 0;
    while ((error = ::getgrnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    if (found)
        return groups.contains(uint(found->gr_gid));
    bool number = false;
    const uint id = group.toUInt(&number);
    return number && groups.contains(id);
}

QString classFolderFor(const ClassSettings &settings, const QList<uint> &groups)
{
    for (const ClassLine &line : settings.classes) {
        if (inGroup(line.group, groups))
            return line.folder;
    }
    return settings.folder;
}

QList<ClassLine> classesFor(const ClassSettings &settings, const QList<uint> &groups)
{
    QList<ClassLine> mine;
    for (const ClassLine &line : settings.classes) {
        if (inGroup(line.group, groups))
            mine.append(line);
    }
    return mine;
}

FolderProblem checkClassFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderProblem::Missing : FolderProblem::Unreadable;
    if (!S_ISDIR(info.st_mode))
        return FolderProblem::NotAFolder;
    // Tried, not asked: a network file system may answer access() for the
    // server without asking it (sshfs answers yes to everything), and only
    // the server knows what this account may do there.
    DIR *names = ::opendir(path.constData());
    if (!names)
        return FolderProblem::Unreadable;
    ::closedir(names);
    // A file made and removed again, of a name no file of the program has.
    const QByteArray probe = path + "/.write-test-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const int handle = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return FolderProblem::NotWritable;
    ::close(handle);
    return ::unlink(probe.constData()) == 0 ? FolderProblem::None : FolderProblem::NotWritable;
}

} // namespace storage
