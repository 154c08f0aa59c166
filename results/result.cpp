// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/result.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "base/platform.h"
#include "results/settings.h"
#include "rules/bestresult.h"
#include "storage/filenames.h"
#include "storage/scorefile.h"
#include "storage/sharedchanges.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

namespace
{
// Builds the results window, gathers the answer log in it and saves the finished test. Log text
// arrives through appendToLog, which keeps it unaltered in m_log and shows it in Text1 with plain
// line feeds. Command1 leads to saveBestResult, where the score and time in the shared state are
// merged with the learner's stored record inside a storage call, the two hidden lists serving as a
// working copy. A refused save becomes a message, and the main form is shown afterwards either
// way. Command2 opens the subscription page.
const QColor LogGreen{0x00, 0xC0, 0x00};
const QColor Red{0xFF, 0x00, 0x00};
const QColor Yellow{0xFF, 0xFF, 0x00};

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(design::font(12));
    // Enter and Esc press nothing in this window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel *label(const QString &caption, const char *name, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QListWidget *hiddenList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // Row k must stay record k: saveBestResult finds a topic by its row number, which sorting
    // would upset.
    list->setSortingEnabled(false);
    list->setFocusPolicy(Qt::NoFocus);
    list->hide();
    return list;
}
} // namespace

// Each widget is made with this window as its parent, which deletes it, so no destructor has to.
Result::Result(Forms &forms)
    : Form(forms, FormName::Result)
    , Text1(new QPlainTextEdit(this))
    , Command1(button(QStringLiteral("ОК"), "Command1", this))
    , Command2(button(QStringLiteral("Подписаться"), "Command2", this))
    , Image1(label(QString(), "Image1", this))
    , Label1(label(QStringLiteral("Как познакомиться?"), "Label1", this))
    , Label2(label(QStringLiteral("Рассылка о пикапе и навыках знакомства!"), "Label2", this))
    , Label3(label(QStringLiteral("Пишите на ") + results::contactEmail(), "Label3", this))
    , List1(hiddenList("List1", this))
    , List2(hiddenList("List2", this))
{
    setObjectName(QStringLiteral("Result"));
    setDesign(QStringLiteral("Результаты:"), 5445, 4860, Frame::FixedNoClose);

    Text1->setObjectName(QStringLiteral("Text1"));
    design::place(Text1, 2040, 0, 3375, 3855);
    Text1->setFont(design::font(9.75, true));
    design::setTextColour(Text1, LogGreen);
    Text1->setReadOnly(true);
    // Read-only, yet the learner may select and copy with the keyboard too.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the log for the buttons, in the order set at the end of this constructor.
    Text1->setTabChangesFocus(true);
    // Nothing can be undone in a log; keeping every append for it would only eat memory.
    Text1->setUndoRedoEnabled(false);

    design::place(Command1, 4200, 4440, 1215, 375);
    design::place(Command2, 120, 4440, 2415, 375);

    design::place(Image1, 120, 120, 1695, 2295);
    // The picture is stretched to fill the label, whatever its own proportions.
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/panel.jpg")));

    design::place(Label1, 120, 2520, 1935, 855);
    Label1->setFont(design::font(12, true));
    design::setTextColour(Label1, Red);
    // Transparent: the navy of the window shows through.
    Label1->setAutoFillBackground(false);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

    design::place(Label2, 120, 3360, 1815, 975);
    Label2->setFont(design::font(9.75));
    design::styleLabel(Label2, true, Qt::AlignLeft | Qt::AlignTop);

    design::place(Label3, 2040, 3960, 3375, 375);
    Label3->setFont(design::font(9, true));
    design::styleLabel(Label3, true, Qt::AlignHCenter | Qt::AlignTop);
    design::setTextColour(Label3, Yellow);

    design::place(List1, 1440, 360, 3375, 840);
    design::place(List2, 1440, 1320, 3375, 645);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &Result::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Result::Command2_Click);
}

void Result::tell(const QString &text)
{
    notice::tell(this, text);
}

// A line break may be split between two calls: "a\r" and then "\nb" leave "a\r\nb" in m_log, while
// the box gets "a\n" and then "b", one break in both.
void Result::appendToLog(const QString &pieces)
{
    // A CR that ended the last piece already made its line break in the box.
    const bool lineFeedOfLastBreak = m_log.endsWith(u'\r') && pieces.startsWith(u'\n');
    // This must follow the test above, which needs the end of the log as it was before this piece.
    m_log += pieces;
    // Only the new piece goes into the box, so a long log is not laid out anew.
    QString shown = lineFeedOfLastBreak ? pieces.mid(1) : pieces;
    // The pairs go first. Were single CRs replaced before them, each CR LF would turn into two
    // line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Read-only holds back the learner's typing, not a cursor on the document. This cursor is
    // separate from the box's own, so appending does not scroll the box to the end.
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
}

void Result::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // The learner reads the log from its beginning; the scroll bar reaches the rest.
    Text1->moveCursor(QTextCursor::Start);
    Text1->verticalScrollBar()->setValue(0);
    Text1->setFocus(Qt::OtherFocusReason);
}

// The save's outcome is not looked at here: after a refusal's message both windows are unloaded
// just as after a success.
void Result::Command1_Click()
{
    saveBestResult();
    forms().unload(FormName::Result);
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}

void Result::saveBestResult()
{
    MdlGlobal &g = state();
    List1->clear();
    List2->clear();

    // Read again and written under the folder's lock, changing the chosen
    // topic's record only: the same learner may be saving another topic on
    // another machine at this moment.
    const int p = g.TopicIndex;
    const storage::ScoreChange change
        = storage::changeScoreRecord(g.CurrentUser, p, [&](QList<storage::ScoreRecord> &records) {
              for (const storage::ScoreRecord &record : records) {
                  List1->addItem(QString::number(record.score));
                  List2->addItem(QString::number(record.time));
              }
              const storage::ScoreRecord stored{List1->item(p)->text().toShort(), List2->item(p)->text().toInt()};
              const storage::ScoreRecord best = rules::bestResult(stored, g.Score, g.ElapsedSeconds);
              List1->item(p)->setText(QString::number(best.score));
              List2->item(p)->setText(QString::number(best.time));
              for (int k = 0; k < records.size(); ++k)
                  records[k] = {List1->item(k)->text().toShort(), List2->item(k)->text().toInt()};
          });
    g.TopicCount = qint16(change.topicCount);
    if (const QString refusal = notice::scoreSaveRefusal(change.outcome, g.CurrentUser); !refusal.isEmpty())
        tell(refusal);
}

void Result::Command2_Click()
{
    // The window stays as it was, whether the browser opens or not.
    if (!forms().addressOpener().open(QUrl(results::subscriptionAddress())))
        tell(QStringLiteral("Не удалось открыть страницу подписки в браузере."));
}
