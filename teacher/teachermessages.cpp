// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/teachermessages.h"

#include <QFileInfo>

namespace teacher::messages
{

QString busyFolder()
{
    return u"Папку с данными сейчас меняет другой компьютер, и она не освободилась. "
           u"Попробуйте ещё раз."_qs;
}

QString lockTakenOver()
{
    return u"Компьютер слишком долго не отвечал, и папку с данными тем временем изменил другой "
           u"компьютер. Попробуйте ещё раз."_qs;
}

QString brokenLock()
{
    return u"Папку класса нельзя изменить: её замок испорчен (на его месте ссылка, папка или "
           u"канал, а не файл). Попросите администратора удалить этот замок из папки класса."_qs;
}

QString nameRefusal(storage::NameProblem problem)
{
    using storage::NameProblem;
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::ForbiddenCharacter:
        return u"В имени не должно быть знаков \\ / : * ? \" < > |."_qs;
    case NameProblem::ControlCharacter:
        return u"В имени не должно быть управляющих символов."_qs;
    case NameProblem::Comma:
        return u"В имени не должно быть запятой."_qs;
    case NameProblem::SurroundingBlanks:
        return u"Имя не должно начинаться или кончаться пробелом."_qs;
    case NameProblem::NotEncodable:
        return u"В имени есть знаки, которые нельзя сохранить в файле."_qs;
    case NameProblem::TooLong:
        return u"Имя слишком длинное."_qs;
    case NameProblem::DataFileName:
        return u"Это имя совпадает с именем файла программы."_qs;
    case NameProblem::DeviceName:
        return u"Это имя занято системой."_qs;
    }
    return {};
}

QString userListUnreadable()
{
    return u"Список учеников не читается."_qs;
}

QString topicListUnreadable()
{
    return u"Список тем класса не читается."_qs;
}

QString topicsUnreadable()
{
    return u"Список тем не читается."_qs;
}

QString reportReadProblem(report::ReadProblem problem)
{
    switch (problem) {
    case report::ReadProblem::None:
        return {};
    case report::ReadProblem::NoUserList:
        return u"В папке нет списка учеников."_qs;
    case report::ReadProblem::UnreadableUserList:
        return userListUnreadable();
    case report::ReadProblem::NoTopicList:
        return u"В папке нет списка тем."_qs;
    case report::ReadProblem::UnreadableTopicList:
        return topicsUnreadable();
    case report::ReadProblem::TooManyTopics:
        return u"В списке тем больше строк, чем берёт тренажёр."_qs;
    }
    return {};
}

QString pupilsReadProblem(report::ReadProblem problem)
{
    switch (problem) {
    case report::ReadProblem::None:
        return {};
    case report::ReadProblem::NoUserList:
        return u"В папке класса нет списка учеников."_qs;
    case report::ReadProblem::UnreadableUserList:
        return userListUnreadable();
    case report::ReadProblem::NoTopicList:
    case report::ReadProblem::UnreadableTopicList:
    case report::ReadProblem::TooManyTopics:
        return u"Список тем класса не читается: без него не видно, сколько тем пройдено."_qs;
    }
    return {};
}

QString pupilChangeRefusal(const storage::PupilChange &change, const QString &notDone)
{
    using storage::PupilOutcome;
    switch (change.outcome) {
    case PupilOutcome::Done:
        return {};
    case PupilOutcome::Busy:
        return notDone + u' ' + busyFolder();
    case PupilOutcome::ListUnreadable:
        return notDone + u' ' + userListUnreadable();
    case PupilOutcome::TopicListUnreadable:
        return notDone + u' ' + u"Список тем класса не читается, а без него нельзя проверить имя."_qs;
    case PupilOutcome::NotListed:
        return notDone + u' ' + u"Этого ученика уже нет в списке: его удалили на другом компьютере."_qs;
    case PupilOutcome::NameRefused:
        return notDone + u' ' + nameRefusal(change.problem);
    case PupilOutcome::NameTaken:
        return notDone + u' ' + u"Это имя уже занято."_qs;
    case PupilOutcome::FileNotMoved:
    case PupilOutcome::ListNotWritten:
        return notDone + u' ' + u"Папку класса не удалось изменить: в ней всё осталось как было."_qs;
    case PupilOutcome::DeletedGone:
        return notDone + u' ' + u"Этого ученика уже восстановили на другом компьютере."_qs;
    case PupilOutcome::LockTakenOver:
        return notDone + u' ' + lockTakenOver();
    case PupilOutcome::LockNotAFile:
        return notDone + u' ' + brokenLock();
    }
    return {};
}

QString topicChangeRefusal(storage::TopicChange change)
{
    switch (change) {
    case storage::TopicChange::Done:
        return {};
    case storage::TopicChange::Busy:
        return busyFolder();
    case storage::TopicChange::Unreadable:
        return u"Файл темы не читается."_qs;
    case storage::TopicChange::Changed:
        return u"Тему только что изменили на другом компьютере. Посмотрите её ещё раз."_qs;
    case storage::TopicChange::NotWritten:
        return u"Папку класса не удалось изменить: тема осталась как была."_qs;
    case storage::TopicChange::LockTakenOver:
        return lockTakenOver();
    case storage::TopicChange::LockNotAFile:
        return brokenLock();
    }
    return {};
}

QString newYearRefusal(const storage::NewYear &year, const QString &newName)
{
    const QString copyName = QFileInfo(year.copy).fileName();
    const QString notBegun = u"Новый год не начат: в папке класса всё осталось как было."_qs + u' ';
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
        return notBegun + u"Рядом с папкой класса нельзя ничего сохранить."_qs;
    case storage::YearOutcome::NameRefused:
        return notBegun
            + u"Такое название класса не годится для папки: оно не должно быть пустым, "
              u"начинаться с точки или пробела, в нём не должно быть знаков "
              u"\\ / : * ? \" < > |."_qs;
    case storage::YearOutcome::NameTaken:
        return notBegun + u"Рядом уже есть папка «%1»."_qs.arg(newName);
    case storage::YearOutcome::CopyFailed:
        return notBegun + u"Копию прошлого года не удалось сохранить (возможно, нет места на диске)."_qs;
    case storage::YearOutcome::ClearFailed:
        return u"Прошлый год сохранён в папке «%1», но очистить класс не удалось: в нём всё осталось "
               u"как было. Попробуйте ещё раз."_qs.arg(copyName);
    case storage::YearOutcome::LockTakenOver:
        if (year.copy.isEmpty())
            return notBegun + lockTakenOver();
        return u"Прошлый год сохранён в папке «%1», но новый год не начат: в классе всё осталось "
               u"как было."_qs.arg(copyName)
            + u' ' + lockTakenOver();
    case storage::YearOutcome::LockNotAFile:
        return notBegun + brokenLock();
    case storage::YearOutcome::RenameFailed:
        return u"Новый год начат, прошлый сохранён в папке «%1», но переименовать класс не удалось: "
               u"возможно, папку открыл другой компьютер."_qs.arg(copyName);
    }
    return {};
}

QString classRenamed(const QString &folder)
{
    return u"Папка класса теперь называется «%1». Если компьютеры класса открывают её по "
           u"настройке администратора, сообщите ему новое название."_qs.arg(QFileInfo(folder).fileName());
}

QString reportSaved(const QString &path)
{
    return u"Сохранено: %1"_qs.arg(path);
}

QString reportNotSaved(const QString &path, const QString &error)
{
    return u"Не удалось записать %1: %2"_qs.arg(path, error);
}

} // namespace teacher::messages
