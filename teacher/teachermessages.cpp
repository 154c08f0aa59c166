// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/teachermessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace teacher::messages
{

namespace
{
// One context for the translators.
struct Text
{
    // tr() looks the texts up under the context "TeacherMessages": another name here would part
    // them from their translations.
    Q_DECLARE_TR_FUNCTIONS(TeacherMessages)
};
} // namespace

// Stands alone for a topic but follows an opening sentence for a pupil or a new year, so it names
// none of them. The same holds for the two lock texts below.
QString busyFolder()
{
    return Text::tr("Another computer is changing the data folder and has not let it go. Try again.");
}

QString lockTakenOver()
{
    return Text::tr("This computer did not answer for too long, and another computer changed the data folder "
                    "meanwhile. Try again.");
}

QString brokenLock()
{
    return Text::tr("The class folder cannot be changed: its lock is broken (a link, a folder or a pipe stands in its "
                    "place, not a file). Ask the administrator to remove this lock from the class folder.");
}

QString nameRefusal(storage::NameProblem problem)
{
    using storage::NameProblem;
    // There is no default case, so that a compiler can point out a NameProblem added without a
    // text. A value outside the enumeration falls through to the last return, and its empty text
    // reads as no problem at all. The other switches here are built the same way.
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::ForbiddenCharacter:
        return Text::tr("A name must not hold the signs \\ / : * ? \" < > |.");
    case NameProblem::ControlCharacter:
        return Text::tr("A name must not hold control characters.");
    case NameProblem::Comma:
        return Text::tr("A name must not hold a comma.");
    case NameProblem::SurroundingBlanks:
        return Text::tr("A name must not begin or end with a blank.");
    case NameProblem::NotEncodable:
        return Text::tr("The name holds signs that a file cannot keep.");
    case NameProblem::TooLong:
        return Text::tr("The name is too long.");
    case NameProblem::DataFileName:
        return Text::tr("This is the name of a file of the program.");
    case NameProblem::DeviceName:
        return Text::tr("This name is the system's.");
    }
    return {};
}

// Shared by the report, the pupils' page and the refusals, so that one failure reads the same
// wherever the teacher meets it.
QString userListUnreadable()
{
    return Text::tr("The list of pupils cannot be read.");
}

QString topicListUnreadable()
{
    return Text::tr("The class's topic list cannot be read.");
}

QString topicsUnreadable()
{
    return Text::tr("The topic list cannot be read.");
}

QString reportReadProblem(report::ReadProblem problem)
{
    // A missing list and an unreadable one get different texts: the first suggests a wrong folder,
    // the second a file that is there but cannot be used.
    switch (problem) {
    case report::ReadProblem::None:
        return {};
    case report::ReadProblem::NoUserList:
        return Text::tr("The folder has no list of pupils.");
    case report::ReadProblem::UnreadableUserList:
        return userListUnreadable();
    case report::ReadProblem::NoTopicList:
        return Text::tr("The folder has no topic list.");
    case report::ReadProblem::UnreadableTopicList:
        return topicsUnreadable();
    case report::ReadProblem::TooManyTopics:
        return Text::tr("The topic list has more lines than the trainer takes.");
    }
    return {};
}

QString pupilsReadProblem(report::ReadProblem problem)
{
    switch (problem) {
    case report::ReadProblem::None:
        return {};
    case report::ReadProblem::NoUserList:
        return Text::tr("The class folder has no list of pupils.");
    case report::ReadProblem::UnreadableUserList:
        return userListUnreadable();
    // One text serves the three: whatever is wrong with the topic list, the page loses the same
    // thing, its count of topics done. The report's own texts above keep the three apart.
    case report::ReadProblem::NoTopicList:
    case report::ReadProblem::UnreadableTopicList:
    case report::ReadProblem::TooManyTopics:
        return Text::tr("The class's topic list cannot be read: without it, the topics done cannot be counted.");
    }
    return {};
}

namespace
{
QString topicListNeeded()
{
    return Text::tr("The class's topic list cannot be read, and without it the name cannot be checked.");
}

QString notListed()
{
    return Text::tr("This pupil is no longer on the list: deleted on another computer.");
}

QString nameTaken()
{
    return Text::tr("This name is taken.");
}

// Serves both FileNotMoved and ListNotWritten: the step that failed differs, but what the teacher
// needs to know, that nothing has changed, is the same.
QString folderUnchanged()
{
    return Text::tr("The class folder could not be changed: everything in it is as it was.");
}
} // namespace

// Puts the sentence about what was not done before the reason, so that the text can be shown
// alone. An empty result means that the pupil was renamed, so a new outcome needs a case here, or
// it would pass for success.
QString renameRefusal(const storage::PupilRenaming &change)
{
    using storage::RenameOutcome;
    // The blank is added outside tr(), so that a translation cannot lose the gap between the two
    // sentences.
    const QString notDone = Text::tr("The pupil is not renamed.") + u' ';
    switch (change.outcome) {
    case RenameOutcome::Done:
        return {};
    case RenameOutcome::Busy:
        return notDone + busyFolder();
    case RenameOutcome::ListUnreadable:
        return notDone + userListUnreadable();
    case RenameOutcome::TopicListUnreadable:
        return notDone + topicListNeeded();
    case RenameOutcome::NotListed:
        return notDone + notListed();
    case RenameOutcome::NameRefused:
        // `problem` is read for this outcome alone. Were it NameProblem::None here, the reason
        // would be empty and just the opening sentence would show.
        return notDone + nameRefusal(change.problem);
    case RenameOutcome::NameTaken:
        return notDone + nameTaken();
    case RenameOutcome::FileNotMoved:
    case RenameOutcome::ListNotWritten:
        return notDone + folderUnchanged();
    case RenameOutcome::LockTakenOver:
        return notDone + lockTakenOver();
    case RenameOutcome::LockNotAFile:
        return notDone + brokenLock();
    }
    return {};
}

// Built like renameRefusal(), but with no case for a name: a deletion brings in no new one.
QString deleteRefusal(const storage::PupilDeletion &change)
{
    using storage::DeleteOutcome;
    const QString notDone = Text::tr("The pupil is not deleted.") + u' ';
    switch (change.outcome) {
    case DeleteOutcome::Done:
        return {};
    case DeleteOutcome::Busy:
        return notDone + busyFolder();
    case DeleteOutcome::ListUnreadable:
        return notDone + userListUnreadable();
    case DeleteOutcome::TopicListUnreadable:
        return notDone + topicListNeeded();
    case DeleteOutcome::NotListed:
        return notDone + notListed();
    case DeleteOutcome::FileNotMoved:
    case DeleteOutcome::ListNotWritten:
        return notDone + folderUnchanged();
    case DeleteOutcome::LockTakenOver:
        return notDone + lockTakenOver();
    case DeleteOutcome::LockNotAFile:
        return notDone + brokenLock();
    }
    return {};
}

// A restored pupil's name has to pass the same checks as a new one, so NameRefused and NameTaken
// come back here, with the texts that renaming uses.
QString restoreRefusal(const storage::PupilRestoring &change)
{
    using storage::RestoreOutcome;
    const QString notDone = Text::tr("The pupil is not restored.") + u' ';
    switch (change.outcome) {
    case RestoreOutcome::Done:
        return {};
    case RestoreOutcome::Busy:
        return notDone + busyFolder();
    case RestoreOutcome::ListUnreadable:
        return notDone + userListUnreadable();
    case RestoreOutcome::TopicListUnreadable:
        return notDone + topicListNeeded();
    // The counterpart of NotListed in the other two: here it is the deleted pupil that is no
    // longer to be found.
    case RestoreOutcome::DeletedGone:
        return notDone + Text::tr("This pupil was restored on another computer already.");
    case RestoreOutcome::NameRefused:
        return notDone + nameRefusal(change.problem);
    case RestoreOutcome::NameTaken:
        return notDone + nameTaken();
    case RestoreOutcome::FileNotMoved:
    case RestoreOutcome::ListNotWritten:
        return notDone + folderUnchanged();
    case RestoreOutcome::LockTakenOver:
        return notDone + lockTakenOver();
    case RestoreOutcome::LockNotAFile:
        return notDone + brokenLock();
    }
    return {};
}

// Takes the bare outcome and adds no opening sentence, since a word and a topic's title share
// these texts. Some of them, such as the busy folder's, therefore do not say what was not written.
QString topicChangeRefusal(storage::TopicChange change)
{
    switch (change) {
    case storage::TopicChange::Done:
        return {};
    case storage::TopicChange::Busy:
        return busyFolder();
    case storage::TopicChange::Unreadable:
        return Text::tr("The topic's file cannot be read.");
    case storage::TopicChange::Changed:
        return Text::tr("The topic was changed on another computer just now. Look at it again.");
    case storage::TopicChange::NotWritten:
        return Text::tr("The class folder could not be changed: the topic is as it was.");
    case storage::TopicChange::LockTakenOver:
        return lockTakenOver();
    case storage::TopicChange::LockNotAFile:
        return brokenLock();
    }
    return {};
}

// Unlike the pupils' refusals, the opening sentence is not put before every reason: once a copy of
// the past year exists, the text has to name it, and after RenameFailed the year has in fact
// begun.
QString newYearRefusal(const storage::NewYear &year, const QString &newName)
{
    // The last part of the copy's path: "/a/b" gives "b". With no copy made the path is empty and
    // so is this name, which is why only the cases that follow a copy use it.
    const QString copyName = QFileInfo(year.copy).fileName();
    const QString notBegun
        = Text::tr("The new year is not started: everything in the class folder is as it was.") + u' ';
    // The outcomes up to CopyFailed leave no copy to speak of and begin with `notBegun`; from
    // ClearFailed on, the text depends on how far the work went.
    switch (year.outcome) {
    case storage::YearOutcome::Done:
        return {};
    case storage::YearOutcome::Busy:
        return notBegun + busyFolder();
    case storage::YearOutcome::ListUnreadable:
        return notBegun + userListUnreadable();
    case storage::YearOutcome::TopicListUnreadable:
        return notBegun + topicListUnreadable();
    case storage::YearOutcome::ParentNotWritable:
        return notBegun + Text::tr("Nothing can be kept beside the class folder.");
    case storage::YearOutcome::NameRefused:
        return notBegun
            + Text::tr("This class name cannot name a folder: it must not be empty, begin with a dot or a blank, or "
                       "hold the signs \\ / : * ? \" < > |.");
    // newName is what the teacher asked for, not what the folder is called now; no other case
    // needs it.
    case storage::YearOutcome::NameTaken:
        return notBegun + Text::tr("There is a folder '%1' beside it already.").arg(newName);
    case storage::YearOutcome::CopyFailed:
        return notBegun + Text::tr("The copy of the past year could not be kept (perhaps the disk is full).");
    // `notBegun` would hide that a copy is there already, so this text says both: the past year is
    // kept and the class is untouched.
    case storage::YearOutcome::ClearFailed:
        return Text::tr("The past year is kept in the folder '%1', but the class could not be cleared: everything in "
                        "it is as it was. Try again.")
            .arg(copyName);
    case storage::YearOutcome::LockTakenOver:
        // The lock can be lost before the copy or after it, and an empty path tells which. Only in
        // the second case is there a folder to name; the advice to try again closes both texts.
        if (year.copy.isEmpty())
            return notBegun + lockTakenOver();
        return Text::tr("The past year is kept in the folder '%1', but the new year is not started: everything in the "
                        "class is as it was.")
                   .arg(copyName)
            + u' ' + lockTakenOver();
    case storage::YearOutcome::LockNotAFile:
        return notBegun + brokenLock();
    // A text comes back although the new year did start: a caller must not read every text from
    // here as "nothing was changed".
    case storage::YearOutcome::RenameFailed:
        return Text::tr("The new year is started and the past one kept in the folder '%1', but the class could not be "
                        "renamed: perhaps another computer has the folder open.")
            .arg(copyName);
    }
    return {};
}

QString classRenamed(const QString &folder)
{
    // fileName() takes what follows the last slash, so the folder must come without one at its
    // end: "/a/b" gives "b", but "/a/b/" gives an empty name.
    return Text::tr("The class folder is called '%1' now. If the class's computers open it by the administrator's "
                    "setting, tell the administrator the new name.")
        .arg(QFileInfo(folder).fileName());
}

QString reportSaved(const QString &path)
{
    return Text::tr("Saved: %1").arg(path);
}

QString reportNotSaved(const QString &path, const QString &error)
{
    // Both values go in with one arg() call. In two calls, a path that holds "%2", such as
    // "a%2.pdf", would have the error text put into its own name.
    return Text::tr("Could not write %1: %2").arg(path, error);
}

} // namespace teacher::messages
