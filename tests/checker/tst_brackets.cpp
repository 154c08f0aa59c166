// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/brackets.h"
#include "tools/toolmessages.h"

#include <QCoreApplication>
#include <QTest>

using namespace checker;

// A word as the teacher writes it on the blackboard, read into the word with
// its gap, the letter group and the right button; the errors in the Russian
// she reads them in.
class TstBrackets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs read_data() first and then calls read() once for each row it added.
    void read_data();
    void read();
    void groupButtons_data();
    void groupButtons();
};

void TstBrackets::initTestCase()
{
    // The error texts that read() compares are Russian, so the translation has to be in place
    // before the first row. When this check fails, QtTest runs none of the other tests.
    QVERIFY(tools::installTranslation(*QCoreApplication::instance(), u"bukvoplet-tools"_qs, QLocale(QLocale::Russian)));
}

// An empty ruleGroups means no rule was given, and a chosen of 0 means the teacher picked no
// group. In rows with an error, group and button are placeholders that read() leaves uncompared;
// word is compared there too.
void TstBrackets::read_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("ruleGroups");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("groups"); // left for the teacher to choose from
    QTest::addColumn<QString>("error");

    const QList<int> none;
    // Group 1 shows А, О, so о is the second button.
    QTest::newRow("а/о by the rule") << u"к(о)рова"_qs << QList<int>{1} << 0 << u"к..рова"_qs << 1 << 2 << none
                                     << QString();
    QTest::newRow("е/и/я by the rule") << u"л(е)сной"_qs << QList<int>{2} << 0 << u"л..сной"_qs << 2 << 1 << none
                                       << QString();
    // Group 2 (Е, И, Я) shows an Е as well, yet the row expects group 3 (О, Е), where Е is button
    // 2.
    QTest::newRow("ё after a sibilant, the group's Е")
        << u"ж(ё)лудь"_qs << none << 0 << u"ж..лудь"_qs << 3 << 2 << none << QString();
    // With neither a rule nor a choice, the lower number, 9, is expected instead of a question to
    // the teacher. The next row shows the rule's group 11 winning for the same letters.
    QTest::newRow("сс: groups 9 and 11 show the same buttons")
        << u"ка(сс)а"_qs << none << 0 << u"ка..а"_qs << 9 << 1 << none << QString();
    QTest::newRow("сс after a prefix, by the rule")
        << u"ра(сс)каз"_qs << QList<int>{11} << 0 << u"ра..каз"_qs << 11 << 1 << none << QString();
    QTest::newRow("ъ: only group 7 offers it")
        << u"под(ъ)езд"_qs << none << 0 << u"под..езд"_qs << 7 << 2 << none << QString();
    // Nothing between the brackets means the third button of group 7 (Ь, Ъ, отсутствует).
    QTest::newRow("empty brackets: no sign")
        << u"ключ()"_qs << none << 0 << u"ключ.."_qs << 7 << 3 << none << QString();
    // Outer blanks go and О matches its button in either case, but the К of the word stays a
    // capital.
    QTest::newRow("capitals, blanks about the line")
        << u"  К(О)рова "_qs << QList<int>{1} << 0 << u"К..рова"_qs << 1 << 2 << none << QString();
    QTest::newRow("з/с of a prefix") << u"ра(з)бить"_qs << none << 0 << u"ра..бить"_qs << 8 << 1 << none << QString();
    // Group 10 shows Е, А, О, which makes о button 3 here and not 2 as in group 1.
    QTest::newRow("several groups offer о: the teacher's choice")
        << u"к(о)рова"_qs << none << 10 << u"к..рова"_qs << 10 << 3 << none << QString();
    // The word is already read although the group is still open, and the candidates come back in
    // groups as well as in the message.
    QTest::newRow("several groups offer о, none chosen")
        << u"к(о)рова"_qs << none << 0 << u"к..рова"_qs << 0 << 0 << QList<int>{1, 3, 10}
        << u"«о» в «к(о)рова» есть на кнопках нескольких групп: 1 (А, О); 3 (О, Е); 10 (Е, А, О). Выберите правило "
           u"темы или группу для этого слова"_qs;
    QTest::newRow("two brackets") << u"к(о)р(о)ва"_qs << none << 0 << QString() << 0 << 0 << none
                                  << u"в «к(о)р(о)ва» больше одной пары скобок: в скобки берутся только "
                                     u"пропущенные буквы"_qs;
    QTest::newRow("a bracket not closed") << u"к(орова"_qs << none << 0 << QString() << 0 << 0 << none
                                          << u"в «к(орова» скобка не закрыта: пропущенные буквы пишутся в скобках, "
                                             u"например к(о)рова"_qs;
    QTest::newRow("closed before it opens") << u"к)о(рова"_qs << none << 0 << QString() << 0 << 0 << none
                                            << u"в «к)о(рова» скобка не закрыта: пропущенные буквы пишутся в "
                                               u"скобках, например к(о)рова"_qs;
    // The brackets themselves are in order, so the word with its gap is kept; the malformed lines
    // above leave it empty.
    QTest::newRow("letters no group offers") << u"к(ор)ова"_qs << none << 0 << u"к..ова"_qs << 0 << 0 << none
                                             << u"в «к(ор)ова» «ор» нет ни на одной кнопке тренажёра"_qs;
    QTest::newRow("a rule whose group lacks them")
        << u"р(а)збить"_qs << QList<int>{8} << 0 << u"р..збить"_qs << 0 << 0 << none
        << u"у правила кнопки 8 (З, С): ни одна не даёт «а» в «р(а)збить»"_qs;
    QTest::newRow("empty brackets where the rule's group has no third choice")
        << u"ключ()"_qs << QList<int>{1} << 0 << u"ключ.."_qs << 0 << 0 << none
        << u"у правила кнопки 1 (А, О): ни одна не даёт пустые скобки в «ключ()»"_qs;
}

void TstBrackets::read()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, ruleGroups);
    QFETCH(int, chosen);
    QFETCH(QString, word);
    QFETCH(int, group);
    QFETCH(int, button);
    QFETCH(QList<int>, groups);
    QFETCH(QString, error);

    QVERIFY(isBracketLine(line));
    const QList<qint16> rule(ruleGroups.cbegin(), ruleGroups.cend());
    const BracketWord read = readBracketLine(line, rule, qint16(chosen));
    QCOMPARE(read.error, error);
    QCOMPARE(read.ok(), error.isEmpty());
    QCOMPARE(read.word, word);
    if (read.ok()) {
        // Group and button mean something only after a successful reading.
        QCOMPARE(int(read.group), group);
        QCOMPARE(int(read.button), button);
    }
    QCOMPARE(QList<int>(read.groups.cbegin(), read.groups.cend()), groups);
}

void TstBrackets::groupButtons_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("two buttons") << 1 << u"А, О"_qs;
    QTest::newRow("three") << 10 << u"Е, А, О"_qs;
    QTest::newRow("no sign") << 7 << u"Ь, Ъ, отсутствует"_qs;
    QTest::newRow("no group") << 12 << QString();
}

void TstBrackets::groupButtons()
{
    QFETCH(int, group);
    QFETCH(QString, buttons);
    // Inside this method the plain name would find the test's own groupButtons(), hence the
    // checker:: prefix.
    QCOMPARE(checker::groupButtons(qint16(group)), buttons);
}

// No window system is needed, but the macro still creates the QCoreApplication that initTestCase()
// hands to installTranslation().
QTEST_GUILESS_MAIN(TstBrackets)
#include "tst_brackets.moc"
