// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"

#include "storage/workingfolder.h"

#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include <array>
#include <utility>

namespace notice
{

namespace
{
// Turns the outcomes of storage operations into Russian sentences for the user and displays such
// sentences. The text functions only build and return strings, an empty one meaning that there is
// nothing to report; showing them is left to tell(). tell() and setReceiver() share the one Notice
// that current() creates at its first use: while none is set a message box appears, and once set
// it gets the messages instead.
Notice &current()
{
    static Notice notice;
    return notice;
}
} // namespace

// The window may be null, which leaves the title empty. The box runs its own event loop and
// returns once dismissed, so other events are handled while the caller waits.
void tell(QWidget *window, const QString &text)
{
    if (current()) {
        current()(window, text);
        return;
    }
    QMessageBox::warning(window, window ? window->windowTitle() : QString(), text);
}

// A Notice that tests false brings the message box back. Otherwise the receiver stays until it is
// replaced, as current() lives as long as the process.
void setReceiver(Notice notice)
{
    current() = std::move(notice);
}

QString busyFolder()
{
    return QStringLiteral("Папку с данными сейчас меняет другой компьютер, и она не освободилась. "
                          "Попробуйте ещё раз.");
}

QString folderGone()
{
    // Asked anew for each message. When no working folder is known, the current directory is named
    // instead.
    const QString folder = storage::workingFolder();
    return QStringLiteral("Папка %1 недоступна: возможно, сетевой диск не подключён.")
        .arg(QDir::toNativeSeparators(folder.isEmpty() ? QDir::currentPath() : folder));
}

QString lockTakenOver()
{
    return QStringLiteral("Компьютер слишком долго не отвечал, и папку с данными тем временем изменил другой "
                          "компьютер. Попробуйте ещё раз.");
}

// Unlike busyFolder() and lockTakenOver(), this does not suggest trying again: what stands in the
// lock's place has to be deleted first.
QString brokenLock()
{
    return QStringLiteral("Папку с данными нельзя изменить: её замок испорчен (на его месте ссылка, папка или "
                          "канал, а не файл). Сообщите учителю: замок нужно удалить из папки класса.");
}

namespace
{
using storage::NameProblem;
// The size is written by hand: a further row needs a larger number, and a number too large would
// add rows with a null text and an enumerator of value zero.
constexpr std::array<std::pair<NameProblem, const char16_t *>, 8> Refusals{{
    {NameProblem::ForbiddenCharacter, u"В имени не должно быть знаков \\ / : * ? \" < > |."},
    {NameProblem::ControlCharacter, u"В имени не должно быть управляющих символов."},
    {NameProblem::Comma, u"В имени не должно быть запятой."},
    {NameProblem::SurroundingBlanks, u"Имя не должно начинаться или кончаться пробелом."},
    {NameProblem::NotEncodable, u"В имени есть знаки, которые нельзя сохранить в файле."},
    {NameProblem::TooLong, u"Имя слишком длинное."},
    {NameProblem::DataFileName, u"Это имя совпадает с именем файла программы."},
    {NameProblem::DeviceName, u"Это имя занято системой."},
}};
} // namespace

// Returns the text of the first matching row. A problem with no row gives an empty text, which
// userAddRefusal() would pass on looking like success, so a new NameProblem needs a row above.
QString refusalText(storage::NameProblem problem)
{
    for (const auto &[which, text] : Refusals) {
        if (which == problem)
            return QString::fromUtf16(text);
    }
    return {};
}

QString classFolderRefusal(storage::FolderProblem problem, const QString &folder)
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

QString classSettingsRefusal(const storage::ClassSettings &settings, const QString &fileName)
{
    const QString where = u"Папку класса не удалось найти: "_qs;
    const QString ask = u" Сообщите учителю или администратору."_qs;
    switch (settings.problem) {
    case storage::SettingsProblem::Unreadable:
    case storage::SettingsProblem::NotAFile:
    case storage::SettingsProblem::TooLarge:
        // These three concern the file as a whole, so only its name is given; the cases below
        // quote the line too.
        return where + u"настройку компьютера %1 нельзя прочитать."_qs.arg(fileName) + ask;
    case storage::SettingsProblem::NoValue:
        return where
            + u"в строке %1 настройки %2 («%3») не указана папка."_qs.arg(settings.line).arg(fileName, settings.text)
            + ask;
    case storage::SettingsProblem::RelativePath:
        return where
            + u"в строке %1 настройки %2 папка «%3» указана не от корня (не с «/»)."_qs.arg(settings.line)
                  .arg(fileName, settings.text)
            + ask;
    case storage::SettingsProblem::NotUnderstood:
        return where + u"строка %1 настройки %2 непонятна: «%3»."_qs.arg(settings.line).arg(fileName, settings.text)
            + ask;
    case storage::SettingsProblem::None:
        break;
    }
    return {};
}

QString topicListRefusal(storage::FileStatus status)
{
    using storage::FileStatus;
    switch (status) {
    case FileStatus::Ok:
        return {};
    case FileStatus::Missing:
        return QStringLiteral("Нет файла тем test.dat.");
    case FileStatus::OutOfRange:
        return QStringLiteral("В файле тем test.dat слишком много строк.");
    case FileStatus::Unreadable:
    case FileStatus::PastEnd:
    case FileStatus::Unencodable:
    case FileStatus::WriteFailed:
        break;
    }
    // Shared by the four statuses that break out above. A status with no case lands here too and
    // is reported as a failure, where the other switches end in an empty text.
    return QStringLiteral("Не удалось прочитать файл тем test.dat.");
}

QString scoreFileUnreadable(const QString &fileName)
{
    return QStringLiteral("Не удалось прочитать файл результатов %1.").arg(fileName);
}

QString userListUnreadable()
{
    return QStringLiteral("Не удалось прочитать список пользователей users.dat.");
}

namespace
{
// Adding and deleting change what the file holds, which is not known.
QString userChangeUnread()
{
    return QStringLiteral("Список пользователей users.dat не прочитан: добавлять и удалять пользователей нельзя.");
}
} // namespace

QString userAddRefusal(const storage::UserAddition &change)
{
    using storage::AddUserOutcome;
    const QString notAdded = QStringLiteral("Пользователь не добавлен.");
    switch (change.outcome) {
    case AddUserOutcome::Done:
        return {};
    case AddUserOutcome::NameRefused:
        return refusalText(change.problem);
    case AddUserOutcome::NameTaken:
        return QStringLiteral("Такой пользователь уже есть.");
    case AddUserOutcome::ListUnreadable:
        return userChangeUnread();
    case AddUserOutcome::TopicListMissing:
        return QStringLiteral("Нет файла тем test.dat: пользователь не добавлен.");
    case AddUserOutcome::TopicListTooLong:
        return QStringLiteral("В файле тем test.dat слишком много строк: пользователь не добавлен.");
    case AddUserOutcome::TopicListUnreadable:
        return QStringLiteral("Не удалось прочитать файл тем test.dat: пользователь не добавлен.");
    case AddUserOutcome::ListNotWritten:
        return QStringLiteral("Не удалось записать список пользователей: пользователь не добавлен.");
    // Unlike the next case, this text does not say that the user was not added, so the two
    // outcomes must not be merged.
    case AddUserOutcome::ScoreFileLeftOut:
        return QStringLiteral("Не удалось создать файл результатов пользователя.");
    case AddUserOutcome::ScoreFileNotWritten:
        return QStringLiteral("Не удалось создать файл результатов: пользователь не добавлен.");
    case AddUserOutcome::FolderGone:
        return folderGone() + u' ' + notAdded;
    // The lock cases put the result first, so that the advice to try again or to tell the teacher
    // comes last; folderGone() holds no advice and leads.
    case AddUserOutcome::LockTakenOver:
        return notAdded + u' ' + lockTakenOver();
    case AddUserOutcome::LockNotAFile:
        return notAdded + u' ' + brokenLock();
    case AddUserOutcome::Busy:
        return notAdded + u' ' + busyFolder();
    }
    return {};
}

// Built like userAddRefusal(): some texts name the result themselves, and the folder and lock
// texts are joined to notRemoved with a blank.
QString userRemoveRefusal(storage::RemoveUserOutcome outcome)
{
    using storage::RemoveUserOutcome;
    const QString notRemoved = QStringLiteral("Пользователь не удалён.");
    switch (outcome) {
    case RemoveUserOutcome::Done:
        return {};
    case RemoveUserOutcome::ListUnreadable:
        return userChangeUnread();
    case RemoveUserOutcome::ScoreFileNotRemoved:
        return QStringLiteral("Не удалось удалить файл результатов: пользователь не удалён.");
    case RemoveUserOutcome::ListNotWritten:
        return QStringLiteral("Не удалось записать список пользователей: пользователь не удалён.");
    case RemoveUserOutcome::FolderGone:
        return folderGone() + u' ' + notRemoved;
    case RemoveUserOutcome::LockTakenOver:
        return notRemoved + u' ' + lockTakenOver();
    case RemoveUserOutcome::LockNotAFile:
        return notRemoved + u' ' + brokenLock();
    case RemoveUserOutcome::Busy:
        return notRemoved + u' ' + busyFolder();
    }
    return {};
}

QString scoreSaveRefusal(storage::SaveScoreOutcome outcome, const QString &user)
{
    using storage::SaveScoreOutcome;
    // Begins with a blank because it is only appended, whereas notAdded and notRemoved are joined
    // with a separate one.
    const QString notSaved = QStringLiteral(" Результат не сохранён.");
    const QString fileName = storage::scoreFileName(user);
    switch (outcome) {
    case SaveScoreOutcome::Done:
        return {};
    case SaveScoreOutcome::TopicListMissing:
        return QStringLiteral("Не найден список тем test.dat.") + notSaved;
    // The limit is taken from the storage constant, so the text follows when MaxCount changes.
    case SaveScoreOutcome::TopicListTooLong:
        return QStringLiteral("В списке тем test.dat больше %1 строк.").arg(storage::MaxCount) + notSaved;
    case SaveScoreOutcome::TopicListUnreadable:
        return QStringLiteral("Не удалось прочитать список тем test.dat.") + notSaved;
    case SaveScoreOutcome::TopicGone:
        return QStringLiteral("Список тем изменился во время теста: выбранной темы в нём больше нет.") + notSaved;
    case SaveScoreOutcome::NameRefused:
        return QStringLiteral("Имя пользователя «%1» не годится для имени файла.").arg(user) + notSaved;
    case SaveScoreOutcome::ScoreFileUnreadable:
        return scoreFileUnreadable(fileName) + notSaved;
    // notSaved is left out, as the sentence says it already. The promise that earlier results are
    // kept holds only while a failed write leaves the old file whole.
    case SaveScoreOutcome::ScoreFileNotSaved:
        return QStringLiteral("Не удалось записать файл результатов %1. Прежние результаты в нём сохранились.")
            .arg(fileName);
    case SaveScoreOutcome::UserGone:
        return QStringLiteral("Пользователя «%1» больше нет в списке: его удалили, пока шёл тест.").arg(user)
            + notSaved;
    case SaveScoreOutcome::ListUnreadable:
        return QStringLiteral("Не удалось прочитать список пользователей.") + notSaved;
    case SaveScoreOutcome::FolderGone:
        return folderGone() + notSaved;
    case SaveScoreOutcome::LockTakenOver:
        return lockTakenOver() + notSaved;
    case SaveScoreOutcome::LockNotAFile:
        return brokenLock() + notSaved;
    case SaveScoreOutcome::Busy:
        return busyFolder() + notSaved;
    }
    // An outcome with no case above ends here, and its empty text reads like Done, so a new
    // SaveScoreOutcome needs its own case.
    return {};
}

} // namespace notice
