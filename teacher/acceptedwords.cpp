// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/acceptedwords.h"

#include "base/notice.h"
#include "checker/contentcheck.h"
#include "checker/import.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace teacher
{

namespace
{
// Shows the accepted words of a class folder in a table and takes the current one back.
// setFolder() keeps the folder and calls read(), which builds the rows anew from
// checker::classAllowList(). takeBack() passes the current row's entry to
// checker::takeBackFromClass() and calls read() again, so the table is refilled from the list and
// not edited in place. The shown text differs from the written entry, so column 0 also carries the
// entry itself under EntryRole.
constexpr int EntryRole = Qt::UserRole + 1; // the entry as written in the list
} // namespace

QString shownEntry(const QString &entry)
{
    // A leading "!" marks a spelling entry: "! ёлка" loses the mark and the blank after it and is
    // shown as "ёлка: written with е, not ё". Any other entry is shown by its stress.
    if (entry.startsWith(u'!'))
        return AcceptedWords::tr("%1: written with е, not ё").arg(entry.mid(1).trimmed());
    return checker::shownStress(entry);
}

AcceptedWords::AcceptedWords(QWidget *parent)
    : QWidget(parent)
    , m_note(new QLabel(this))
    , m_view(new QTableView(this))
    , m_takeBack(new QPushButton(tr("Remove from the accepted words"), this))
{
    setObjectName(u"acceptedWords"_qs);
    m_note->setObjectName(u"acceptedNote"_qs);
    m_view->setObjectName(u"acceptedView"_qs);
    m_takeBack->setObjectName(u"takeBackButton"_qs);
    m_note->setWordWrap(true);
    m_note->setText(tr("The words you accepted when checking word lists: words the dictionary does not know, and "
                       "stresses found wrongly. A word removed here brings its finding back at the next check."));
    m_view->setModel(&m_entries);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_takeBack->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_takeBack);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    connect(m_takeBack, &QPushButton::clicked, this, &AcceptedWords::takeBack);
    // Delete on a word takes it back, as the button does.
    auto *remove = new QAction(this);
    remove->setShortcut(QKeySequence::Delete);
    // Delete acts only while the table itself has the focus.
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_view->addAction(remove);
    connect(remove, &QAction::triggered, this, &AcceptedWords::takeBack);
}

void AcceptedWords::setFolder(const QString &folder)
{
    m_folder = folder;
    read();
}

void AcceptedWords::read()
{
    // clear() drops the headings and columns along with the rows, so the headings are set again on
    // every read.
    m_entries.clear();
    m_entries.setHorizontalHeaderLabels({tr("Word"), tr("Accepted by")});
    for (const checker::AllowEntry &entry : checker::classAllowList(m_folder)) {
        auto *word = new QStandardItem(shownEntry(entry.entry));
        word->setData(entry.entry, EntryRole);
        m_entries.appendRow({word, new QStandardItem(entry.reason)});
    }
    // The headings set above give the header its two sections, even when the list is empty; column
    // 0 has to exist before its mode is set.
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->resizeColumnToContents(1);
    m_takeBack->setEnabled(m_entries.rowCount() > 0);
    if (m_entries.rowCount() > 0)
        m_view->setCurrentIndex(m_entries.index(0, 0));
}

void AcceptedWords::takeBack()
{
    const QModelIndex current = m_view->currentIndex();
    // The Delete action stays enabled on an empty list, where the button is off; the press then
    // ends here.
    if (!current.isValid())
        return;
    const QString entry = m_entries.item(current.row(), 0)->data(EntryRole).toString();
    QString error;
    if (!checker::takeBackFromClass(m_folder, entry, &error))
        notice::tell(this, tr("Could not remove the word from the accepted words: %1").arg(error));
    // Read again after a failure too, so the table shows what the list holds now.
    read();
}

} // namespace teacher
