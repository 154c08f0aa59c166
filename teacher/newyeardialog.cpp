// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/newyeardialog.h"

#include "base/notice.h"
#include "storage/classfolder.h"
#include "storage/newyear.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace teacher
{

namespace
{
// The trainer's own folder of this account, which the launcher looks for under its name.
bool isLearnersFolder(const QString &folder)
{
    return QFileInfo(storage::learnerFolder()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
}
} // namespace

NewYearDialog::NewYearDialog(const QString &classFolder, QWidget *parent)
    : QDialog(parent)
    , m_folder(classFolder)
    , m_clearResults(new QRadioButton(u"Очистить результаты: ученики остаются в списке, все темы у них снова "
                                      u"не пройдены"_qs,
                                      this))
    , m_clearPupils(new QRadioButton(u"Очистить список учеников: все ученики уходят к удалённым ученикам, "
                                     u"откуда их можно восстановить"_qs,
                                     this))
    , m_rename(new QCheckBox(u"Переименовать класс:"_qs, this))
    , m_newName(new QLineEdit(this))
    , m_start(new QPushButton(u"Начать новый год"_qs, this))
{
    setObjectName(u"newYearDialog"_qs);
    setWindowTitle(u"Новый учебный год"_qs);
    m_clearResults->setObjectName(u"clearResultsRadio"_qs);
    m_clearPupils->setObjectName(u"clearPupilsRadio"_qs);
    m_rename->setObjectName(u"renameClassCheck"_qs);
    m_newName->setObjectName(u"newClassNameEdit"_qs);
    m_start->setObjectName(u"startYearButton"_qs);

    const QString name = QFileInfo(classFolder).fileName();
    const QString copy = storage::yearCopyName(name, QDate::currentDate());
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(u"Весь прошедший год класса «%1» — ученики, их результаты, темы и принятые слова — "
                             u"сохранится рядом с папкой класса как «%2», только для чтения. Темы и принятые "
                             u"слова остаются и в новом году. Что очистить?"_qs.arg(name, copy),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(m_clearResults);
    layout->addWidget(m_clearPupils);
    m_clearResults->setChecked(true);
    auto *renameRow = new QHBoxLayout;
    renameRow->addWidget(m_rename);
    renameRow->addWidget(m_newName, 1);
    layout->addLayout(renameRow);
    m_newName->setText(name);
    m_newName->setEnabled(false);
    if (!storage::mayRenameFolder(classFolder)) {
        m_rename->setEnabled(false);
        auto *why = new QLabel(u"Класс нельзя переименовать отсюда: папка, в которой лежит папка класса, закрыта для "
                               u"изменений. Начать новый год тоже не получится — копию прошлого года негде "
                               u"сохранить. Обратитесь к администратору."_qs,
                               this);
        why->setWordWrap(true);
        layout->addWidget(why);
        m_start->setEnabled(false);
    } else if (isLearnersFolder(classFolder)) {
        // Renamed, it would be lost to the trainer, which would start an empty one.
        m_rename->setEnabled(false);
        m_rename->setToolTip(u"Папку тренажёра на этом компьютере переименовать нельзя."_qs);
    }
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_start, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(u"Отмена"_qs);
    layout->addWidget(buttons);

    connect(m_rename, &QCheckBox::toggled, m_newName, &QLineEdit::setEnabled);
    connect(m_start, &QPushButton::clicked, this, &NewYearDialog::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NewYearDialog::start()
{
    storage::NewYearRequest request;
    request.clear = m_clearPupils->isChecked() ? storage::YearClear::Pupils : storage::YearClear::Results;
    if (m_rename->isChecked())
        request.newName = m_newName->text().trimmed();
    const storage::NewYear year = storage::startNewYear(m_folder, request);
    const QString copyName = QFileInfo(year.copy).fileName();
    const QString notBegun = u"Новый год не начат: в папке класса всё осталось как было. "_qs;
    switch (year.outcome) {
    case storage::YearOutcome::Done:
        break;
    case storage::YearOutcome::Busy:
        notice::tell(this, notBegun + notice::busyFolder());
        return;
    case storage::YearOutcome::ListUnreadable:
        notice::tell(this, notBegun + u"Список учеников не читается."_qs);
        return;
    case storage::YearOutcome::TopicListUnreadable:
        notice::tell(this, notBegun + u"Список тем класса не читается."_qs);
        return;
    case storage::YearOutcome::ParentNotWritable:
        notice::tell(this, notBegun + u"Рядом с папкой класса нельзя ничего сохранить."_qs);
        return;
    case storage::YearOutcome::NameRefused:
        notice::tell(this,
                     notBegun
                         + u"Такое название класса не годится для папки: оно не должно быть пустым, "
                           u"начинаться с точки или пробела, в нём не должно быть знаков "
                           u"\\ / : * ? \" < > |."_qs);
        return;
    case storage::YearOutcome::NameTaken:
        notice::tell(this, notBegun + u"Рядом уже есть папка «%1»."_qs.arg(request.newName));
        return;
    case storage::YearOutcome::CopyFailed:
        notice::tell(this, notBegun + u"Копию прошлого года не удалось сохранить (возможно, нет места на диске)."_qs);
        return;
    case storage::YearOutcome::ClearFailed:
        notice::tell(this,
                     u"Прошлый год сохранён в папке «%1», но очистить класс не удалось: в нём всё осталось "
                     u"как было. Попробуйте ещё раз."_qs.arg(copyName));
        return;
    case storage::YearOutcome::LockTakenOver:
        if (year.copy.isEmpty())
            notice::tell(this, notBegun + notice::lockTakenOver());
        else
            notice::tell(this,
                         u"Прошлый год сохранён в папке «%1», но новый год не начат: в классе всё осталось "
                         u"как было. "_qs.arg(copyName)
                             + notice::lockTakenOver());
        return;
    case storage::YearOutcome::LockNotAFile:
        notice::tell(this, notBegun + notice::brokenLockForTeacher());
        return;
    case storage::YearOutcome::RenameFailed:
        notice::tell(this,
                     u"Новый год начат, прошлый сохранён в папке «%1», но переименовать класс не удалось: "
                     u"возможно, папку открыл другой компьютер."_qs.arg(copyName));
        emit started(year.folder, year.copy);
        accept();
        return;
    }
    if (year.folder != m_folder)
        notice::tell(
            this,
            u"Папка класса теперь называется «%1». Если компьютеры класса открывают её по "
            u"настройке администратора, сообщите ему новое название."_qs.arg(QFileInfo(year.folder).fileName()));
    emit started(year.folder, year.copy);
    accept();
}

} // namespace teacher
