// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/pupilspage.h"

#include "base/notice.h"
#include "report/classtable.h"
#include "report/tables.h"
#include "teacher/dialogs.h"
#include "teacher/teachermessages.h"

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
// The name exactly as storage knows it, kept beside the cell's text. The text has passed through
// printable() and may differ, so it must not be used to look a pupil up.
constexpr int NameRole = Qt::UserRole;

// The view does not take ownership of the model. The page passes its own members, which the class
// declares before the views, so they are already built when the initialiser list calls this.
QTableView *tableView(QStandardItemModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Standard items are editable by default. An edit in the cell would change the model alone and
    // never reach the class folder.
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

// The page keeps no truth of its own: each command asks through Dialogs, hands the change to
// storage, tells a refusal and then calls refresh(), which reads the folder again. The tables stay
// empty until setFolder() gives the first folder.
PupilsPage::PupilsPage(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_problem(new QLabel(this))
    , m_pupilsView(tableView(&m_pupils, u"pupilsView"_qs, this))
    , m_deletedView(tableView(&m_deleted, u"deletedPupilsView"_qs, this))
    , m_rename(button(tr("Rename…"), u"renamePupilButton"_qs, this))
    , m_delete(button(tr("Delete…"), u"deletePupilButton"_qs, this))
    , m_restore(button(tr("Restore…"), u"restorePupilButton"_qs, this))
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
    layout->addWidget(new QLabel(tr("Deleted pupils (their results are kept):"), this));
    layout->addWidget(m_deletedView, 1);
    auto *deletedButtons = new QHBoxLayout;
    deletedButtons->addStretch(1);
    deletedButtons->addWidget(m_restore);
    layout->addLayout(deletedButtons);

    connect(m_rename, &QPushButton::clicked, this, &PupilsPage::renamePupil);
    connect(m_delete, &QPushButton::clicked, this, &PupilsPage::deletePupil);
    connect(m_restore, &QPushButton::clicked, this, &PupilsPage::restorePupil);
    // The signal's index is dropped, as renamePupil() takes no argument. The press has already
    // made the clicked row current, and that is the row selectedPupil() reads.
    connect(m_pupilsView, &QTableView::doubleClicked, this, &PupilsPage::renamePupil);
}

void PupilsPage::setFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

// Rebuilds both tables from the class folder. The commands call it after a refused change too, so
// that the page shows what the folder holds now. The teacher's selection is lost, and the first
// row is taken instead.
void PupilsPage::refresh()
{
    // clear() drops the column headers together with the rows, so they have to be set again each
    // time.
    m_pupils.clear();
    m_pupils.setHorizontalHeaderLabels({tr("Pupil"), tr("Topics done"), tr("Notes")});
    m_deleted.clear();
    m_deleted.setHorizontalHeaderLabels({tr("Pupil"), tr("Deleted")});
    m_problem->clear();

    const report::ClassRead read = report::readClass(m_folder);
    m_problem->setText(messages::pupilsReadProblem(read.problem));
    // Hidden when there is nothing to tell, so that the empty label takes no room above the table.
    m_problem->setVisible(!m_problem->text().isEmpty());

    QList<report::Learner> learners = read.table.learners;
    // Russian order, with case ignored and digits compared as numbers: '5а 2' comes before '5а
    // 10'. Names that compare equal keep the order they were read in, thanks to the stable sort.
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

    // Row n of the lower table is entry n of m_deletedList, and restorePupil() relies on it.
    // Sorting the view or the model alone would restore the wrong pupil.
    m_deletedList = storage::deletedPupils(m_folder);
    for (const storage::DeletedPupil &pupil : std::as_const(m_deletedList))
        m_deleted.appendRow(
            {new QStandardItem(report::printable(pupil.name)),
             new QStandardItem(QLocale(QLocale::Russian).toString(pupil.deleted, u"dd.MM.yyyy HH:mm"_qs))});

    for (QTableView *view : {m_pupilsView, m_deletedView}) {
        view->resizeColumnsToContents();
        view->horizontalHeader()->setStretchLastSection(true);
        // selectRow() also sets the current index, which the commands read, so the buttons work
        // straight after a refresh. An empty table has no row to take, and its buttons are
        // disabled below.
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
    // Column 0 is read whichever cell of the row is current, as only the name's item carries
    // NameRole. With no current row the result is empty, and the callers stop at that.
    return current.isValid() ? m_pupils.item(current.row(), 0)->data(NameRole).toString() : QString();
}

// The message functions return an empty text for a change that succeeded, so callers pass the
// result on without testing it.
void PupilsPage::tellRefusal(const QString &refusal)
{
    if (!refusal.isEmpty())
        notice::tell(this, refusal);
}

void PupilsPage::renamePupil()
{
    const QString name = selectedPupil();
    if (name.isEmpty())
        return;
    const QString newName
        = m_dialogs.text(this, tr("Rename a pupil"), tr("New name of pupil '%1':").arg(report::printable(name)), name);
    // An empty answer ends the command without touching storage, and so does the name unchanged.
    // The comparison is exact, so a change of case alone, 'аня' to 'Аня', still goes to storage.
    if (newName.isEmpty() || newName == name)
        return;
    tellRefusal(messages::renameRefusal(storage::renamePupil(m_folder, name, newName)));
    refresh();
}

void PupilsPage::deletePupil()
{
    const QString name = selectedPupil();
    if (name.isEmpty())
        return;
    if (!m_dialogs.ask(this, tr("Delete a pupil"),
                       tr("Delete pupil '%1' from the class list? The results are kept among the deleted pupils, and "
                          "the pupil can be restored.")
                           .arg(report::printable(name))))
        return;
    tellRefusal(messages::deleteRefusal(storage::deletePupil(m_folder, name)));
    refresh();
}

void PupilsPage::restorePupil()
{
    const QModelIndex current = m_deletedView->currentIndex();
    if (!current.isValid() || current.row() >= m_deletedList.size())
        return;
    // A copy, not a reference: refresh() replaces the list, and the entry is still needed after a
    // question has been on the screen.
    const storage::DeletedPupil pupil = m_deletedList.at(current.row());
    // Tried under the old name first, so the teacher is asked only if that name cannot be used.
    // Other failures skip the question and are told at the end.
    storage::PupilRestoring change = storage::restorePupil(m_folder, pupil.fileName, pupil.name);
    // His name is another pupil's now, or was never one a file could bear: the teacher gives another.
    if (change.outcome == storage::RestoreOutcome::NameTaken
        || change.outcome == storage::RestoreOutcome::NameRefused) {
        const QString why = change.outcome == storage::RestoreOutcome::NameTaken
            ? tr("The name '%1' is taken.").arg(report::printable(pupil.name))
            : messages::nameRefusal(change.problem);
        const QString asName = m_dialogs.text(
            this, tr("Restore a pupil"), why + u' ' + tr("Under which name is the pupil to be restored?"), pupil.name);
        if (asName.isEmpty()) {
            // No refusal is told here, since the question has already given the reason.
            refresh();
            return;
        }
        // The same file under the new name. There is no third try: if this name is refused as
        // well, the refusal is told below and the teacher starts again from the button.
        change = storage::restorePupil(m_folder, pupil.fileName, asName);
    }
    tellRefusal(messages::restoreRefusal(change));
    refresh();
}

} // namespace teacher
