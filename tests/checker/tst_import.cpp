// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "checker/dictionary.h"
#include "checker/import.h"
#include "checker/stress.h"
#include "storage/filenames.h"
#include "storage/folderlock.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <memory>

using namespace checker;

namespace
{

// The root folder comes from the environment at run time, so the program needs BUKVOPLET_TEST_DATA
// set before it starts. importData(u"shipped"_qs), for instance, ends in /checker/import/shipped.
QString importData(const QString &name)
{
    return qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u"/checker/import/"_qs + name;
}

} // namespace

// Each test case copies a fixture folder from tests/data/checker/import into
// its working directory, imports into it, and looks at the bytes left there.
// The shipped rules are those of the fixture folder "shipped".
class TstImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order they are declared, initTestCase first, and runs
    // a slot once per row of the _data slot of the same name. A new table has to keep that name
    // pairing.
    void initTestCase();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void ownRules();
    void oneListThreeWays();
    void bracketLines();
    void classAllowList_data();
    void classAllowList();
    void stressOpenedAgain();
    void allowInClassWaitsForTheLock();
    void cutImportRepaired();
    void folderNamedLikeTheNextCode();
    void neverWritesThroughALink();

private:
    // Runs a real import, never a dry one, with the shared dictionary and stress reader. The
    // parameters left empty by default are the rule and the code; a test that sets groups or
    // dryRun has to fill an ImportRequest itself, as bracketLines does.
    ImportResult import(const QString &folder, const QString &list, const QString &title, const QString &rule = {},
                        const QString &code = {}) const;

    // Opened once in initTestCase and used by the imports and the whole-folder checks of the tests
    // that follow.
    std::unique_ptr<Dictionary> m_dictionary;
    // Only one reader can be open at a time: stressOpenedAgain shows a second Stress::open failing
    // while this one lives. That test also replaces it, so later tests work with the new reader.
    std::unique_ptr<Stress> m_stress;
};

void TstImport::initTestCase()
{
    // When a check fails here, Qt Test runs none of the test functions, which is why the others
    // dereference both pointers without testing them first.
    QString error;
    m_dictionary = Dictionary::open(QString::fromUtf16(DefaultDictionary), &error);
    QVERIFY2(m_dictionary, qPrintable(error));
    m_stress = Stress::open(&error);
    QVERIFY2(m_stress, qPrintable(error));
}

ImportResult TstImport::import(const QString &folder, const QString &list, const QString &title, const QString &rule,
                               const QString &code) const
{
    ImportRequest request;
    // A name with a leading slash is taken as it stands, anything else is looked up among the
    // fixture lists. A list that a test writes into its working directory must therefore be passed
    // with dir.path() in front; a bare "list.txt" would be sought under lists/.
    request.file = list.startsWith(u'/') ? list : importData(u"lists/"_qs + list);
    request.title = title;
    request.rule = rule;
    request.code = code;
    request.folder = folder;
    return importTopic(request, importData(u"shipped"_qs), *m_dictionary, *m_stress);
}

// Columns are filled by position, so each row streams its values in exactly the order of the
// addColumn calls, and accepted() fetches them by these names.
void TstImport::accepted_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("topicLine"); // added to test.dat
    QTest::addColumn<QString>("wordFile");  // written to CODE.dat
    QTest::addColumn<QByteArray>("before"); // test.dat's bytes kept in front of the line

    // The bytes of test.dat in the fixture "folder", shared by the rows that import there. The
    // import has to keep them unchanged in front of the added line, in Windows-1251 and with CR
    // LF.
    const QByteArray topics = cp1251(u"0001 Безударные гласные\r\n0002 Буквы е/э\r\n"_qs);
    // With 0001 and 0002 taken, the next code is 0003. The blank line of the list makes no record,
    // and the word file comes out with CR LF although the list has LF alone.
    QTest::newRow("UTF-8, LF, a blank line, a homograph the shipped allow-list stresses")
        << u"folder"_qs << u"utf8-lf.txt"_qs << u"unstressed-root"_qs << QString() << u"0003 Новая тема"_qs
        << u"к..рова,1,2\r\nг..ра,1,2\r\nтр..ва,1,1\r\n"_qs << topics;
    // A code given by the teacher is used as it is, even though 0003 would be next; the codes
    // between stay free. No rule is named here, which this folder permits, unlike the one in
    // ownRules.
    QTest::newRow("Windows-1251, CR alone, no last line end, quotes; a code given")
        << u"folder"_qs << u"cp1251-cr.txt"_qs << QString() << u"0010"_qs << u"0010 Новая тема"_qs
        << u"ра..бить,8,1\r\nбе..шумный,8,2\r\nра..каз,11,1\r\n"_qs << topics;
    // All three words have button 2 as the answer and are still accepted: the "no real choice"
    // refusal seen in ownRules does not apply to this folder.
    QTest::newRow("UTF-8 with a byte-order mark and CR LF, as Notepad saves it")
        << u"folder"_qs << u"bom.txt"_qs << QString() << QString() << u"0003 Новая тема"_qs
        << u"к..рова,1,2\r\nг..ра,1,2\r\nв..да,1,2\r\n"_qs << topics;
    // The expected bytes in front hold a CR LF that the fixture's last line lacks. The import must
    // finish that line first, or the new topic would run on from the old title.
    QTest::newRow("a topic list with no last line end")
        << u"no-final-line-end"_qs << u"utf8-lf.txt"_qs << QString() << QString() << u"0002 Новая тема"_qs
        << u"к..рова,1,2\r\nг..ра,1,2\r\nтр..ва,1,1\r\n"_qs << cp1251(u"0001 Тема\r\n"_qs);
    // Counting on from 9999 would need a fifth digit, so the search falls back to the first gap,
    // here 0002 after 0001.
    QTest::newRow("no code past the highest: the lowest free one")
        << u"last-code-9999"_qs << u"utf8-lf.txt"_qs << QString() << QString() << u"0002 Новая тема"_qs
        << u"к..рова,1,2\r\nг..ра,1,2\r\nтр..ва,1,1\r\n"_qs << cp1251(u"0001 Тема\r\n9999 Последняя\r\n"_qs);
}

// Builds the whole expected folder from a snapshot taken before the import, changes just the two
// entries an import may touch, and compares everything in one go. A stray file or an altered
// neighbour fails the test as surely as a wrong word file.
void TstImport::accepted()
{
    QFETCH(QString, folder);
    QFETCH(QString, list);
    QFETCH(QString, rule);
    QFETCH(QString, code);
    QFETCH(QString, topicLine);
    QFETCH(QString, wordFile);
    QFETCH(QByteArray, before);

    WorkDir dir;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/"_qs + folder, u"."_qs));
    QMap<QString, QByteArray> expected = WorkDir::snapshot(dir.path());
    // The blanks around the title are deliberate: the expected topic line holds it trimmed.
    const ImportResult result = import(dir.path(), list, u"  Новая тема "_qs, rule, code);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));

    // The first four characters of a topic line are its code, so "0003 Новая тема" gives 0003.dat.
    const QString added = topicLine.left(4) + u".dat"_qs;
    expected[u"test.dat"_qs] = before + cp1251(topicLine + u"\r\n"_qs);
    expected[added] = cp1251(wordFile);
    QCOMPARE(WorkDir::snapshot(dir.path()), expected);
    QCOMPARE(result.code, topicLine.left(4));
    // Holds because the list of every row has three words; a row with another number of words
    // would need a column for it.
    QCOMPARE(result.words, 3);
    QCOMPARE(result.topicLine, int(before.count('\n')) + 1);
}

// Each row names the refusals expected, in order, by a telling piece of the text. The list column
// holds the content of a list, or the name of a fixture when it ends in ".txt"; refused() tells
// them apart by that ending.
void TstImport::refused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("list"); // UTF-8 unless a fixture name of lists/ is given
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("refusals"); // a piece of each, in order

    const QByteArray good = "к..рова,1,2\n";
    const QString title = u"Тема"_qs;
    // Starts a row with the folder column already filled, so the caller goes on with list, title,
    // rule, code and refusals. The return type has to be written out: a deduced one would return
    // QTestData by value, and that type cannot be copied.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << u"folder"_qs; };
    // refused() looks for this very row name to leave the folder empty, so renaming the row means
    // changing the name there as well.
    row("no test.dat") << good << title << QString() << QString() << QStringList{u"has no topic list"_qs};
    QTest::newRow("a topic list in UTF-8") << u"utf8-topics"_qs << good << title << QString() << QString()
                                           << QStringList{u"is UTF-8, not Windows-1251"_qs};
    row("a rule the shipped topics do not declare")
        << good << title << u"no-such-rule"_qs << QString()
        << QStringList{u"there is no rule 'no-such-rule'; the rules are «prefix-z-s», «unstressed-root»"_qs};
    row("an empty title") << good << u"  "_qs << QString() << QString() << QStringList{u"the title is empty"_qs};
    row("a line break in the title") << good << u"Тема\nвторая"_qs << QString() << QString()
                                     << QStringList{u"the title holds a line break"_qs};
    row("a title too long for the topic list")
        << good << u"Безударные гласные в корне, проверяемые ударением"_qs << QString() << QString()
        << QStringList{u"title too long: the topic list cannot show '0003 Безударные"_qs};
    // A bad title does not stop the words from being checked: the teacher gets both refusals at
    // once, the title's first. Button 1 of group 1 (А, О) puts «а» in the gap, hence 'малоко'.
    row("a title too long, and the words checked all the same")
        << QByteArray("м..локо,1,1\n") << u"Безударные гласные в корне, проверяемые ударением"_qs << QString()
        << QString() << QStringList{u"title too long"_qs, u"line 1: wrong button: 'малоко' (button 1) is no word"_qs};
    row("a title Windows-1251 cannot store")
        << good << u"Тема ✓"_qs << QString() << QString() << QStringList{u"the title holds '✓' (U+2713)"_qs};
    // QString keeps such a character as two 16-bit units. The refusal must name the pair as one
    // character, U+1F333, and not as two halves.
    row("a title with a character beyond 16 bits")
        << good << u"Тема 🌳"_qs << QString() << QString() << QStringList{u"the title holds '🌳' (U+1F333)"_qs};
    row("a word with a character beyond 16 bits")
        << QByteArray("к..р\xf0\x9f\x8c\xb3ва,1,2\n") << title << QString() << QString()
        << QStringList{u"line 1: '🌳' (U+1F333) has no Windows-1251 code"_qs};
    // The escape character appears in the refusal as U+001B, so the teacher can tell what is wrong
    // with a line whose bad character has no visible shape.
    row("a control character, named by its number")
        << QByteArray("к..р\x1b[2Jова,1,2\n") << title << QString() << QString()
        << QStringList{u"line 1: character U+001B in 'к..р"_qs};
    row("a code that is taken, in another case") << good << title << QString() << u"0002"_qs
                                                 << QStringList{u"code '0002' is taken by line 2 of the topic list"_qs};
    row("a code of three characters") << good << title << QString() << u"012"_qs
                                      << QStringList{u"code '012' is not four characters"_qs};
    row("a code with a blank") << good << title << QString() << u"01 2"_qs << QStringList{u"holds a blank"_qs};
    // TEST.dat and the topic list test.dat differ only in case, and the import treats them as one
    // name.
    row("a code naming the topic list") << good << title << QString() << u"TEST"_qs
                                        << QStringList{u"code 'TEST' names a file that is in the folder already"_qs};
    // Score files live in the same folder and a user's name is matched regardless of case: 'тест'
    // meets the file of 'Тест'.
    row("a code naming a user's score file")
        << good << title << QString() << u"тест"_qs << QStringList{u"names the score file of the user 'Тест'"_qs};
    // Topics in this folder end at 0002, yet the code is refused because a file of that name is
    // lying there. Looking through the topic list alone would miss it.
    row("a code naming a word file of no topic")
        << good << title << QString() << u"0005"_qs
        << QStringList{u"code '0005' names a file that is in the folder already"_qs};
    row("a code that is no file name") << good << title << QString() << u"a/bc"_qs
                                       << QStringList{u"code 'a/bc' cannot name a word file"_qs};
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first one and the row would test a shorter list.
    row("UTF-16") << QByteArray("\xff\xfe:\x04.\x00.\x00", 8) << title << QString() << QString()
                  << QStringList{u"line 1: the file is UTF-16"_qs};
    row("a UTF-8 byte-order mark over Windows-1251")
        << QByteArray("\xef\xbb\xbf\xea..\xf0\xee\xe2\xe0,1,2\n") << title << QString() << QString()
        << QStringList{u"line 1: Windows-1251, but the file begins with UTF-8's byte-order mark"_qs};
    // The name of a fixture, not the content of a list: the ending ".txt" makes refused() look it
    // up in lists/. The refusal points at the first line that disagrees with the encoding found
    // earlier.
    row("two encodings in one file")
        << QByteArray("mixed.txt") << title << QString() << QString()
        << QStringList{u"line 2: Windows-1251, but line 1 is UTF-8; save the whole file in one encoding"_qs};
    // Refused before a word is checked: the copies would each be told otherwise.
    row("more words than the trainer takes")
        << QByteArray("к..рова,1,2\n").repeated(storage::MaxCount + 1) << title << QString() << QString()
        << QStringList{u"holds 32768 words; the trainer takes 32767 at most"_qs};
    // Lines that are empty or hold only blanks are skipped rather than refused, so what remains is
    // a list without a single word.
    row("no words") << QByteArray("\n \n") << title << QString() << QString() << QStringList{u"holds no words"_qs};
    row("every line's problem at once") << QByteArray(
        "к..рова,1\nл..сточка,1,1\nк..рова,1,2\nк..рова,1,2\nв..да,1,2,3\n..лка,6,1\nк..р\xc5\x8dва,1,2\n"
        "г..ра,1,2\nм..локо,1,1\n") << title
                                        << u"unstressed-root"_qs << QString()
                                        << QStringList{u"line 1: fewer than three fields"_qs,
                                                       u"line 2: the gap of 'ла\u0301сточка' is its stressed vowel"_qs,
                                                       u"line 4: 'к..рова' is already on line 3"_qs,
                                                       u"line 5: more than three fields"_qs,
                                                       u"line 6: 'елка' is 'ёлка'"_qs,
                                                       u"line 6: group 6 (Е, Э) is not the rule's (А, О; Е, И, Я)"_qs,
                                                       u"line 6: the gap of 'е\u0301лка'"_qs,
                                                       u"line 7: 'ō' (U+014D) has no Windows-1251 code"_qs,
                                                       u"line 9: wrong button: 'малоко' (button 1) is no word"_qs};
}

// The import goes into a subfolder, so that the list written beside it stays out of the snapshots.
// Whatever the reason for a refusal, the target must hold the same bytes afterwards.
void TstImport::refused()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, list);
    QFETCH(QString, title);
    QFETCH(QString, rule);
    QFETCH(QString, code);
    QFETCH(QStringList, refusals);

    WorkDir dir;
    QDir(dir.path()).mkdir(u"folder"_qs);
    const QString target = dir.path() + u"/folder"_qs;
    if (QTest::currentDataTag() != QByteArray("no test.dat")) {
        // The fixture is copied to ".", so the current directory is moved into the target for the
        // copy and back again right after it.
        QDir::setCurrent(target);
        CHECKED(WorkDir::copyFixtureFolder(u"checker/import/"_qs + folder, u"."_qs));
        QDir::setCurrent(dir.path());
    }
    QString listFile = QString::fromUtf8(list);
    if (!list.endsWith(".txt")) {
        listFile = dir.path() + u"/list.txt"_qs;
        CHECKED(WorkDir::write(listFile, list));
    }
    const QMap<QString, QByteArray> before = WorkDir::snapshot(target);

    const ImportResult result = import(target, listFile, title, rule, code);
    // Runs to the end of the longer list. value(i) gives an empty string past the end, so a
    // missing refusal or an extra one fails as well, and the message shows which text stood alone.
    for (int i = 0; i < std::max(result.refusals.size(), refusals.size()); ++i) {
        const QString got = result.refusals.value(i);
        const QString wanted = refusals.value(i);
        QVERIFY2(!got.isEmpty() && !wanted.isEmpty() && got.contains(wanted),
                 qPrintable(u"got: "_qs + got + u"\nwanted: "_qs + wanted));
    }
    QCOMPARE(WorkDir::snapshot(target), before);
}

// A content folder declares every topic's rule: the import must name one,
// from that folder's rules, and the declaration is added with the topic.
void TstImport::ownRules()
{
    WorkDir dir;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/own-rules"_qs, u"."_qs));
    // Kept to show that the refused imports below leave the declarations as they were, and that
    // the accepted one adds exactly one line to them.
    const QByteArray rules = WorkDir::read(u"rules.txt"_qs);

    ImportResult result = import(dir.path(), u"utf8-lf.txt"_qs, u"Тема"_qs);
    QCOMPARE(result.refusals.size(), 1);
    QVERIFY(result.refusals[0].contains(u"declares the rule of every topic: name this one's"_qs));
    // The shipped folder does have prefix-z-s, but a folder with rules of its own is judged by
    // those alone, and the refusal lists only them.
    result = import(dir.path(), u"utf8-lf.txt"_qs, u"Тема"_qs, u"prefix-z-s"_qs);
    QCOMPARE(result.refusals.size(), 1);
    QVERIFY(result.refusals[0].contains(u"there is no rule 'prefix-z-s'; the rules are «Тема»"_qs));
    // This folder's allow-list, which has no stress for столы, serves too:
    // espeak-ng guesses сто́лы, and Mueller's accents lack the form.
    const QString tables = dir.path() + u"/tables.txt"_qs;
    CHECKED(WorkDir::write(tables, u"к..рова,1,2\nст..лы,1,2\nтр..ва,1,1\n"_qs.toUtf8()));
    result = import(dir.path(), tables, u"Тема"_qs, u"unstressed-root"_qs);
    QCOMPARE(result.refusals.size(), 1);
    QVERIFY2(result.refusals[0].startsWith(u"line 2: the gap of 'сто\u0301лы' is its stressed vowel: the learner "
                                           u"hears it, there is nothing to check; "_qs),
             qPrintable(result.refusals[0]));
    // The entry that settles it, and where it goes.
    QVERIFY2(result.refusals[0].contains(u"add the line 'столы\u0301 # why' to %1/allow-list.txt"_qs.arg(dir.path())),
             qPrintable(result.refusals[0]));
    // Three refusals so far and not a byte written: neither the declaration nor the word file of
    // the next code, 0002.
    QCOMPARE(WorkDir::read(u"rules.txt"_qs), rules);
    QVERIFY(!WorkDir::exists(u"0002.dat"_qs));

    // Its topics are checked as a whole, so a list without a real choice stays out.
    const QString oneButton = dir.path() + u"/one-button.txt"_qs;
    // Button 2 (О) is the answer to both words, корова and вода. utf8-lf.txt, which is accepted
    // further down, has трава with button 1 and so offers a choice.
    CHECKED(WorkDir::write(oneButton, "к..рова,1,2\nв..да,1,2\n"));
    result = import(dir.path(), oneButton, u"Тема"_qs, u"unstressed-root"_qs);
    QCOMPARE(result.refusals,
             QStringList{u"no real choice: button 2 is right in every record, so pressing it alone "
                         u"scores full marks"_qs});
    QCOMPARE(WorkDir::read(u"rules.txt"_qs), rules);
    QVERIFY(!WorkDir::exists(u"0002.dat"_qs));

    // utf8-lf.txt holds г..ра, a homograph. This folder's own allow-list has to say which stress
    // is meant before the same list can pass.
    CHECKED(WorkDir::write(u"allow-list.txt"_qs, u"гора\u0301  # the mountain\n"_qs.toUtf8()));
    result = import(dir.path(), u"utf8-lf.txt"_qs, u"Тема"_qs, u"unstressed-root"_qs);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QCOMPARE(WorkDir::read(u"rules.txt"_qs), rules + "topic 0002 unstressed-root\n");
    // Two topics may bear the same title; the code is what keeps them apart.
    QCOMPARE(WorkDir::read(u"test.dat"_qs), cp1251(u"0001 Тема\r\n0002 Тема\r\n"_qs));

    // What the import wrote passes the checker as a whole.
    const Report report = checkFolder(dir.path(), *m_dictionary, *m_stress);
    // The first problem is taken only when there is one: the message can be built even when the
    // check passes, and the list is empty then.
    QVERIFY2(report.ok(), qPrintable(report.problems.isEmpty() ? QString() : problemLine(report.problems[0])));
}

// The list as the teacher writes it on the blackboard, saved by Notepad or
// in Windows-1251, and the same list numbered: one word file.
void TstImport::oneListThreeWays()
{
    // The right letter in brackets turns into group and button: in л..сной «е» is the first letter
    // of group 2 (Е, И, Я), hence 2,1.
    const QByteArray written = cp1251(u"к..рова,1,2\r\nг..ра,1,2\r\nтр..ва,1,1\r\nл..сной,2,1\r\n"_qs);
    // Every pass has a fresh folder, so each list gets the code 0003 and can be compared with the
    // same bytes.
    for (const QString &list : {u"brackets-bom-crlf.txt"_qs, u"brackets-cp1251.txt"_qs, u"numbered.txt"_qs}) {
        WorkDir dir;
        CHECKED(WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"."_qs));
        const ImportResult result = import(dir.path(), list, u"Тема"_qs, u"unstressed-root"_qs);
        QVERIFY2(result.ok(), qPrintable(list + u": "_qs + result.refusals.join(u'\n')));
        QCOMPARE(WorkDir::read(u"0003.dat"_qs), written);
        QCOMPARE(result.lines.size(), 4);
        QCOMPARE(result.lines[3].word, u"л..сной"_qs);
        QCOMPARE(result.lines[3].group, 2);
        QCOMPARE(result.lines[3].button, 1);
    }
}

// Bracket lines without a rule: the letters choose the group, or the teacher
// does; a dry run writes nothing; the rule may be named as the topic list names it.
void TstImport::bracketLines()
{
    WorkDir dir;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"."_qs));
    const QString list = dir.path() + u"/list.txt"_qs;
    // The letter in brackets is the right answer. «ъ» and «з» are each offered by a single group,
    // «о» by several, so only the first line leaves a question open.
    CHECKED(WorkDir::write(list, u"к(о)рова\nпод(ъ)езд\nра(з)бить\n"_qs.toUtf8()));
    const QMap<QString, QByteArray> before = WorkDir::snapshot(dir.path());

    // Filled by hand because the import() helper cannot pass groups or dryRun. The same request is
    // then reused, changing one field at a time.
    ImportRequest request;
    request.file = list;
    request.title = u"Тема"_qs;
    request.folder = dir.path();
    const QString shipped = importData(u"shipped"_qs);
    ImportResult result = importTopic(request, shipped, *m_dictionary, *m_stress);
    QCOMPARE(result.refusals.size(), 1);
    QVERIFY2(result.refusals[0].startsWith(u"line 1: «о» in 'к(о)рова' is offered by several groups"_qs),
             qPrintable(result.refusals[0]));
    QCOMPARE(result.lines.size(), 3);
    QCOMPARE(result.lines[0].groups, (QList<qint16>{1, 3, 10}));
    QCOMPARE(result.lines[1].group, 7);
    QCOMPARE(result.lines[2].group, 8);
    QCOMPARE(WorkDir::snapshot(dir.path()), before);

    request.groups.insert(1, 1);
    request.dryRun = true;
    result = importTopic(request, shipped, *m_dictionary, *m_stress);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QCOMPARE(result.lines[0].group, 1);
    QCOMPARE(result.lines[0].button, 2);
    QCOMPARE(result.lines[0].groups, (QList<qint16>{1, 3, 10})); // still hers to change
    QCOMPARE(WorkDir::snapshot(dir.path()), before);

    // The request that passed as a dry run is now carried out unchanged, and the code it gets is
    // 0003.
    request.dryRun = false;
    result = importTopic(request, shipped, *m_dictionary, *m_stress);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QCOMPARE(WorkDir::read(u"0003.dat"_qs), cp1251(u"к..рова,1,2\r\nпод..езд,7,2\r\nра..бить,8,1\r\n"_qs));

    // A rule by the title of its first topic; an unknown one is told apart from a refused list.
    WorkDir other;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/own-rules"_qs, u"."_qs));
    request.folder = other.path();
    // The choice made for the earlier list has to go. In the new one the rule decides: of the
    // groups 1, 3 and 10 that offer «о», unstressed-root has only group 1.
    request.groups.clear();
    // The title in the topic list is «Тема»; the small first letter shows that case does not
    // matter when a rule is named by it.
    request.rule = u"тема"_qs;
    CHECKED(WorkDir::write(list, u"к(о)рова\nтр(а)ва\n"_qs.toUtf8()));
    result = importTopic(request, shipped, *m_dictionary, *m_stress);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QCOMPARE(WorkDir::read(u"0002.dat"_qs), cp1251(u"к..рова,1,2\r\nтр..ва,1,1\r\n"_qs));
    QVERIFY(!result.unknownRule);
    // No topic and no rule bears this name. The flag lets a caller tell a mistyped rule from a
    // list with faults, without reading the text of the refusal.
    request.rule = u"Чередование"_qs;
    result = importTopic(request, shipped, *m_dictionary, *m_stress);
    QVERIFY(result.unknownRule);
}

void TstImport::classAllowList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("doubt");
    QTest::addColumn<QStringList>("entries"); // any one settles it

    QTest::newRow("espeak-ng stresses сто́лы, the class means столы́")
        << u"к..рова,1,2\nст..лы,1,2\n"_qs.toUtf8() << u"unstressed-root"_qs << int(Doubt::Stress)
        << QStringList{u"столы́"_qs};
    QTest::newRow("Mueller's accents give осе́нний: a plain fault, nothing to accept")
        << u"к..рова,1,2\nос..нний,2,1\n"_qs.toUtf8() << u"unstressed-root"_qs << int(Doubt::None) << QStringList();
    QTest::newRow("a word the dictionary lacks")
        << u"к..рова,1,2\nсм..йлик,1,1\n"_qs.toUtf8() << QString() << int(Doubt::Dictionary)
        << QStringList{u"смайлик"_qs};
    // Both letters of group 1 fit the gap: «о» gives сом and «а» gives сам. An allow-list vouches
    // for a word or its stress, and neither makes the other answer wrong.
    QTest::newRow("a second choice makes a word: no entry settles it")
        << u"к..рова,1,2\nс..м,1,2\n"_qs.toUtf8() << QString() << int(Doubt::None) << QStringList();
    // Group 8 is not among the rule's groups, 1 and 2, and the word itself is not in doubt.
    QTest::newRow("off the rule: no entry settles it")
        << u"к..рова,1,2\nра..бить,8,1\n"_qs.toUtf8() << u"unstressed-root"_qs << int(Doubt::None)
        << QStringList();
}

// A doubt that the class's own allow-list settles: refused first, then, with
// the entry the finding offers in the class folder, imported.
void TstImport::classAllowList()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, rule);
    QFETCH(int, doubt);
    QFETCH(QStringList, entries);

    WorkDir dir;
    // The list lies beside the class folder and not in it, so the folder holds just the fixture
    // and what the import and allowInClass write.
    QDir(dir.path()).mkdir(u"class"_qs);
    const QString target = dir.path() + u"/class"_qs;
    QDir::setCurrent(target);
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"."_qs));
    QDir::setCurrent(dir.path());
    CHECKED(WorkDir::write(u"list.txt"_qs, list));
    const QString listFile = dir.path() + u"/list.txt"_qs;

    ImportResult result = import(target, listFile, u"Тема"_qs, rule);
    QVERIFY(!result.findings.isEmpty());
    for (const Problem &finding : std::as_const(result.findings)) {
        QVERIFY2(finding.line == 2, qPrintable(finding.what));
        // The finding gives the word as the list writes it, with the gap: "ст..лы,1,2" on the
        // second line yields ст..лы. Splitting the bytes is sound, as a comma or line end never
        // occurs inside a UTF-8 letter.
        QCOMPARE(finding.word, QString::fromUtf8(list.split('\n')[1].split(',')[0]));
        QCOMPARE(int(finding.doubt), doubt);
        QCOMPARE(finding.entries, entries);
        QVERIFY(!finding.advice.isEmpty());
    }
    QVERIFY(!QFile::exists(target + u"/0003.dat"_qs));
    if (entries.isEmpty())
        return;
    // One finding means that a single entry is enough; with a second one the import below would
    // still be refused.
    QCOMPARE(result.findings.size(), 1);
    const Problem &finding = result.findings[0];
    // The refusal says where the entry would go, in the window and on the command line.
    QCOMPARE(finding.allowList, target + u"/allow-list.txt"_qs);
    QVERIFY2(result.refusals[0].contains(finding.advice), qPrintable(result.refusals[0]));
    QVERIFY2(result.refusals[0].contains(finding.allowList), qPrintable(result.refusals[0]));

    QString error;
    QVERIFY2(allowInClass(target, entries.first(), u"учитель"_qs, &error), qPrintable(error));
    // The whole file is compared: the class had no allow-list before, and the name of whoever
    // accepted the word is kept as the comment.
    QCOMPARE(WorkDir::read(target + u"/allow-list.txt"_qs), (entries.first() + u"  # учитель\n"_qs).toUtf8());
    // Nothing but the allow-list has changed since the refusal, so the entry alone is what lets
    // the same list through.
    result = import(target, listFile, u"Тема"_qs, rule);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QVERIFY(QFile::exists(target + u"/0003.dat"_qs));
}

// A program may check lists one after another with a fresh reader each time
// (the teacher's window does); espeak-ng once hung at the second start.
void TstImport::stressOpenedAgain()
{
    const Stress::Reading before = m_stress->read(u"корова"_qs);
    QString error;
    QVERIFY(!Stress::open(&error));
    // The old reader must be gone before the new one is opened. Without the reset, Stress::open
    // would run while the old one still lives, and fail as in the check above.
    m_stress.reset();
    m_stress = Stress::open(&error);
    QVERIFY2(m_stress, qPrintable(error));
    const Stress::Reading after = m_stress->read(u"корова"_qs);
    QVERIFY(after.fits);
    // A reader that starts but reads differently would change the verdict on later lists, so the
    // stressed vowels are compared with those found before the restart.
    QCOMPARE(after.vowels, before.vowels);
}

// An import killed after it wrote the word file and the rule, before the topic
// list: the next import takes the rule of the topic that never came back out.
void TstImport::cutImportRepaired()
{
    WorkDir dir;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/own-rules"_qs, u"."_qs));
    CHECKED(WorkDir::write(u"allow-list.txt"_qs, u"гора\u0301  # the mountain\n"_qs.toUtf8()));
    const QByteArray rules = WorkDir::read(u"rules.txt"_qs);
    // Puts the folder in the state of the cut import: a word file and a rule for 0002, and no such
    // line in test.dat.
    CHECKED(WorkDir::write(u"0002.dat"_qs, cp1251(u"к..рова,1,2\r\n"_qs)));
    CHECKED(WorkDir::write(u"rules.txt"_qs, rules + "topic 0002 unstressed-root\n"));
    // The checker has to object to this state; otherwise the clean report at the end would prove
    // nothing about the repair.
    QVERIFY(!checkFolder(dir.path(), *m_dictionary, *m_stress).ok());

    const ImportResult result = import(dir.path(), u"utf8-lf.txt"_qs, u"Тема"_qs, u"unstressed-root"_qs);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    // The code 0002 is passed over because 0002.dat is still in the folder, although no topic uses
    // it.
    QCOMPARE(result.code, u"0003"_qs);
    // The declaration of 0002 is gone and the one for 0003 stands in its place, with the rest of
    // the rules byte for byte as before.
    QCOMPARE(WorkDir::read(u"rules.txt"_qs), rules + "topic 0003 unstressed-root\n");
    const Report report = checkFolder(dir.path(), *m_dictionary, *m_stress);
    QVERIFY2(report.ok(), qPrintable(report.problems.isEmpty() ? QString() : problemLine(report.problems[0])));
}

void TstImport::folderNamedLikeTheNextCode()
{
    WorkDir dir;
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"."_qs));
    // A directory occupies the name just as a file does. A search that looked at files alone would
    // settle on 0003 and then be unable to write its word file.
    QVERIFY(QDir().mkdir(u"0003.dat"_qs));
    const ImportResult result = import(dir.path(), u"utf8-lf.txt"_qs, u"Тема"_qs);
    QVERIFY2(result.ok(), qPrintable(result.refusals.join(u'\n')));
    QCOMPARE(result.code, u"0004"_qs);
    QVERIFY(QFileInfo(u"0003.dat"_qs).isDir());
}

// The topic list's name is a link out of the folder: nothing is written
// there, and the word file written first is taken back.
void TstImport::neverWritesThroughALink()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir(u"folder"_qs) && QDir().mkdir(u"outside"_qs));
    QDir::setCurrent(u"folder"_qs);
    CHECKED(WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"."_qs));
    QDir::setCurrent(dir.path());
    QVERIFY(QFile::rename(u"folder/test.dat"_qs, u"outside/test.dat"_qs));
    // The link's target is an absolute path, so it resolves the same from whichever directory it
    // is opened.
    QVERIFY(QFile::link(dir.path() + u"/outside/test.dat"_qs, u"folder/test.dat"_qs));
    const QByteArray outside = WorkDir::read(u"outside/test.dat"_qs);
    const QMap<QString, QByteArray> before = WorkDir::snapshot(u"folder"_qs);

    const ImportResult result = import(dir.path() + u"/folder"_qs, u"utf8-lf.txt"_qs, u"Тема"_qs);
    QCOMPARE(result.refusals, QStringList{u"the topic list of "_qs + dir.path() + u"/folder cannot be read"_qs});
    QCOMPARE(WorkDir::read(u"outside/test.dat"_qs), outside);
    // A word file left behind by the refused import would show up here as an extra entry.
    QCOMPARE(WorkDir::snapshot(u"folder"_qs), before);
    // Saving by putting a new file in place of the old name would leave the outer file alone but
    // destroy the link, which the check on the bytes outside could not notice.
    QVERIFY(QFileInfo(u"folder/test.dat"_qs).isSymLink());
}

// A colleague's change of the class folder holds its lock: the entry waits for
// it, and is not written when it is not let go.
void TstImport::allowInClassWaitsForTheLock()
{
    WorkDir dir;
    // Shortens the wait for a lock to 200 ms, so the refusal comes quickly. The setting outlives
    // this test and is put back further down.
    storage::setLockTimes(std::chrono::milliseconds(200), storage::StaleLockTime);
    QString error;
    {
        // Plays the colleague: the lock is held until the end of this block, and the call after it
        // meets a free folder.
        const storage::FolderLock held(storage::FolderLock::fileIn(dir.path()));
        QVERIFY(held.isLocked());
        QVERIFY(!allowInClass(dir.path(), u"смайлик"_qs, u"учитель"_qs, &error));
        QVERIFY2(error.contains(u"nothing written"_qs), qPrintable(error));
        QVERIFY(!QFile::exists(u"allow-list.txt"_qs));
    }
    QVERIFY2(allowInClass(dir.path(), u"смайлик"_qs, u"учитель"_qs, &error), qPrintable(error));
    // Back to the usual waiting time for the tests that run after this one.
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    // Exactly one line: the attempt that was refused left nothing that the second one could have
    // added to.
    QCOMPARE(WorkDir::read(u"allow-list.txt"_qs), u"смайлик  # учитель\n"_qs.toUtf8());
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
QTEST_MAIN(TstImport)
#include "tst_import.moc"
