// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace storage
{

// Where an administrator names, once for every learner of a machine, the class
// folder on the school's file server.
inline constexpr char16_t SystemSettingsFile[] = u"/etc/bukvoplet.conf";
// The settings file the programs read when none is named on their command line:
// SystemSettingsFile, or the file BUKVOPLET_SETTINGS names. The tests name one of
// their own there, so that a machine's real setting never sends their pupils into
// a real class folder.
QString defaultSettingsFile();
// A setting of a few lines; anything larger is no setting an administrator wrote.
inline constexpr qint64 MaxSettingsBytes = 64 * 1024;

// A line "class GROUP DIR": the class folder of the accounts in the Unix group GROUP.
struct ClassLine
{
    QString group;
    QString folder;
    friend bool operator==(const ClassLine &, const ClassLine &) = default;
};

enum class SettingsProblem
{
    None,
    Unreadable,    // the file is there but cannot be read
    NotAFile,      // a folder, a FIFO, a device
    TooLarge,      // larger than MaxSettingsBytes
    NoValue,       // "folder=" or "class" with nothing, or only a group, after it
    RelativePath,  // a folder not named from the root
    NotUnderstood, // no comment, no key this program knows, or a control character
};

// The machine's setting: "key = value" or "key value" lines, "#" comment
// lines, keys in any case, a UTF-8 byte-order mark allowed. The first line
// that cannot be used stops the reading and is the problem.
struct ClassSettings
{
    SettingsProblem problem = SettingsProblem::None;
    int line = 0;             // of the problem, counted from 1
    QString text;             // the line of the problem, or the folder it names
    QString folder;           // the last "folder=" line, cleaned; empty when none
    QList<ClassLine> classes; // in the order of the file
};

ClassSettings parseClassSettings(const QByteArray &settings);

// Reads the setting without blocking on a FIFO or a device and without
// reading more than MaxSettingsBytes. No file at all is a machine without a
// class folder; a file that is there and cannot be read is a problem.
ClassSettings readClassSettings(const QString &fileName);

// The learner's own folder, where he works without a class folder:
// $XDG_DATA_HOME/bukvoplet, by default ~/.local/share/bukvoplet, as the
// launcher finds it.
QString learnerFolder();

// The groups of the running account: its effective group and the supplementary ones.
QList<uint> accountGroups();
// Whether a class line's group is among groups: a group name of the machine, or its number.
bool inGroup(const QString &group, const QList<uint> &groups);

// The folder a learner of these groups starts in: the first class line whose
// group is his, else "folder=", else empty (his own folder).
QString classFolderFor(const ClassSettings &settings, const QList<uint> &groups);
// The class lines a teacher of these groups may open, in the order of the file.
QList<ClassLine> classesFor(const ClassSettings &settings, const QList<uint> &groups);

// Why a class folder cannot be worked in. The program never makes a class
// folder: one that is not there is a share not mounted, a name mistyped.
enum class FolderProblem
{
    None,
    Missing,
    NotAFolder,
    Unreadable,  // its names or files cannot be read
    NotWritable, // no file can be made or changed in it
};
FolderProblem checkClassFolder(const QString &folder);

} // namespace storage
