// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/pupilspage.h"

#include "base/notice.h"
#include "report/classtable.h"
#include "report/tables.h"
#include "teacher/dialogs.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace teacher
{

namespace
{
constexpr int NameRole = Qt::UserRole;

QTableView *tableView(QStandardItemModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}
} // namespace

PupilsPage::PupilsPage(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_problem(new QLabel(this))
    , m_pupilsView(tableView(&m_pupils, u"pupilsView"_qs, this))
    , m_deletedView(tableView(&m_deleted, u"deletedPupilsView"_qs, this))
    , m_rename(button(u"Переименовать…"_qs, u"renamePupilButton"_qs, this))
    , m_delete(button(u"Удалить…"_qs, u"deletePupilButton"_qs, this))
    , m_restore(button(u"Восстановить…"_qs, u"restorePupilButton"_qs, this))
{
    setObjectName(u"pupilsPage"_qs);
    m_problem->setObjectName(u"pupilsProblem"_qs);
    m_problem->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_problem);
    layout->addWidget(m_pupilsView, 2);
    auto *pupilButtons = new QHBoxLayout;
    pupilButtons->addStretch(1);
    pupilButtons->addWidget(m_rename);
    pupilButtons->addWidget(m_delete);
    layout->addLayout(pupilButtons);
    layout->addWidget(new QLabel(u"Удалённые ученики (их результаты сохранены):"_qs, this));
    layout->addWidget(m_deletedView, 1);
    auto *deletedButtons = new QHBoxLayout;
    deletedButtons->addStretch(1);
    deletedButtons->addWidget(m_restore);
    layout->addLayout(deletedButtons);

    connect(m_rename, &QPushButton::clicked, this, &PupilsPage::renamePupil);
    connect(m_delete, &QPushButton::clicked, this, &PupilsPage::deletePupil);
    connect(m_restore, &QPushButton::clicked, this, &PupilsPage::restorePupil);
    connect(m_pupilsView, &QTableView::doubleClicked, this, &PupilsPage::renamePupil);
}

void PupilsPage::setFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

void PupilsPage::refresh()
{
    m_pupils.clear();
    m_pupils.setHorizontalHeaderLabels({u"Ученик"_qs, u"Пройдено тем"_qs, u"Замечания"_qs});
    m_deleted.clear();
    m_deleted.setHorizontalHeaderLabels({u"Ученик"_qs, u"Удалён"_qs});
    m_problem->clear();

    const report::ClassRead read = report::readClass(m_folder);
    switch (read.problem) {
    case report::ReadProblem::None:
        break;
    case report::ReadProblem::NoUserList:
        m_problem->setText(u"В папке класса нет списка учеников."_qs);
        break;
    case report::ReadProblem::UnreadableUserList:
        m_problem->setText(u"Список учеников не читается."_qs);
        break;
    default:
        m_problem->setText(u"Список тем класса не читается: без него не видно, сколько тем пройдено."_qs);
        break;
    }
    m_problem->setVisible(!m_problem->text().isEmpty());

    QList<report::Learner> learners = read.table.learners;
    QCollator byName(QLocale(QLocale::Russian));
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    byName.setNumericMode(true);
    std::stable_sort(learners.begin(), learners.end(), [&byName](const report::Learner &a, const report::Learner &b) {
        return byName.compare(a.name, b.name) < 0;
    });
    for (const report::Learner &learner : std::as_const(learners)) {
        auto *name = new QStandardItem(report::printable(learner.name));
        name->setData(learner.name, NameRole);
        auto *done = new QStandardItem(QString::number(learner.taken));
        done->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pupils.appendRow({name, done, new QStandardItem(report::fileNote(learner))});
    }

    m_deletedList = storage::deletedPupils(m_folder);
    for (const storage::DeletedPupil &pupil : std::as_const(m_deletedList))
        m_deleted.appendRow(
            {new QStandardItem(report::printable(pupil.name)),
             new QStandardItem(QLocale(QLocale::Russian).toString(pupil.deleted, u"dd.MM.yyyy HH:mm"_qs))});

    for (QTableView *view : {m_pupilsView, m_deletedView}) {
        view->resizeColumnsToContents();
        view->horizontalHeader()->setStretchLastSection(true);
        if (view->model()->rowCount() > 0)
            view->selectRow(0);
    }
    const bool pupils = m_pupils.rowCount() > 0;
    m_rename->setEnabled(pupils);
    m_delete->setEnabled(pupils);
    m_restore->setEnabled(!m_deletedList.isEmpty());
}

QString PupilsPage::selectedPupil() const
{
    const QModelIndex current = m_pupilsView->currentIndex();
    return current.isValid() ? m_pupils.item(current.row(), 0)->data(NameRole).toString() : QString();
}

bool PupilsPage::report(const storage::PupilChange &change, const QString &notDone)
{
    using storage::PupilOutcome;
    switch (change.outcome) {
    case PupilOutcome::Done:
        return true;
    case PupilOutcome::Busy:
        notice::tell(this, notDone + u' ' + notice::busyFolder());
        break;
    case PupilOutcome::ListUnreadable:
        notice::tell(this, notDone + u" Список учеников не читается."_qs);
        break;
    case PupilOutcome::TopicListUnreadable:
        notice::tell(this, notDone + u" Список тем класса не читается, а без него нельзя проверить имя."_qs);
        break;
    case PupilOutcome::NotListed:
        notice::tell(this, notDone + u" Этого ученика уже нет в списке: его удалили на другом компьютере."_qs);
        break;
    case PupilOutcome::NameRefused:
        notice::tell(this, notDone + u' ' + notice::refusalText(change.problem));
        break;
    case PupilOutcome::NameTaken:
        notice::tell(this, notDone + u" Это имя уже занято."_qs);
        break;
    case PupilOutcome::FileNotMoved:
    case PupilOutcome::ListNotWritten:
        notice::tell(this, notDone + u" Папку класса не удалось изменить: в ней всё осталось как было."_qs);
        break;
    case PupilOutcome::DeletedGone:
        notice::tell(this, notDone + u" Этого ученика уже восстановили на другом компьютере."_qs);
        break;
    case PupilOutcome::LockTakenOver:
        notice::tell(this, notDone + u' ' + notice::lockTakenOver());
        break;
    case PupilOutcome::LockNotAFile:
        notice::tell(this, notDone + u' ' + notice::brokenLockForTeacher());
        break;
    }
    return false;
}

void PupilsPage::renamePupil()
{
    const QString name = selectedPupil();
    if (name.isEmpty())
        return;
    const QString newName = m_dialogs.text(this, u"Переименовать ученика"_qs,
                                           u"Новое имя ученика «%1»:"_qs.arg(report::printable(name)), name);
    if (newName.isEmpty() || newName == name)
        return;
    report(storage::renamePupil(m_folder, name, newName), u"Ученик не переименован."_qs);
    refresh();
}

void PupilsPage::deletePupil()
{
    const QString name = selectedPupil();
    if (name.isEmpty())
        return;
    if (!m_dialogs.ask(this, u"Удалить ученика"_qs,
                       u"Удалить ученика «%1» из списка класса? Его результаты сохранятся среди удалённых "
                       u"учеников, и его можно будет восстановить."_qs.arg(report::printable(name))))
        return;
    report(storage::deletePupil(m_folder, name), u"Ученик не удалён."_qs);
    refresh();
}

void PupilsPage::restorePupil()
{
    const QModelIndex current = m_deletedView->currentIndex();
    if (!current.isValid() || current.row() >= m_deletedList.size())
        return;
    const storage::DeletedPupil pupil = m_deletedList.at(current.row());
    const QString notDone = u"Ученик не восстановлен."_qs;
    storage::PupilChange change = storage::restorePupil(m_folder, pupil.fileName, pupil.name);
    // His name is another pupil's now, or was never one a file could bear: the teacher gives another.
    if (change.outcome == storage::PupilOutcome::NameTaken || change.outcome == storage::PupilOutcome::NameRefused) {
        const QString why = change.outcome == storage::PupilOutcome::NameTaken
            ? u"Имя «%1» уже занято."_qs.arg(report::printable(pupil.name))
            : notice::refusalText(change.problem);
        const QString asName = m_dialogs.text(this, u"Восстановить ученика"_qs,
                                              why + u" Под каким именем восстановить ученика?"_qs, pupil.name);
        if (asName.isEmpty()) {
            refresh();
            return;
        }
        change = storage::restorePupil(m_folder, pupil.fileName, asName);
    }
    report(change, notDone);
    refresh();
}

} // namespace teacher
