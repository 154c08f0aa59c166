// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "checker/dictionary.h"
#include "checker/linechecks.h"
#include "checker/recordrules.h"
#include "checker/rules.h"
#include "checker/stress.h"
#include "rules/face.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/topiclist.h"
#include "storage/wordfile.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace checker;

// Each fixture folder under tests/data/checker holds a topic list and its word
// files with one kind of fault; the good one holds a record of every kind that
// must pass.
class TstContentCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixture_data();
    void fixture();
    void rules_data();
    void rules();
    void emptyFolder();
    void missingDictionary();
    void program_data();
    void program();
    void shippedTopics();
    void classFolderOfShippedTopics();
    void titleRoom();

private:
    // The folder of test data comes from the environment, so the tests must be started with
    // BUKVOPLET_TEST_DATA set; unset, the path would begin at /checker.
    static QString fixturePath(const QString &name)
    {
        return qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u"/checker/"_qs + name;
    }
    // Opened once in initTestCase() and lent by reference to each checkFolder() call in this
    // class.
    std::unique_ptr<Dictionary> m_dictionary;
    std::unique_ptr<Stress> m_stress;
};

void TstContentCheck::initTestCase()
{
    // Both sources are opened here because the tests dereference the two pointers without a check.
    // If one fails to open, QtTest skips the remaining tests, and the message tells what was
    // wrong.
    QString error;
    m_dictionary = Dictionary::open(QString::fromUtf16(DefaultDictionary), &error);
    QVERIFY2(m_dictionary, qPrintable(error));
    m_stress = Stress::open(&error);
    QVERIFY2(m_stress, qPrintable(error));
}

void TstContentCheck::fixture_data()
{
    // Expected problems, in order, as "file:line|a piece of what is said".
    QTest::addColumn<QString>("folder");
    // The piece after the bar may be just a part of the message, so a row pins down the place and
    // the gist of a problem, not its full wording.
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<int>("passed");
    // This counts faulty lines and not problems: a line with two problems counts once, and lines
    // of the topic list and the allow-list count too.
    QTest::addColumn<int>("failed");

    QTest::newRow("good: ё, no sign, double с, hyphen and invented word allowed")
        << u"good"_qs << QStringList{} << 11 << 0;
    // The checker fills the gap with the other buttons as well. With button 1, ж..лтый gives
    // 'жолтый', while the Е of button 2 is tried as ё and gives 'жёлтый', so button 2 is named.
    QTest::newRow("wrong button, also for ё")
        << u"wrong-button"_qs
        << QStringList{u"0001.dat:2|wrong button: 'карова' (button 1) is no word, but 'корова' (button 2) is"_qs,
                       u"0001.dat:3|wrong button: 'жолтый' (button 1) is no word, but 'жёлтый' (button 2) is"_qs}
        << 2 << 2;
    // Here the recorded answer may itself be a word. The fault is that another button also makes
    // one, so a learner could press it with good reason; allowing the right word does not remove
    // that.
    QTest::newRow("ambiguous, even with the right word allowed")
        << u"ambiguous"_qs
        << QStringList{u"0001.dat:2|ambiguous: 'дома' (button 2) is a word, and so is 'дама' (button 1)"_qs,
                       u"0001.dat:3|ambiguous: 'сабака' (button 1) is a word, and so is 'собака' (button 2)"_qs}
        << 3 << 2;
    QTest::newRow("not a word") << u"not-a-word"_qs << QStringList{u"0001.dat:2|'бломба' is not in the dictionary"_qs}
                                << 2 << 1;
    QTest::newRow("hyphenated word not allowed")
        << u"hyphen-not-allowed"_qs << QStringList{u"0001.dat:2|'кое-как' is not in the dictionary"_qs} << 2 << 1;
    QTest::newRow("Latin look-alike letter")
        << u"latin-letter"_qs << QStringList{u"0001.dat:2|Latin letter 'p' in 'к..pова'"_qs} << 3 << 1;
    // The code point is part of the expected text because a blank, or a letter that looks like a
    // Russian one, cannot be told from the printed character alone.
    QTest::newRow("sign, blank, Ukrainian letter")
        << u"other-letter"_qs
        << QStringList{u"0001.dat:2|'!' (U+0021)"_qs, u"0001.dat:3|' ' (U+0020)"_qs, u"0001.dat:4|'і' (U+0456)"_qs} << 2
        << 3;
    QTest::newRow("bad group") << u"bad-group"_qs
                               << QStringList{u"0001.dat:2|group '12'"_qs, u"0001.dat:3|group '0'"_qs,
                                              u"0001.dat:4|group 'один'"_qs, u"0001.dat:5|group '1.5'"_qs}
                               << 2 << 4;
    QTest::newRow("bad button") << u"bad-button"_qs
                                << QStringList{u"0001.dat:2|button '4'"_qs, u"0001.dat:3|button '0'"_qs,
                                               u"0001.dat:4|button ''"_qs}
                                << 2 << 3;
    // Group 1 has two buttons, А and О. Number 3 is a valid button in general, so this gets a
    // message of its own, unlike button 4 or 0 in the row above.
    QTest::newRow("button 3 on a two-choice group")
        << u"third-button-disabled"_qs << QStringList{u"0001.dat:2|button 3 cannot be pressed in group 1"_qs} << 3 << 1;
    // Three dots hold two overlapping pairs of dots and are therefore reported as more than one
    // gap.
    QTest::newRow("no gap, two gaps, three dots")
        << u"gap"_qs
        << QStringList{u"0001.dat:2|no gap"_qs, u"0001.dat:3|more than one gap"_qs, u"0001.dat:4|more than one gap"_qs}
        << 2 << 3;
    QTest::newRow("too few and too many fields; quotes are fine")
        << u"fields"_qs
        << QStringList{u"0001.dat:2|fewer than three fields"_qs, u"0001.dat:3|more than three fields"_qs} << 3 << 2;
    QTest::newRow("duplicate, also in other case")
        << u"duplicate"_qs
        << QStringList{u"0001.dat:3|'в..да' is already on line 1"_qs, u"0001.dat:4|'В..да' is already on line 1"_qs}
        << 3 << 2;
    QTest::newRow("blank line inside and after the records")
        << u"blank-line"_qs << QStringList{u"0001.dat:2|blank line"_qs, u"0001.dat:4|blank line"_qs} << 3 << 2;
    // Byte 0x98 stands for no character in Windows-1251. Line ends are checked one by one, and a
    // last record without CR LF is faulty as well, which makes five faulty lines.
    QTest::newRow("bad bytes and line ends")
        << u"bad-bytes"_qs
        << QStringList{u"0001.dat:2|byte 0x98"_qs, u"0001.dat:3|byte 0x01"_qs, u"0001.dat:4|LF alone"_qs,
                       u"0001.dat:5|CR alone"_qs, u"0001.dat:6|does not end with CR LF"_qs}
        << 2 << 5;
    // A file in the wrong encoding is reported once, on its first line, instead of once for each
    // garbled record.
    QTest::newRow("word file in UTF-8") << u"utf8"_qs << QStringList{u"0001.dat:1|UTF-8, not Windows-1251"_qs} << 1
                                        << 1;
    // There is no file to point into, so the problem is placed on the line of the topic list that
    // asks for it.
    QTest::newRow("missing word file") << u"missing-word-file"_qs
                                       << QStringList{u"test.dat:2|word file 0002.dat is missing"_qs} << 2 << 1;
    QTest::newRow("topic list lines") << u"topic-list"_qs
                                      << QStringList{u"test.dat:2|blank line"_qs,
                                                     u"test.dat:3|shorter than a four-character code"_qs,
                                                     u"test.dat:4|code '0001' is already used on line 1"_qs,
                                                     u"test.dat:5|followed by a blank and the topic's title"_qs,
                                                     u"test.dat:5|code '0001' is already used on line 1"_qs,
                                                     u"test.dat:6|code 'a/bc' does not make a plain file name"_qs,
                                                     u"test.dat:7|code 'test' names a file that is not a word file"_qs,
                                                     u"test.dat:8|followed by a blank and the topic's title"_qs,
                                                     u"test.dat:8|word file 0002.dat is missing"_qs,
                                                     u"test.dat:9|title too long: the topic list cannot show '0003 "
                                                     u"Безударные гласные в корне, проверяемые ударением - 99б. - "
                                                     u"999с.' without scrolling"_qs,
                                                     u"test.dat:9|word file 0003.dat is missing"_qs}
                                      << 2 << 8;
    // An entry has to earn its place: a repeated one, one the dictionary already covers, one no
    // record uses and one without a reason are each a fault of the allow-list's own line.
    QTest::newRow("allow-list entries") << u"allow-list"_qs
                                        << QStringList{u"allow-list.txt:2|'бломба' is already on line 1"_qs,
                                                       u"allow-list.txt:3|'вода' is in the dictionary already"_qs,
                                                       u"allow-list.txt:4|'крокозябра' is used by no record"_qs,
                                                       u"allow-list.txt:5|'слово' has no reason"_qs}
                                        << 4 << 4;
}

void TstContentCheck::fixture()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, problems);
    QFETCH(int, passed);
    QFETCH(int, failed);
    // This fixture expects a title that is too wide, which depends on the font. The skip leaves
    // out this one row; the other rows still run.
    if (folder == u"topic-list"_qs && !design::hasDesignFace())
        QSKIP("titles are measured only in the design face");

    const Report report = checkFolder(fixturePath(folder), *m_dictionary, *m_stress);
    QStringList lines;
    for (const Problem &problem : report.problems)
        lines.append(problemLine(problem));
    // A different count ends the test here, so the loop below can index both lists with the same
    // i.
    QCOMPARE(lines.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i) {
        const QStringList expected = problems[i].split(u'|');
        QVERIFY2(lines[i].startsWith(expected[0] + u": "_qs) && lines[i].contains(expected[1]),
                 qPrintable(u"got: "_qs + lines[i] + u"\nwanted: "_qs + problems[i]));
    }
    QCOMPARE(report.passed, passed);
    QCOMPARE(report.failed, failed);
    QCOMPARE(report.ok(), problems.isEmpty());
}

// One topic, 0001, declared to drill the rule r of the rules.txt given (none
// when empty); each row's words are its records, its allow-list the one given.
void TstContentCheck::rules_data()
{
    // Where a row gives rules for its topic, the check for a real choice runs too. Unless that is
    // its subject, the row therefore mixes its buttons so that none is right for more than 80
    // percent; a change to the words must keep to this or one more problem appears.
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("allowList");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("problems"); // as in fixture()
    QTest::addColumn<int>("failed");

    // Groups 1, 2 and 10 are the ones whose buttons are vowels that may stand unstressed in these
    // rows. A record of another group would be reported for its group as well.
    const QString unstressed = u"rule r\n    groups 1 2 10\n    unstressed\ntopic 0001 r\n"_qs;
    // The ё in 'весёлый' carries the stress, so the gap before it must be unstressed. In ..город
    // button 3 of Е, А, О gives 'огород'.
    QTest::newRow("stress: unstressed gaps, also beside a stressed ё")
        << unstressed << QString()
        << QStringList{u"к..рова,1,2"_qs, u"з..мля,2,1"_qs, u"в..сёлый,2,1"_qs, u"..город,10,3"_qs} << QStringList{}
        << 0;
    // U+0301 is a combining acute and stands right after the vowel it marks, in the messages as in
    // the allow-list. Four records, four faults: in each the stress falls on the letter the
    // learner has to find.
    QTest::newRow("stress: the gap is the stressed vowel")
        << unstressed << QString()
        << QStringList{u"л..сточка,1,1"_qs, u"з..мний,2,2"_qs, u"ор..х,10,1"_qs, u"сн..г,2,1"_qs}
        << QStringList{u"0001.dat:1|'ла\u0301сточка' is its stressed vowel"_qs, u"0001.dat:2|'зи\u0301мний'"_qs,
                       u"0001.dat:3|'оре\u0301х'"_qs, u"0001.dat:4|'сне\u0301г'"_qs}
        << 4;
    // Mueller's accents know гора́, where espeak-ng reads го́ра, but not село.
    QTest::newRow("stress: a homograph in espeak-ng's other reading, one that Mueller's accents settle")
        << unstressed << QString() << QStringList{u"с..ло,2,1"_qs, u"г..ра,1,2"_qs}
        << QStringList{u"0001.dat:1|'се\u0301ло' is its stressed vowel: the learner hears it"_qs} << 1;
    // An allow-list entry with an acute states which reading is meant. With село́ and гора́ both
    // gaps are unstressed, so с..ло, reported in the row above, now passes.
    QTest::newRow("stress: the homograph settled by the allow-list")
        << unstressed << u"село\u0301  # the village\nгора\u0301  # the mountain\n"_qs
        << QStringList{u"с..ло,2,1"_qs, u"г..ра,1,2"_qs} << QStringList{} << 0;
    QTest::newRow("stress: allow-list entries that settle nothing")
        << unstressed
        << u"коро\u0301ва  # a cow\nго\u0301ра  # a mountain\nгор\u0301а  # misplaced\nго\u0301ра\u0301  # two\n"
           u"село\u0301  # asked by no record\n"_qs
        << QStringList{u"к..рова,1,2"_qs, u"г..ра,1,2"_qs, u"тр..ва,1,1"_qs}
        << QStringList{u"allow-list.txt:1|the stress of 'коро\u0301ва' is read so already"_qs,
                       u"allow-list.txt:2|the stress of 'го\u0301ра' is read so already"_qs,
                       u"allow-list.txt:3|one acute (U+0301), right after the stressed vowel"_qs,
                       u"allow-list.txt:4|one acute"_qs, u"allow-list.txt:5|stress of 'село' is asked by no record"_qs}
        << 5;
    // The opposite demand: the gap must be the stressed vowel. 'жёлтый' passes through its ё,
    // 'шокола́д' has its stress later, and a consonant in the gap is a fault of its own kind
    // because it cannot carry a stress.
    QTest::newRow("stress: a stressed-vowel rule")
        << u"rule r\n    stressed\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"ж..лтый,3,2"_qs, u"ш..колад,3,1"_qs, u"ра..бить,8,1"_qs}
        << QStringList{u"0001.dat:2|'шокола\u0301д' is not its stressed vowel"_qs,
                       u"0001.dat:3|the gap of 'разбить' holds 'з', not a vowel"_qs}
        << 2;

    // The Е of group 3 may stand for ё, so ж..лтый passes. The same letter from group 6 or 2 means
    // е, and there 'елка' and 'небо' are reported; 'если' has no partner with ё. The row has no
    // rules file, so this check does not depend on one.
    QTest::newRow("ё: an е in the gap that is an ё-word's ё, with rules or without")
        << QString() << QString() << QStringList{u"..лка,6,1"_qs, u"..сли,6,1"_qs, u"ж..лтый,3,2"_qs, u"н..бо,2,1"_qs}
        << QStringList{u"0001.dat:1|'елка' is 'ёлка', a word of its own: the gap is ё"_qs,
                       u"0001.dat:4|'небо' is 'нёбо'"_qs}
        << 2;
    // An entry that starts with '!' says that е is really meant, which clears н..бо. Such an entry
    // is checked like the others: 'ель' is filled by no record, and 'вода' has no е the mark could
    // apply to.
    QTest::newRow("ё: an е meant as е, on the allow-list")
        << QString() << u"! небо  # the sky; нёбо is the palate\n! ель  # no record makes ёль\n! вода  # no е\n"_qs
        << QStringList{u"н..бо,2,1"_qs, u"..сли,6,1"_qs}
        << QStringList{u"allow-list.txt:2|'! ель': no record fills its е"_qs, u"allow-list.txt:3|'вода' holds no е"_qs}
        << 2;

    const QString prefixes = u"rule r\n    groups 8 11\n    prefixes без бес раз рас с не\ntopic 0001 r\n"_qs;
    // The letters up to and including the gap must end in a listed prefix. Of a doubled с the
    // first closes the prefix and the second opens the root: ра..каз gives рас + сказ, and ..адина
    // gives с + садина. In 'небезопасный' one listed prefix follows another, не and then без.
    QTest::newRow("prefix: the gap ends a prefix, also of a doubled с")
        << prefixes << QString() << QStringList{u"ра..бить,8,1"_qs, u"бе..шумный,8,2"_qs,    u"ра..каз,11,1"_qs,
                                                u"..адина,11,1"_qs, u"небе..опасный,8,1"_qs, u"ра..чёт,11,2"_qs}
        << QStringList{} << 0;
    // 'резка' has the right shape, but its з belongs to the root рез, and in 'касса' both с do.
    // The third word is in order and keeps button 1 from being right in every record.
    QTest::newRow("prefix: letters that are no prefix")
        << prefixes << QString() << QStringList{u"ре..ка,8,1"_qs, u"ка..а,11,1"_qs, u"бе..шумный,8,2"_qs}
        << QStringList{u"0001.dat:1|'рез' in 'резка' is none of the prefixes без, бес, раз, рас, с, не"_qs,
                       u"0001.dat:2|'кас' in 'касса' is none"_qs}
        << 2;
    // Unlike 'prefixes', 'follows' looks at the letters before the gap without the gap itself:
    // пред, роз and ц are compared, and ц is not in the list.
    QTest::newRow("prefix: the gap opens the root after a prefix")
        << u"rule r\n    follows пред роз с\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"пред..стория,5,2"_qs, u"роз..ск,5,2"_qs, u"ц..ркуль,5,1"_qs}
        << QStringList{u"0001.dat:3|'ц' before the gap in 'ц..ркуль' is none of the prefixes пред, роз, с"_qs} << 1;

    // 'before' lists the letters allowed just before the gap and 'after' those just after it. Each
    // property is judged separately, so под..езд breaks three at once. Nine problems on four
    // records still make 4 failed. 'загорать' does hold гор around its gap and is not reported for
    // its root.
    QTest::newRow("letters around the gap, roots, groups")
        << u"rule r\n    groups 1 7\n    before ч ж\n    after к н\n    roots зар зор гар гор\ntopic 0001 r\n"_qs
        << QString() << QStringList{u"ноч..ной,7,3"_qs, u"заг..рать,1,2"_qs, u"под..езд,7,2"_qs, u"д..ска,1,2"_qs}
        << QStringList{u"0001.dat:1|'ночной' holds none of the roots зар, зор, гар, гор around the gap"_qs,
                       u"0001.dat:2|the gap in 'заг..рать' follows 'г', not ч, ж"_qs,
                       u"0001.dat:2|the gap in 'заг..рать' comes before 'р', not к, н"_qs,
                       u"0001.dat:3|the gap in 'под..езд' follows 'д'"_qs,
                       u"0001.dat:3|the gap in 'под..езд' comes before 'е'"_qs,
                       u"0001.dat:3|'подъезд' holds none of the roots"_qs,
                       u"0001.dat:4|follows 'д'"_qs,
                       u"0001.dat:4|comes before 'с'"_qs,
                       u"0001.dat:4|'доска' holds none"_qs}
        << 4;
    // The '-' in the list stands for no letters at all, which lets справ.. end at its gap. Four of
    // these five records have button 1 right, exactly 80 percent, so no problem about the choice
    // joins the list.
    QTest::newRow("endings: the letters after the gap, none for an adverb's last letter")
        << u"rule r\n    endings шь м -\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"пиш..шь,2,1"_qs, u"вид..м,2,2"_qs, u"справ..,1,1"_qs, u"дума..те,2,1"_qs, u"м..ма,1,1"_qs}
        << QStringList{u"0001.dat:4|'те' after the gap in 'дума..те' is none of the endings шь, м, -"_qs,
                       u"0001.dat:5|'ма' after the gap"_qs}
        << 2;
    // Without '-' in the list a word that stops at the gap breaks the rule. It gets its own
    // wording, as there are no letters to quote.
    QTest::newRow("endings: a gap at the end where the rule wants an ending")
        << u"rule r\n    endings шь\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"справ..,1,1"_qs, u"реш..шь,2,2"_qs}
        << QStringList{u"0001.dat:1|'справ..' ends at the gap, which none of the endings шь does"_qs} << 1;
    // One bad value puts the whole property out of use: 'да' and 'ва' are not reported although
    // neither is шь. That leaves the single problem in rules.txt.
    QTest::newRow("rules.txt: an ending neither letters nor '-'")
        << u"rule r\n    endings шь ш-\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"в..да,1,2"_qs, u"тр..ва,1,1"_qs}
        << QStringList{u"rules.txt:2|'ш-' of 'endings' is not a string of Russian letters or '-'"_qs} << 1;
    // The message spells out the letters of both groups, so that a reader of the report need not
    // know the groups by number.
    QTest::newRow("group outside the rule's")
        << u"rule r\n    groups 1\ntopic 0001 r\n"_qs << QString() << QStringList{u"з..мля,2,1"_qs, u"в..да,1,2"_qs}
        << QStringList{u"0001.dat:1|group 2 (Е, И, Я) is not the rule's (А, О)"_qs} << 1;

    // Pressing one button for every word must not pass: two buttons at least,
    // and none right for more than ChoiceShareLimit percent of the records.
    const QString anyRecord = u"rule r\ntopic 0001 r\n"_qs;
    // Button 2 is right in the first four and button 1 in the last. The rows below take the first
    // four for no choice at all, or the full list for exactly 80 percent.
    const QStringList fourFifths{u"в..да,1,2"_qs, u"к..рова,1,2"_qs, u"с..ва,1,2"_qs, u"г..лова,1,2"_qs,
                                 u"тр..ва,1,1"_qs};
    QTest::newRow("choice: one button right for all") << anyRecord << QString() << fourFifths.mid(0, 4)
                                                      << QStringList{u"0001.dat:0|no real choice: button 2 is right "
                                                                     u"in every record"_qs}
                                                      << 0;
    QTest::newRow("choice: a folder without rules, as a learner's, is not judged")
        << QString() << QString() << fourFifths.mid(0, 4) << QStringList{} << 0;
    QTest::newRow("choice: a single record") << anyRecord << QString() << QStringList{u"тр..ва,1,1"_qs}
                                             << QStringList{u"0001.dat:0|button 1 is right in every record"_qs} << 0;
    // The limit itself still passes: 4 of 5 is 80 percent, and a fault begins above that. The next
    // row has 5 of 6, about 83 percent, and is reported.
    QTest::newRow("choice: four fifths on one button is still a choice")
        << anyRecord << QString() << fourFifths << QStringList{} << 0;
    QTest::newRow("choice: more than four fifths")
        << anyRecord << QString() << fourFifths.mid(0, 4) + QStringList{u"д..рога,1,2"_qs, u"тр..ва,1,1"_qs}
        << QStringList{u"0001.dat:0|no real choice: button 2 is right in 5 of 6 records, more than 80%"_qs} << 0;
    // Button 1 means Е in group 2 and И in group 5, yet it is the same place on the screen. Added
    // up over the groups it is right in 5 of 6 records.
    QTest::newRow("choice: buttons count by place, whatever the group's letters")
        << anyRecord << QString() << QStringList{u"в..да,1,2"_qs,  u"з..мля,2,1"_qs, u"л..сной,2,1"_qs,
                                                 u"ц..фра,5,1"_qs, u"ц..рк,5,1"_qs,  u"ст..на,2,1"_qs}
        << QStringList{u"0001.dat:0|button 1 is right in 5 of 6 records"_qs} << 0;
    // Button 3 is right in 3 of 4 records, 75 percent, which stays under the limit.
    QTest::newRow("choice: the third button counts as any other")
        << anyRecord << QString()
        << QStringList{u"доч..ка,7,3"_qs, u"ноч..ной,7,3"_qs, u"мощ..ный,7,3"_qs, u"пал..то,7,1"_qs} << QStringList{}
        << 0;
    // Two of the three records have no usable button and fail on their own lines. Only the first
    // is left to be judged, so button 2 is right in every record that counts.
    QTest::newRow("choice: records whose button cannot be read are left out")
        << anyRecord << QString() << QStringList{u"в..да,1,2"_qs, u"тр..ва,1,x"_qs, u"к..рова,1,9"_qs}
        << QStringList{u"0001.dat:0|button 2 is right in every record"_qs, u"0001.dat:2|button 'x'"_qs,
                       u"0001.dat:3|button '9'"_qs}
        << 2;

    // The rule wants an unstressed gap but keeps 'сестрица', with its stressed и, as a contrast
    // word. 'водица' is stressed in the same place and is not listed, so it is reported.
    const QString suffix
        = u"rule r\n    groups 2\n    unstressed\n    contrast сестрица\n    endings ц ца\ntopic 0001 r\n"_qs;
    QTest::newRow("stressed suffix vowel: reported, but for the contrast word")
        << suffix << QString()
        << QStringList{u"брат..ц,2,1"_qs, u"сестр..ца,2,2"_qs, u"вод..ца,2,2"_qs, u"ул..ца,2,2"_qs}
        << QStringList{u"0001.dat:3|'води\u0301ца' is its stressed vowel: the learner hears it"_qs} << 1;
    // A contrast word is an exception for a record, so one that no record makes is reported on the
    // line where the rule is declared.
    QTest::newRow("stressed suffix vowel: a contrast word no record makes")
        << u"rule r\n    groups 2\n    unstressed\n    contrast сестрица\n    endings ц ца\ntopic 0001 r\n"_qs
        << QString() << QStringList{u"брат..ц,2,1"_qs, u"ул..ца,2,2"_qs}
        << QStringList{u"rules.txt:1|contrast word 'сестрица' of rule 'r' is made by no record of its topics"_qs} << 1;
    QTest::newRow("stressed suffix vowel: contrast beside no unstressed, too many contrast words")
        << u"rule r\n    groups 2\n    contrast брат сестрица водица пшеница\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"брат..ц,2,1"_qs, u"ул..ца,2,2"_qs}
        << QStringList{u"rules.txt:1|rule 'r' has 'contrast' but is not 'unstressed'"_qs,
                       u"rules.txt:1|rule 'r' keeps 4 stressed words as contrast, more than 3"_qs}
        << 1;
    // The letter before the gap is а four times, with button 1 right, and н or д three times each,
    // with button 2 right. The buttons are shared 4 to 6, so the check for a real choice finds
    // nothing here.
    const QStringList participles{u"чита..мый,2,1"_qs, u"игра..мый,2,1"_qs, u"уважа..мый,2,1"_qs, u"броса..мый,2,1"_qs,
                                  u"хран..мый,2,2"_qs, u"гон..мый,2,2"_qs,  u"цен..мый,2,2"_qs,   u"вид..мый,2,2"_qs,
                                  u"суд..мый,2,2"_qs,  u"род..мый,2,2"_qs};
    // A learner could answer all ten records by looking at one letter, without knowing the rule: а
    // goes with е, н and д go with и. That is 100 percent, above the limit of 90.
    QTest::newRow("letter before the gap: vowel gives е, consonant и")
        << u"rule r\n    groups 2\ntopic 0001 r\n"_qs << QString() << participles
        << QStringList{u"0001.dat:0|no real decision: the letter just before the gap gives the answer of 10 of 10 "
                       u"records, more than 90%"_qs}
        << 0;
    // The letters а, н and л come twice, each with one answer, while д and б come once and prove
    // nothing. That gives away 6 of 8 records, 75 percent, which is within the limit.
    QTest::newRow("letter before the gap: a letter met once and a tie give nothing away")
        << u"rule r\n    groups 2\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"чита..мый,2,1"_qs,   u"игра..мый,2,1"_qs, u"вид..мый,2,2"_qs,    u"хран..мый,2,2"_qs,
                       u"колебл..мый,2,1"_qs, u"гон..мый,2,2"_qs,  u"приемл..мый,2,1"_qs, u"люб..мый,2,2"_qs}
        << QStringList{} << 0;
    // The same words as two rows above: by-letter-before declares that this letter is what the
    // rule teaches, so the problem is not raised.
    QTest::newRow("letter before the gap: no fault where the rule goes by it")
        << u"rule r\n    groups 2\n    by-letter-before\ntopic 0001 r\n"_qs << QString() << participles << QStringList{}
        << 0;
    // Button 2 is right in five records, and in three of them the wrong fill makes сс beside a
    // consonant, as in 'морсской': 60 percent, above the limit of 50. Where button 1 is right, ы
    // after a vowel rules out the wrong fill in вы..грать and до..грать, 2 of 4 records. That is
    // exactly 50 percent and is not reported.
    QTest::newRow("unsayable wrong fills: ы after a vowel, сс after a consonant")
        << u"rule r\n    groups 5 9\ntopic 0001 r\n"_qs << QString()
        << QStringList{u"вы..грать,5,1"_qs,  u"до..грать,5,1"_qs,  u"с..грать,5,2"_qs,
                       u"раз..грать,5,2"_qs, u"ру..кий,9,1"_qs,    u"мор..кой,9,2"_qs,
                       u"япон..кий,9,2"_qs,  u"матро..кий,9,1"_qs, u"гор..кий,9,2"_qs}
        << QStringList{u"0001.dat:0|no real decision: where button 2 is right, in 3 of 5 records every wrong choice "
                       u"makes letters no "
                       u"Russian word has (such as 'морсской'), more than 50%"_qs}
        << 0;
    QTest::newRow("rules.txt: its own lines")
        << u"# comment\n    groups 1\nrule Bad_Name\nrule r\n    groups 1 12\n    before жж\n    unstressed now\n"
           u"    sound\n    unstressed\n    stressed\n    unstressed\nrule r\nrule unused\nrules r\n"
           u"topic 0001 r\ntopic 0001 r\ntopic 01 r\ntopic 0002 r\ntopic 0003 none\nrule\n"_qs
        << QString() << QStringList{u"в..да,1,2"_qs}
        << QStringList{u"0001.dat:0|no real choice"_qs,
                       u"rules.txt:2|property 'groups' stands under no rule"_qs,
                       u"rules.txt:3|rule name 'Bad_Name' is not lower-case Latin"_qs,
                       u"rules.txt:5|group '12' is not a number from 1 to 11"_qs,
                       u"rules.txt:6|'жж' of 'before' is not one Russian letter"_qs,
                       u"rules.txt:7|'unstressed' takes no values"_qs,
                       u"rules.txt:8|'sound' is none of groups"_qs,
                       u"rules.txt:10|cannot be 'stressed' and 'unstressed' at once"_qs,
                       u"rules.txt:11|rule 'r' has 'unstressed' already"_qs,
                       u"rules.txt:12|rule 'r' is already declared on line 4"_qs,
                       u"rules.txt:13|rule 'unused' is used by no topic"_qs,
                       u"rules.txt:14|'rules r' is neither 'rule NAME' nor 'topic CODE NAME'"_qs,
                       u"rules.txt:16|topic '0001' is already declared on line 15"_qs,
                       u"rules.txt:17|topic code '01' is not four characters"_qs,
                       u"rules.txt:18|topic '0002' is no line of test.dat"_qs,
                       u"rules.txt:19|topic '0003' names rule 'none', which is not declared"_qs,
                       u"rules.txt:19|topic '0003' is no line of test.dat"_qs,
                       u"rules.txt:20|a rule line is 'rule NAME'"_qs}
        << 16;
    // Once there is a rules.txt, each topic needs a declaration. The words are still checked for
    // what holds without a rule, here the ё of 'ёлка'. The three faulty lines are in three
    // different files.
    QTest::newRow("rules.txt: a topic with no rule, its words checked all the same")
        << u"rule r\n    groups 1\n"_qs << QString() << QStringList{u"в..да,1,2"_qs, u"..лка,6,1"_qs}
        << QStringList{u"test.dat:1|topic '0001' declares no rule in rules.txt"_qs, u"0001.dat:2|'елка' is 'ёлка'"_qs,
                       u"rules.txt:1|rule 'r' is used by no topic"_qs}
        << 3;
}

void TstContentCheck::rules()
{
    QFETCH(QString, rules);
    QFETCH(QString, allowList);
    QFETCH(QStringList, words);
    QFETCH(QStringList, problems);
    QFETCH(int, failed);

    // The folder must exist before the writes below, which are static and take a bare file name.
    WorkDir dir;
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, words.join(u"\r\n"_qs) + u"\r\n"_qs));
    // An empty column means no file at all. That is a case of its own, because without rules.txt
    // the topic needs no declaration and its choice of buttons is not judged. Both of the
    // checker's own files are UTF-8 with LF line ends, which would be faults in a word file.
    if (!rules.isEmpty()) {
        CHECKED(WorkDir::write(u"rules.txt"_qs, rules.toUtf8()));
    }
    if (!allowList.isEmpty()) {
        CHECKED(WorkDir::write(u"allow-list.txt"_qs, allowList.toUtf8()));
    }

    const Report report = checkFolder(dir.path(), *m_dictionary, *m_stress);
    QStringList lines;
    for (const Problem &problem : report.problems)
        lines.append(problemLine(problem));
    // The loop runs to the longer of the two lists, so that a missing or a surplus problem is
    // shown with its text and not just as a wrong count.
    for (int i = 0; i < std::max(problems.size(), lines.size()); ++i) {
        const QString got = i < lines.size() ? lines[i] : QString();
        // Past the end of the expected problems a bare "|" splits into two empty strings.
        // expected[1] can then be read, and the empty expected[0] makes the check fail.
        const QStringList expected = (i < problems.size() ? problems[i] : u"|"_qs).split(u'|');
        QVERIFY2(!got.isEmpty() && !expected[0].isEmpty() && got.startsWith(expected[0] + u": "_qs)
                     && got.contains(expected[1]),
                 qPrintable(u"got: "_qs + got + u"\nwanted: "_qs + problems.value(i)));
    }
    QCOMPARE(report.failed, failed);
}

void TstContentCheck::emptyFolder()
{
    QTemporaryDir dir;
    const Report report = checkFolder(dir.path(), *m_dictionary, *m_stress);
    QCOMPARE(report.problems.size(), 1);
    QCOMPARE(problemLine(report.problems[0]), u"test.dat:0: no topic list"_qs);
    QVERIFY(!report.ok());
}

void TstContentCheck::missingDictionary()
{
    QString error;
    QVERIFY(!Dictionary::open(u"/nonexistent/ru_RU"_qs, &error));
    // The dictionary is named by its path without an extension, and the error has to name the file
    // that was looked for, here the .aff.
    QVERIFY(error.contains(u"/nonexistent/ru_RU.aff"_qs));
}

void TstContentCheck::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 0 means no problems, 1 means problems found or an import refused, and 2 means the command
    // line or the folder named on it could not be used.
    QTest::addColumn<int>("exitCode");
    // The complete list of lines on standard output, unlike the next column, which holds just a
    // beginning.
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("errors"); // how standard error begins; empty: nothing there

    const QString usage = u"usage: bukvoplet-checkcontent FOLDER\n"_qs;
    QTest::newRow("clean") << QStringList{fixturePath(u"good"_qs)} << 0 << QStringList{u"11 passed, 0 failed"_qs}
                           << QString();
    QTest::newRow("problems") << QStringList{fixturePath(u"missing-word-file"_qs)} << 1
                              << QStringList{u"test.dat:2: word file 0002.dat is missing"_qs, u"2 passed, 1 failed"_qs}
                              << QString();
    QTest::newRow("no folder") << QStringList{} << 2 << QStringList{} << usage;
    QTest::newRow("folder not there") << QStringList{u"/nonexistent"_qs} << 2 << QStringList{}
                                      << u"bukvoplet-checkcontent: no folder /nonexistent\n"_qs;
    const QString list = fixturePath(u"import/lists/utf8-lf.txt"_qs);
    const QString noTopics = fixturePath(u"import/shipped"_qs);
    QTest::newRow("import with no title") << QStringList{u"--import"_qs, list, noTopics} << 2 << QStringList{} << usage;
    // --title has a meaning for an import alone, so giving it for a plain check is an error of
    // usage and is not ignored.
    QTest::newRow("import options, no import")
        << QStringList{u"--title"_qs, u"Тема"_qs, noTopics} << 2 << QStringList{} << usage;
    QTest::newRow("an option with no value")
        << QStringList{u"--import"_qs} << 2 << QStringList{}
        << u"bukvoplet-checkcontent: option --import needs a value after it\n"_qs + usage;
    QTest::newRow("an unknown option")
        << QStringList{u"--force"_qs, noTopics} << 2 << QStringList{}
        << u"bukvoplet-checkcontent: unknown option '--force'; the options are --import, --title, --rule, --code, "
           u"--help and --version\n"_qs
            + usage;
    // The refusal lists the rules that the given folder offers, which is why this row needs a
    // folder with its own rules.
    QTest::newRow("an unknown rule")
        << QStringList{u"--import"_qs,
                       list,
                       u"--title"_qs,
                       u"Тема"_qs,
                       u"--rule"_qs,
                       u"Чередование"_qs,
                       fixturePath(u"import/own-rules"_qs)}
        << 2 << QStringList{}
        << u"bukvoplet-checkcontent: there is no rule 'Чередование'; the rules are «Тема»\n"_qs + usage;
    // The command line is complete here and the folder is what cannot take the import, so the code
    // is 1 and no usage text is expected.
    QTest::newRow("import refused") << QStringList{u"--import"_qs, list, u"--title"_qs, u"Тема"_qs, noTopics} << 1
                                    << QStringList{}
                                    << u"bukvoplet-checkcontent: "_qs + noTopics
            + u" has no topic list: import into the trainer's folder\n"_qs;
    // ESC followed by [2J would clear the screen. The message names the character as U+001B and
    // prints U+FFFD in its place, so the terminal shows the rest as plain text.
    QTest::newRow("a control character in a refusal does not reach the terminal")
        << QStringList{u"--import"_qs, fixturePath(u"import/lists/escape.txt"_qs), u"--title"_qs, u"Тема"_qs,
                       fixturePath(u"import/folder"_qs)}
        << 1 << QStringList{} << u"bukvoplet-checkcontent: line 1: character U+001B in 'к..р\uFFFD[2Jова'"_qs;
    // After "--" the next argument is taken as the folder, and the check runs as it does without
    // it.
    QTest::newRow("a folder after --") << QStringList{u"--"_qs, fixturePath(u"good"_qs)} << 0
                                       << QStringList{u"11 passed, 0 failed"_qs} << QString();
}

void TstContentCheck::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QFETCH(QString, errors);

    QProcess process;
    process.start(QString::fromUtf8(CHECKCONTENT_PROGRAM), arguments);
    // This is false as well when the program could not be started or takes longer than Qt's
    // default of 30 seconds.
    QVERIFY(process.waitForFinished());
    // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The output ends in a line feed, and splitting would leave an empty last entry.
    QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts), output);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Any text starts with an empty string, so a row that expects silence needs its own test for
    // an empty standard error.
    QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.startsWith(errors), qPrintable(err));
}

// A topic's position is its record in every score file, so the shipped lines
// keep their order for good: topic n trains letter group n, with 40 words at least.
void TstContentCheck::shippedTopics()
{
    const QString previous = QDir::currentPath();
    // The storage functions below take no folder and read from the current directory. A failed
    // QVERIFY returns from the method at once, so the guard is what puts the old directory back
    // for the tests that follow.
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QVERIFY(QDir::setCurrent(QString::fromUtf8(SHIPPED_CONTENT)));
    // Without its declarations the checker would check the dictionary alone.
    QVERIFY(QFileInfo::exists(QString::fromUtf16(storage::RulesFileName)));
    const storage::TopicList topics = storage::readTopicList();
    QCOMPARE(topics.status, storage::FileStatus::Ok);
    QVERIFY(topics.lines.size() >= 11);
    QCOMPARE(topics.lines[0], u"0001 Безударные а/о в корне"_qs);
    for (int group = 1; group <= 11; ++group) {
        const QString line = topics.lines[group - 1];
        // Four digits filled with zeros: group 1 gives "0001" and group 11 gives "0011".
        QCOMPARE(line.left(4), u"%1"_qs.arg(group, 4, 10, QChar(u'0')));
        const storage::WordFile words = storage::readWordFile(storage::wordFileName(line));
        QCOMPARE(words.status, storage::FileStatus::Ok);
        QVERIFY2(words.records.size() >= 40, qPrintable(line));
        // A group field that is not a number yields an empty optional and fails here too, as does
        // one record of another group.
        for (const storage::WordRecord &record : words.records)
            QCOMPARE(storage::wordNumber(record.group), std::optional<qint16>(group));
    }
}

// A class folder holds the shipped topic list and word files, without the
// checker's own files: the shipped allow-list speaks for their words there too.
void TstContentCheck::classFolderOfShippedTopics()
{
    WorkDir dir;
    const QDir shipped(QString::fromUtf8(SHIPPED_CONTENT));
    // The topic list test.dat is among these files, while rules.txt and allow-list.txt do not
    // match the pattern and stay behind.
    for (const QString &name : shipped.entryList({u"*.dat"_qs}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), dir.path() + u'/' + name));
    // First without the shipped folder as fourth argument: some shipped words need its allow-list,
    // and this shows that the success below comes from that argument.
    QVERIFY(!checkFolder(dir.path(), *m_dictionary, *m_stress).ok());
    const Report report = checkFolder(dir.path(), *m_dictionary, *m_stress, shipped.path());
    // The message may be put together even when the check passes, so the first problem is read
    // only if there is one.
    QVERIFY2(report.ok(), qPrintable(report.problems.isEmpty() ? QString() : problemLine(report.problems[0])));

    // The class's own entries are still checked as the class's.
    CHECKED(
        WorkDir::write(u"allow-list.txt"_qs, u"сестрицын  # already shipped\nютубер  # used by no word\n"_qs.toUtf8()));
    const Report own = checkFolder(dir.path(), *m_dictionary, *m_stress, shipped.path());
    QCOMPARE(own.problems.size(), 1);
    QCOMPARE(problemLine(own.problems[0]), u"allow-list.txt:2: 'ютубер' is used by no record"_qs);
}

// The room a title has left is what the topic list's own measure says:
// filled to it the title fits, one letter more and it does not.
void TstContentCheck::titleRoom()
{
    if (!design::hasDesignFace())
        QSKIP("the topic list is measured in the embedded face");
    const QString line = u"0043 Осень"_qs;
    // The prefix is needed because the plain name would find this test method.
    const int room = checker::titleRoom(line);
    // With no room left, the filled line below would equal the short one and prove nothing.
    QVERIFY(room > 0);
    const QString full = line + QString(room, u'о');
    // Room is counted in letters о: as many as were said to fit bring it to exactly 0.
    QCOMPARE(checker::titleRoom(full), 0);
    QVERIFY(topicListOverflow(full).isEmpty());
    // Below zero the value tells by how many letters the title is too long, so one more о gives
    // -1.
    QCOMPARE(checker::titleRoom(full + u'о'), -1);
    QVERIFY(!topicListOverflow(full + u'о').isEmpty());
    // A title well over the limit must give less than -1; the negative value is a count and not a
    // mere sign that it does not fit.
    QVERIFY(checker::titleRoom(u"0003 Безударные гласные в корне, проверяемые ударением"_qs) < -1);
}

// Measuring titles in a font needs a GUI application, which this macro creates.
QTEST_MAIN(TstContentCheck)
#include "tst_contentcheck.moc"
