// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"
#include "support/trainerfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Makes the enum known to Qt's meta-type system, through which the data tables carry the name
// column and QFETCH checks its type.
Q_DECLARE_METATYPE(FormName)

// The two choice windows as designed: captions, places in pixels at 96 dpi,
// fonts, the label's look, the tab order and the focus.
class TstChoiceDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windows_data();
    void windows();
    void controls_data();
    void controls();

private:
    // Starts the application anew for each row. The topic window is reached as a learner reaches
    // it, by a click on Command2 in the user window, so it needs the user that init() wrote to
    // users.dat.
    Form *open(FormName name)
    {
        m_trainer->app->start();
        if (name == FormName::MainForm)
            QTest::mouseClick(m_trainer->child<QPushButton>(FormName::UsersForm, "Command2"), Qt::LeftButton);
        return m_trainer->form(name);
    }

    std::unique_ptr<TrainerFixture> m_trainer;
};

// Runs before each data row, not once per test function. Both files must be in place before open()
// starts the application; one user and one topic are enough to put an entry in each list.
void TstChoiceDesign::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Маша\r\n"_s));
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n"_s));
}

void TstChoiceDesign::cleanup()
{
    m_trainer.reset();
}

// The tab order is not the order on screen: in the user window Command1 comes before Command2,
// though controls_data() places Command2 higher, at y 48 against 80.
void TstChoiceDesign::windows_data()
{
    QTest::addColumn<FormName>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::newRow("user selection") << FormName::UsersForm << u"Буквоплёт v1.0"_s
                                    << QStringList{u"List1"_s, u"Command1"_s, u"Command2"_s, u"Command3"_s, u"Text1"_s};
    QTest::newRow("topic selection") << FormName::MainForm << u"Буквоплёт v0.1"_s
                                     << QStringList{u"List1"_s, u"Command1"_s};
}

void TstChoiceDesign::windows()
{
    QFETCH(FormName, name);
    QFETCH(QString, caption);
    QFETCH(QStringList, tabOrder);
    Form *f = open(name);
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(f->size(), QSize(312, 213));
    QCOMPARE(f->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
    QVERIFY(!f->windowIcon().isNull());
    // With no focus widget this compares an empty string and fails in the ordinary way, where a
    // null pointer would crash.
    QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(), u"List1"_s);

    QStringList chain;
    QWidget *w = f->findChild<QWidget *>(u"List1"_s);
    // The focus chain is a ring, so the walk ends when it comes back to List1. The condition has
    // to stand at the end: tested first, it would stop at once with an empty chain.
    do {
        // Only named direct children of the form that accept Tab count. This leaves out the label
        // as well as inner widgets such as a list's viewport and scroll bars.
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty() && w->parentWidget() == f)
            chain.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != f->findChild<QWidget *>(u"List1"_s));
    QCOMPARE(chain, tabOrder);

    // QPushButton turns autoDefault on by itself inside a QDialog, so both flags are checked.
    for (QPushButton *b : f->findChildren<QPushButton *>()) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }
    auto *label = f->findChild<QLabel *>(u"Label1"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x40, 0x00, 0x00));
    QCOMPARE(label->frameShape(), QFrame::Box);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    auto *list = f->findChild<QListWidget *>(u"List1"_s);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
}

// Rectangles are x, y, width, height within the form. In the user window the buttons end where the
// label ends: 216 + 81 = 8 + 289 = 297.
void TstChoiceDesign::controls_data()
{
    QTest::addColumn<FormName>("name");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    const FormName u = FormName::UsersForm;
    QTest::newRow("users Label1") << u << u"Label1"_s << u"Выберите пользователя"_s << QRect(8, 8, 289, 25) << 12.0
                                  << false;
    // The empty text is a filler: controls() compares no text for a list.
    QTest::newRow("users List1") << u << u"List1"_s << QString() << QRect(8, 48, 201, 118) << 9.75 << true;
    QTest::newRow("users Command2") << u << u"Command2"_s << u"Выбрать"_s << QRect(216, 48, 81, 25) << 9.75 << true;
    QTest::newRow("users Command1") << u << u"Command1"_s << u"Добавить"_s << QRect(216, 80, 81, 25) << 9.75 << true;
    QTest::newRow("users Command3") << u << u"Command3"_s << u"Удалить"_s << QRect(216, 112, 81, 25) << 9.75 << true;
    QTest::newRow("users Text1") << u << u"Text1"_s << QString() << QRect(8, 176, 201, 25) << 9.75 << true;

    const FormName t = FormName::MainForm;
    QTest::newRow("topics Label1") << t << u"Label1"_s << u"Темы для изучения"_s << QRect(8, 8, 289, 25) << 12.0
                                   << false;
    QTest::newRow("topics List1") << t << u"List1"_s << QString() << QRect(8, 40, 289, 106) << 9.0 << false;
    QTest::newRow("topics Command1") << t << u"Command1"_s << u"Выбрать"_s << QRect(8, 176, 289, 25) << 12.0 << false;
}

void TstChoiceDesign::controls()
{
    QFETCH(FormName, name);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    Form *f = open(name);
    auto *w = f->findChild<QWidget *>(control);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    // The family is taken from design::font() and not spelled out, so the row holds with whichever
    // face that function returns here.
    QCOMPARE(w->font().family(), design::font(points).family());
    QCOMPARE(w->font().pointSizeF(), points);
    QCOMPARE(w->font().bold(), bold);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        QCOMPARE(edit->text(), text);
}

QTEST_MAIN(TstChoiceDesign)
#include "tst_choicedesign.moc"
