// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/formtest.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "base/platform.h"
#include "quiz/entrylist.h"
#include "quiz/quiztexts.h"
#include "rules/lettergroups.h"
#include "rules/questioncycle.h"
#include "storage/filenames.h"
#include "storage/wordfile.h"
#include "storage/workingfolder.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>

namespace
{
const QColor TitleColour{0x40, 0x00, 0x00};
const QColor WordColour{0x80, 0x40, 0x00};
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment LeftAligned = Qt::AlignLeft | Qt::AlignTop;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    // The parent owns the label and deletes it with the window, so the raw pointers kept by the
    // form need no cleanup.
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    // Words and titles come from files: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

// Makes a list that is never seen: it only stores one column of the word pool. Hidden widgets are
// passed over by Tab, so the lists may stay in the focus chain.
QListView *makeList(QWidget *parent, const char *name)
{
    auto *list = new QListView(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not own the model it is given. Making the list the parent ties the model's life
    // to it.
    list->setModel(new EntryListModel(list));
    list->hide();
    return list;
}

EntryListModel *entries(const QListView *list)
{
    // The cast is unchecked and holds only for lists from makeList, which gives each one an
    // EntryListModel. A list with another model would make this undefined behaviour.
    return static_cast<EntryListModel *>(list->model());
}

QString entry(const QListView *list, int row)
{
    return entries(list)->entry(row);
}

// Adds at the end, in order.
void appendEntries(QListView *list, const QStringList &texts)
{
    entries(list)->append(texts);
}

void removeEntry(QListView *list, int row)
{
    entries(list)->removeAt(row);
}

void removeAllEntries(QListView *list)
{
    entries(list)->clear();
}
} // namespace

// Controls are made in tab order, so the focus chain starts at "Поехали!".
FormTest::FormTest(Forms &forms)
    : Form(forms, FormName::FormTest)
    , Label1(makeLabel(this, "Label1", QStringLiteral("слово")))
    , Command1(makeButton(this, "Command1", QStringLiteral("Поехали!")))
    , Command2(makeButton(this, "Command2", QStringLiteral("Приехали!")))
    , Label2(makeLabel(this, "Label2", QStringLiteral("тема")))
    , Label3(makeLabel(this, "Label3", QStringLiteral("Нажимаемые кнопки")))
    , Label5(makeLabel(this, "Label5", QString::fromUtf16(quiz::StatisticsDesignCaption)))
    , List1(makeList(this, "List1"))
    , List2(makeList(this, "List2"))
    , List3(makeList(this, "List3"))
    , Command3(makeButton(this, "Command3", QStringLiteral("ответ 1")))
    , Command4(makeButton(this, "Command4", QStringLiteral("ответ 2")))
    , Command5(makeButton(this, "Command5", QStringLiteral("ответ 3")))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FormTest"));
    setDesign(QStringLiteral("Буквоплёт v1.0"), 4680, 3195, Frame::Sizable);

    design::place(Label2, 120, 120, 4455, 375);
    Label2->setFont(design::font(12));
    design::setTextColour(Label2, TitleColour);
    design::styleLabel(Label2, true, Centred);

    design::place(Label1, 120, 480, 4455, 495);
    Label1->setFont(design::font(15.75, true));
    design::setTextColour(Label1, WordColour);
    design::styleLabel(Label1, true, Centred);

    design::place(Label3, 120, 1080, 2895, 375);
    Label3->setFont(design::font(9.75, true));
    design::styleLabel(Label3, true, Centred);

    design::place(Label5, 3120, 1080, 1455, 1575);
    Label5->setFont(design::font(8.25, true));
    design::styleLabel(Label5, true, LeftAligned);

    design::place(Command3, 120, 1560, 2895, 375);
    design::place(Command4, 120, 1920, 2895, 375);
    design::place(Command5, 120, 2280, 2895, 375);
    for (QPushButton *choice : {Command3, Command4, Command5})
        choice->setFont(design::font(12));

    design::place(Command1, 120, 2760, 2055, 375);
    design::place(Command2, 2400, 2760, 2175, 375);
    for (QPushButton *button : {Command1, Command2})
        button->setFont(design::font(9, true));

    design::place(List1, 120, 0, 495, 255);
    design::place(List2, 720, 0, 495, 255);
    design::place(List3, 1320, 0, 495, 255);

    // Each call puts its second widget right after its first, so the pairs must run from the front
    // of the chain to the back.
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, List1);
    QWidget::setTabOrder(List1, List2);
    QWidget::setTabOrder(List2, List3);
    QWidget::setTabOrder(List3, Command3);
    QWidget::setTabOrder(Command3, Command4);
    QWidget::setTabOrder(Command4, Command5);
    Command1->setFocus();

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may slip past a whole second and with it a timeout.
    Timer1->setInterval(960);
    // Qt lets a coarse timer drift by about 5 percent, which could stretch 960 ms to 1008 ms, more
    // than a second. A precise one stays under it, so each whole second gets a tick.
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(Command1, &QPushButton::clicked, this, &FormTest::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormTest::Command2_Click);
    // Choices are numbered from 1, as RightButton is; the captions of a letter group row are
    // indexed from 0, so button 1 shows captions[0].
    connect(Command3, &QPushButton::clicked, this, [this] { answer(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { answer(2); });
    connect(Command5, &QPushButton::clicked, this, [this] { answer(3); });
    connect(Timer1, &QTimer::timeout, this, &FormTest::Timer1_Timer);
}

// Puts the shared counters and the pool into the state Command1_Click builds on: it adds to
// WordsLeft and to the lists without clearing them first.
void FormTest::onActivate()
{
    MdlGlobal &s = state();
    // The first word is normally brought by a timeout, which adds one missed word though none
    // stood yet. Starting at -1 makes that first timeout give 0.
    s.MissedCount = -1;
    s.RightCount = 0;
    s.WrongCount = 0;
    s.Score = 0;
    s.WordsLeft = 0;
    // The title ends with the best result so far: the caption shrinks rather than lose it.
    design::showWhole(Label2, s.TopicTitle, 12);
    Label2->setToolTip(s.TopicTitle);
    Command2->setEnabled(false);
    setChoicesEnabled(false);
    removeAllEntries(List1);
    removeAllEntries(List2);
    removeAllEntries(List3);
}

// Loads the pool and starts the clock, but deals no word. The first one comes from Timer1_Timer
// after the usual wait, or from answer if a choice is clicked sooner.
void FormTest::Command1_Click()
{
    MdlGlobal &s = state();
    // The share may have been lost and mounted again while the window waited.
    storage::reachWorkingFolder();
    // A file that cannot make a whole test is refused before anything changes.
    const QString fileName = storage::wordFileName(s.TopicTitle);
    if (!storage::isPlainFileName(fileName)) {
        notice::tell(this, quiz::wordFileNameRefusal(fileName));
        return;
    }
    const storage::WordFile file = storage::readWordFile(fileName);
    if (const QString refusal = quiz::wordFileRefusal(fileName, file); !refusal.isEmpty()) {
        notice::tell(this, refusal);
        return;
    }

    // A second start would append the same words to the lists again and count them twice.
    Command1->setEnabled(false);
    QStringList words, groups, buttons;
    words.reserve(file.records.size());
    groups.reserve(file.records.size());
    buttons.reserve(file.records.size());
    for (const storage::WordRecord &record : file.records) {
        words.append(record.word);
        groups.append(record.group);
        buttons.append(record.button);
        s.WordsLeft += 1;
    }
    // The three lists are parallel: one row holds the word, its group and its right button.
    // Whatever is added to or taken from one must be added to or taken from all.
    appendEntries(List1, words);
    appendEntries(List2, groups);
    appendEntries(List3, buttons);

    Command2->setEnabled(true);
    setChoicesEnabled(true);
    const qint32 second = rules::startSecond(forms().clock().now());
    s.QuestionTime = second;
    s.StartTime = second;
    Timer1->start();
}

// Deals the next word, or ends the test when the pool is empty. WordsLeft counts the words still
// in the pool, not the one on show, and -1 marks the end. With two words it goes 2, 1, 0 as they
// are dealt; the third call finds 0, blanks the label and leaves -1.
void FormTest::Deistvie1()
{
    MdlGlobal &s = state();
    m_wordDealt = true;
    RandomGenerator &random = forms().random();
    random.reseed(forms().clock().now());
    s.PickIndex = rules::pickIndex(random.next(), s.WordsLeft);
    // Done before the check on purpose: with an empty pool the entry is an empty text, which
    // clears the last word from the window.
    Label1->setText(entry(List1, s.PickIndex));
    if (s.WordsLeft > 0) {
        // Kept apart from the list, because the row is removed below while the answer log still
        // needs the word when it is judged.
        s.CurrentWord = entry(List1, s.PickIndex);
        // A text that is no number counts as 0. For the right button that matches none of the
        // choices 1 to 3.
        s.LetterGroup = storage::wordNumber(entry(List2, s.PickIndex)).value_or(0);
        s.RightButton = storage::wordNumber(entry(List3, s.PickIndex)).value_or(0);
        setChoicesEnabled(true);
        applyLetterGroup(s.LetterGroup);
        // Taken out where it stands: the words behind it move up, in file order.
        removeEntry(List1, s.PickIndex);
        // The same index is valid in all three lists only while they have lost the same rows.
        removeEntry(List2, s.PickIndex);
        removeEntry(List3, s.PickIndex);
    }
    s.WordsLeft -= 1;
    // Restarts the wait, so a word that follows a quick answer gets its own full time.
    s.QuestionTime = rules::nearestSecond(forms().clock().now());
    if (s.WordsLeft == -1)
        setChoicesEnabled(false);
}

// Judges a click against the word on show, then deals the next. Deistvie1 must come last, as it
// overwrites the word, group and right button used here.
void FormTest::answer(qint16 button)
{
    MdlGlobal &s = state();
    if (!m_wordDealt) {
        // No word of this test stands yet, so there is nothing to judge: the
        // click only brings the first word, which no timeout then counts as missed.
        s.MissedCount = 0;
        Deistvie1();
        return;
    }
    // Must precede the counting below, which writes ChosenLetter to the answer log.
    if (const std::optional<QString> letter = recordedLetter(s.LetterGroup, button))
        s.ChosenLetter = *letter;
    if (s.RightButton == button)
        Addverno();
    else
        Addneverno();
    Deistvie1();
}

// Score is right answers less wrong ones, and missed words leave it alone: 5 right, 2 wrong and 1
// missed give 3.
void FormTest::Addverno()
{
    MdlGlobal &s = state();
    s.RightCount += 1;
    s.Score += 1;
    forms().appendToAnswerLog(quiz::rightAnswerLine(s.CurrentWord, s.ChosenLetter));
}

void FormTest::Addneverno()
{
    MdlGlobal &s = state();
    s.WrongCount += 1;
    s.Score -= 1;
    forms().appendToAnswerLog(quiz::wrongAnswerLine(s.CurrentWord, s.ChosenLetter));
}

// Drives the test: deals a new word on timeout, refreshes the statistics, and opens the results
// once WordsLeft is -1. When an answer used up the pool, the results wait for the next tick.
void FormTest::Timer1_Timer()
{
    MdlGlobal &s = state();
    // Once the pool is used up no word stands, however late this tick comes.
    if (s.WordsLeft >= 0 && rules::hasTimedOut(forms().clock().now(), s.QuestionTime)) {
        s.MissedCount += 1;
        Deistvie1();
    }
    if (s.WordsLeft == -1)
        Timer1->stop();
    // Worked out on the final tick too, before the results open, so the shared state then holds
    // the final time.
    s.ElapsedSeconds = rules::elapsedSeconds(forms().clock().now(), s.StartTime.value_or(0));
    Label5->setText(quiz::statisticsText({s.ElapsedSeconds, s.Score, s.RightCount, s.WrongCount, s.MissedCount}));
    if (s.WordsLeft == -1) {
        // The results window's "ОК" unloads this window meanwhile: nothing may follow.
        forms().showModal(FormName::Result);
    }
}

void FormTest::Command2_Click()
{
    // Stopped first, so that no tick can deal a word or open the results while the window is going
    // away.
    Timer1->stop();
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}

void FormTest::onUnload()
{
    // Command2_Click may have stopped it already; stopping an idle timer does nothing.
    Timer1->stop();
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}

// Labels the choices for a group. It can disable the third button but never enables it, so
// Deistvie1 enables all three first; otherwise a group with two choices would leave the third dead
// for later words.
void FormTest::applyLetterGroup(qint16 group)
{
    // A group outside the table has no row: the buttons stay as they are.
    const LetterGroupRow *row = letterGroupRow(group);
    if (!row)
        return;
    Command3->setText(QString::fromUtf16(row->captions[0]));
    Command4->setText(QString::fromUtf16(row->captions[1]));
    Command5->setText(QString::fromUtf16(row->captions[2]));
    if (!row->thirdEnabled)
        Command5->setEnabled(false);
}

void FormTest::setChoicesEnabled(bool enabled)
{
    for (QPushButton *choice : {Command3, Command4, Command5})
        choice->setEnabled(enabled);
}
