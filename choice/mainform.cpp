// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/mainform.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "rules/topicentry.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/sharedchanges.h"
#include "storage/topiclist.h"

#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace
{
const QColor LabelText{0x40, 0x00, 0x00};
} // namespace

// An entry is never cut short, since its end is the learner's best result: the
// list is as wide as its widest entry and scrolls sideways, and the whole entry
// is its tooltip. With uniform item sizes the list asks one entry for the size of all.
class MainForm::EntryDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setTextWidth(int width) { m_textWidth = width; }
    int textWidth() const { return m_textWidth; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStyle *style = option.widget ? option.widget->style() : nullptr;
        const int margin = style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1 : 0;
        size.setWidth(qMax(size.width(), m_textWidth + 2 * margin));
        return size;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
        return true;
    }

private:
    int m_textWidth = 0;
};

MainForm::MainForm(Forms &forms)
    : Form(forms, FormName::MainForm)
    , Label1(new QLabel(QStringLiteral("Темы для изучения"), this))
    , List1(new QListWidget(this))
    , Command1(new QPushButton(QStringLiteral("Выбрать"), this))
    , m_entryDelegate(new EntryDelegate(List1))
{
    setObjectName(QStringLiteral("MainForm"));
    setDesign(QStringLiteral("Буквоплёт v0.1"), 4680, 3195, Frame::Sizable);
    Label1->setObjectName(QStringLiteral("Label1"));
    List1->setObjectName(QStringLiteral("List1"));
    Command1->setObjectName(QStringLiteral("Command1"));

    design::place(Label1, 120, 120, 4335, 375);
    design::place(List1, 120, 600, 4335, 1590);
    design::place(Command1, 120, 2640, 4335, 375);

    Label1->setFont(design::font(12));
    design::styleLabel(Label1, true, Qt::AlignCenter);
    design::setTextColour(Label1, LabelText);
    List1->setFont(rules::topicListFont());
    Command1->setFont(design::font(12));

    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    // Long topic lists keep every entry at the same height, so filling them stays quick.
    List1->setUniformItemSizes(true);
    List1->setTextElideMode(Qt::ElideNone);
    List1->setItemDelegate(m_entryDelegate);
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    setTabOrder(List1, Command1);
    List1->setFocus();

    // One entry stays selected while there are any: a Ctrl+click or Ctrl+Space
    // on it would otherwise leave "Выбрать" with nothing to start.
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (List1->selectedItems().isEmpty() && List1->currentItem())
            List1->currentItem()->setSelected(true);
    });
    connect(Command1, &QPushButton::clicked, this, &MainForm::Command1_Click);
}

void MainForm::onActivate()
{
    const storage::TopicList topics = storage::readTopicList();
    if (topics.status != storage::FileStatus::Ok) {
        List1->clear();
        notice::tell(this, notice::topicListRefusal(topics.status));
        return;
    }

    // A name that cannot name its own score file (a hand-edited users.dat)
    // must not reach another file, a data file least of all: its results read as none.
    MdlGlobal &s = state();
    const QString scoreFile = storage::scoreFileName(s.CurrentUser);
    const int count = int(topics.lines.size());
    const bool ownsFile = storage::checkUserName(s.CurrentUser, topics.lines) == storage::NameProblem::None;
    // Another machine's deletion of this user cut short may have left his results aside.
    if (ownsFile)
        storage::putBackCutShortDeletion(s.CurrentUser);
    const storage::ScoreFile scores
        = ownsFile ? storage::readScoreFile(scoreFile, count) : storage::ScoreFile::absent(count);
    fillList(topics.lines, scores.records);
    if (List1->count() > 0)
        List1->setCurrentRow(0);

    // Told over the list it speaks of, which shows those records as 0б. - 0с.
    if (scores.status != storage::FileStatus::Ok)
        notice::tell(this, notice::scoreFileUnreadable(scoreFile));
    tellUnreadableRecords(scoreFile, topics.lines, scores.unreadableText);
}

void MainForm::fillList(const QStringList &lines, const QList<storage::ScoreRecord> &records)
{
    // On a return from a test the list holds the same topics, nearly all with
    // the same results: the entries stay, and only one that differs takes its
    // new text, which costs a fraction of making every entry anew.
    const bool inPlace = List1->count() == lines.size();
    QStringList entries;
    if (!inPlace) {
        List1->clear();
        entries.reserve(lines.size());
    }
    QStringList changed;
    MdlGlobal &s = state();
    for (int row = 0; row < lines.size(); ++row) {
        s.Score = records.at(row).score;
        s.ElapsedSeconds = records.at(row).time;
        if (!inPlace) {
            entries.append(rules::topicEntry(lines.at(row), s.Score, s.ElapsedSeconds));
        } else if (QListWidgetItem *item = List1->item(row);
                   !rules::isTopicEntry(item->text(), lines.at(row), s.Score, s.ElapsedSeconds)) {
            changed.append(rules::topicEntry(lines.at(row), s.Score, s.ElapsedSeconds));
            item->setText(changed.constLast());
        }
    }
    // A changed entry may only widen the list: one a little wider than its
    // widest entry scrolls a little further, which is harmless.
    if (!inPlace) {
        m_entryDelegate->setTextWidth(design::widestText(List1->font(), entries));
        List1->addItems(entries);
    } else if (const int width = changed.isEmpty() ? 0 : design::widestText(List1->font(), changed);
               width > m_entryDelegate->textWidth()) {
        m_entryDelegate->setTextWidth(width);
        List1->doItemsLayout(); // the items' size is cached while they are all alike
    }
    // Shown from its top left, whichever entry was seen last.
    List1->verticalScrollBar()->setValue(0);
    List1->horizontalScrollBar()->setValue(0);
}

void MainForm::tellUnreadableRecords(const QString &scoreFile, const QStringList &topicLines,
                                     const storage::KeptRecords &unreadable)
{
    // Once, not on every return from a test: the records stay in the file as they are.
    QStringList codes;
    for (auto it = unreadable.keyBegin(); it != unreadable.keyEnd(); ++it)
        codes.append(topicLines.at(*it).left(4));
    const QString told = scoreFile + u'\n' + codes.join(u'\n');
    if (codes.isEmpty() || told == m_toldUnreadable)
        return;
    m_toldUnreadable = told;
    constexpr int Named = 10;
    QString which = codes.mid(0, Named).join(QStringLiteral(", "));
    if (codes.size() > Named)
        which += QStringLiteral(" и ещё %1").arg(codes.size() - Named);
    const QString text = codes.size() == 1
        ? QStringLiteral("В файле результатов %1 не читается запись темы %2: она показана как 0б. - 0с. "
                         "и останется в файле как была.")
        : QStringLiteral("В файле результатов %1 не читаются записи тем %2: они показаны как 0б. - 0с. "
                         "и останутся в файле как были.");
    notice::tell(this, text.arg(scoreFile, which));
}

void MainForm::Command1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    MdlGlobal &s = state();
    s.TopicTitle = selected.first()->text();
    s.TopicIndex = qint16(List1->row(selected.first()));
    forms().hide(FormName::MainForm);
    forms().show(FormName::FormTest);
}
