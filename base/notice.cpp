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
Notice &current()
{
    static Notice notice;
    return notice;
}
} // namespace

void tell(QWidget *window, const QString &text)
{
    if (current()) {
        current()(window, text);
        return;
    }
    QMessageBox::warning(window, window ? window->windowTitle() : QString(), text);
}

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
    const QString folder = storage::workingFolder();
    return QStringLiteral("Папка %1 недоступна: возможно, сетевой диск не подключён.")
        .arg(QDir::toNativeSeparators(folder.isEmpty() ? QDir::currentPath() : folder));
}

QString lockTakenOver()
{
    return QStringLiteral("Компьютер слишком долго не отвечал, и папку с данными тем временем изменил другой "
                          "компьютер. Попробуйте ещё раз.");
}

QString brokenLock()
{
    return QStringLiteral("Папку с данными нельзя изменить: её замок испорчен (на его месте ссылка, папка или "
                          "канал, а не файл). Сообщите учителю: замок нужно удалить из папки класса.");
}

QString brokenLockForTeacher()
{
    return QStringLiteral("Папку класса нельзя изменить: её замок испорчен (на его месте ссылка, папка или "
                          "канал, а не файл). Попросите администратора удалить этот замок из папки класса.");
}

namespace
{
using storage::NameProblem;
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

QString refusalText(storage::NameProblem problem)
{
    for (const auto &[which, text] : Refusals) {
        if (which == problem)
            return QString::fromUtf16(text);
    }
    return {};
}

} // namespace notice
