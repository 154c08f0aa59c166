// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"

#include "checker/brackets.h"
#include "checker/decision.h"
#include "checker/rules.h"
#include "checker/stress.h"

#include "rules/face.h"
#include "rules/lettergroups.h"
#include "rules/topicentry.h"
#include "storage/datafiles.h"
#include "storage/textfile.h"

#include <hunspell.hxx>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};
} // namespace

struct Dictionary::Impl
{
    std::unique_ptr<Hunspell> hunspell;
    QByteArray encoding;
    QString base;
};

Dictionary::Dictionary(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{}

Dictionary::~Dictionary() = default;

std::unique_ptr<Dictionary> Dictionary::open(const QString &base, QString *error)
{
    const QString aff = base + u".aff"_qs;
    const QString dic = base + u".dic"_qs;
    for (const QString &file : {aff, dic}) {
        if (!QFileInfo(file).isFile()) {
            if (error)
                *error = Text::tr("no dictionary file %1").arg(file);
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>();
    impl->base = base;
    impl->hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // The dictionary's words are in the character set its SET line names.
    impl->encoding = QByteArray(impl->hunspell->get_dic_encoding());
    if (!QStringEncoder(impl->encoding.constData()).isValid()) {
        if (error)
            *error = Text::tr("unknown dictionary character set %1").arg(QString::fromLatin1(impl->encoding));
        return nullptr;
    }
    return std::unique_ptr<Dictionary>(new Dictionary(std::move(impl)));
}

QString Dictionary::base() const
{
    return m_impl->base;
}

bool Dictionary::spells(const QString &word) const
{
    QStringEncoder encoder(m_impl->encoding.constData());
    const QByteArray bytes = encoder.encode(word);
    if (encoder.hasError() || bytes.isEmpty())
        return false;
    return m_impl->hunspell->spell(bytes.toStdString());
}

QString topicListOverflow(const QString &topicLine)
{
    // Measured in another face, every title would be too long or too short.
    const QString entry = rules::topicEntry(topicLine, 99, 999);
    if (!design::hasDesignFace() || rules::fitsTopicList(entry))
        return {};
    return Text::tr("title too long: the topic list cannot show '%1' without scrolling").arg(entry);
}

int titleRoom(const QString &topicLine)
{
    // Counted in a middling letter of the face: the room is what the teacher reads, not a measure.
    const auto fits = [](const QString &line) { return rules::fitsTopicList(rules::topicEntry(line, 99, 999)); };
    if (!design::hasDesignFace())
        return 99;
    QString line = topicLine;
    int room = 0;
    if (fits(line)) {
        for (line += u'о'; room < 99 && fits(line); line += u'о')
            ++room;
        return room;
    }
    for (; line.size() > 5 && !fits(line); line.chop(1))
        --room;
    return room;
}

QString shownStress(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c == QChar(0x0301) && !shown.isEmpty())
            shown.back() = shown.back().toUpper();
        else
            shown.append(c);
    }
    return shown;
}

QString problemLine(const Problem &problem)
{
    return u"%1:%2: %3"_qs.arg(problem.file).arg(problem.line).arg(problem.what);
}

QString summaryLine(const Report &report)
{
    return Text::tr("%1 passed, %2 failed").arg(report.passed).arg(report.failed);
}

LineFields readWordLine(const QByteArray &line, storage::WordRecord *record)
{
    storage::SequentialReader reader(line + "\r\n");
    storage::Field<QString> fields[3];
    for (auto &field : fields) {
        field = reader.ReadField<QString>();
        if (!field.ok())
            return LineFields::TooFew;
    }
    if (!reader.AtEndOfFile())
        return LineFields::TooMany;
    *record = {fields[0].value, fields[1].value, fields[2].value};
    return LineFields::Three;
}

QString normalised(const QString &word)
{
    QString text = word;
    text.replace(u'ё', u'е');
    text.replace(u'Ё', u'Е');
    return text;
}

std::optional<QString> insertedText(qint16 group, qint16 button)
{
    const LetterGroupRow *row = letterGroupRow(group);
    if (!row || button < 1 || button > 3 || (button == 3 && !row->thirdEnabled))
        return std::nullopt;
    // Group 7's third choice is the word for "no sign": it adds no letter.
    if (group == 7 && button == 3)
        return QString();
    // Group 3's "Е" stands for ё.
    if (group == 3 && button == 2)
        return u"ё"_qs;
    return recordedLetter(group, button);
}

namespace
{

const QString Gap = u".."_qs;

bool isRussianLetter(QChar c)
{
    return (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'ё' || c == u'Ё';
}

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// What is wrong with a word's letters, leaving the gap aside; empty when nothing.
QString letterProblem(const QString &text, const QString &shown)
{
    // By code point, so that a character beyond 16 bits is named whole.
    for (const char32_t c : text.toUcs4()) {
        const QChar unit = QChar::requiresSurrogates(c) ? QChar() : QChar(c);
        if (isRussianLetter(unit) || unit == u'-')
            continue;
        if (isLatinLetter(unit))
            return Text::tr("Latin letter '%1' in '%2'; only Cyrillic letters belong in a word").arg(unit).arg(shown);
        return Text::tr("character %1 in '%2' is neither a Russian letter nor a hyphen").arg(characterName(c), shown);
    }
    return {};
}

// Hands one file's problems, in line order, to the report, and counts its
// records: a record fails when a problem sits on its line.
void tally(Report &report, QList<Problem> problems, int records)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });
    QSet<int> failed;
    for (const Problem &p : std::as_const(problems)) {
        if (p.line > 0)
            failed.insert(p.line);
    }
    report.failed += failed.size();
    report.passed += records - failed.size();
    report.problems.append(problems);
}

struct Line
{
    int number = 0;
    QByteArray bytes; // without its line end
};

// Splits a file into lines the way the record reader ends them (CR LF, lone
// CR, lone LF), and notes every line end and byte the content must not have.
class FileCheck
{
public:
    FileCheck(const QString &name, Report &report)
        : m_name(name)
        , m_report(report)
    {}

    void problem(int line, const QString &what) { m_problems.append({m_name, line, what}); }
    // Says of the last problem what would settle it.
    void advise(const QString &advice) { m_problems.last().advice = advice; }
    void doubt(Doubt doubt, const QStringList &entries, const QString &advice, const QString &allowList)
    {
        m_problems.last().doubt = doubt;
        m_problems.last().entries = entries;
        m_problems.last().allowList = allowList;
        advise(advice);
    }

    QList<Line> split(const QByteArray &bytes)
    {
        QList<Line> lines;
        qsizetype start = 0;
        int number = 1;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' && bytes[i] != '\n')
                continue;
            lines.append({number, bytes.mid(start, i - start)});
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            else
                problem(number,
                        bytes[i] == '\r' ? Text::tr("line ends with CR alone, not CR LF")
                                         : Text::tr("line ends with LF alone, not CR LF"));
            start = i + 1;
            ++number;
        }
        if (start < bytes.size()) {
            lines.append({number, bytes.mid(start)});
            problem(number, Text::tr("last line does not end with CR LF"));
        }
        for (const Line &line : lines)
            checkBytes(line);
        return lines;
    }

    void finish(int lineCount) { tally(m_report, m_problems, lineCount); }

    bool hasProblemOn(int line) const
    {
        return std::any_of(m_problems.cbegin(), m_problems.cend(), [line](const Problem &p) { return p.line == line; });
    }
    bool hasProblems() const { return !m_problems.isEmpty(); }
    bool hasBadBytes(int line) const { return m_badBytes.contains(line); }
    const QList<Problem> &problems() const { return m_problems; }

private:
    void checkBytes(const Line &line)
    {
        for (const char byte : line.bytes) {
            const QString decoded = storage::decode(QByteArray(1, byte));
            const QChar c = decoded.isEmpty() ? QChar::ReplacementCharacter : decoded[0];
            const auto category = c.category();
            if (category == QChar::Other_Control || category == QChar::Other_Format
                || c == QChar::ReplacementCharacter) {
                problem(
                    line.number,
                    Text::tr("byte 0x%1 is no printable Windows-1251 character").arg(uchar(byte), 2, 16, QChar(u'0')));
                m_badBytes.insert(line.number);
                return;
            }
        }
    }

    QString m_name;
    Report &m_report;
    QList<Problem> m_problems;
    QSet<int> m_badBytes;
};

} // namespace

QString characterName(char32_t c)
{
    const QString number = u"U+%1"_qs.arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    // A control character would act on the terminal, not show.
    const QString text = QString::fromUcs4(&c, 1);
    if (!QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format)
        return number;
    return Text::tr("'%1' (%2)").arg(text, number);
}

// Russian text in Windows-1251 is almost never valid UTF-8; text saved as
// UTF-8 by mistake nearly always is.
bool looksLikeUtf8(const QByteArray &bytes)
{
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// Buttons count by place, since that is what the pupil presses, whatever
// letter the group puts on it; a record whose button cannot be read counts
// for none.
QString choiceProblem(const QList<storage::WordRecord> &records)
{
    static const QRegularExpression digits(u"^0*[1-3]$"_qs);
    std::array<int, 3> right{};
    int counted = 0;
    for (const storage::WordRecord &record : records) {
        if (!digits.match(record.button).hasMatch())
            continue;
        ++right[record.button.toInt() - 1];
        ++counted;
    }
    if (counted == 0)
        return {};
    const auto most = std::max_element(right.cbegin(), right.cend());
    const int button = int(most - right.cbegin()) + 1;
    if (std::count_if(right.cbegin(), right.cend(), [](int n) { return n > 0; }) < 2)
        return Text::tr("no real choice: button %1 is right in every record, so pressing it alone scores full marks")
            .arg(button);
    if (*most * 100 > counted * ChoiceShareLimit)
        return Text::tr("no real choice: button %1 is right in %2 of %3 records, more than %4%")
            .arg(button)
            .arg(*most)
            .arg(counted)
            .arg(ChoiceShareLimit);
    return {};
}

namespace
{

bool isBlankLine(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return b == ' ' || b == '\t'; });
}

bool isPlainNumber(const QString &field)
{
    static const QRegularExpression digits(u"^[0-9]+$"_qs);
    return digits.match(field).hasMatch();
}

// The allow-list's three kinds of entry: a word the dictionary lacks, a word's
// stress where espeak-ng reads another sense, and an е that is not an ё.
struct AllowList
{
    QHash<QString, int> lines; // normalised word -> its line
    QSet<QString> used;
    struct StressEntry
    {
        int line = 0;
        int vowel = 0; // among the word's vowel letters, from 0
    };
    QHash<QString, StressEntry> stress; // lower-case word
    QSet<QString> stressUsed;
    QHash<QString, int> notYo; // normalised lower-case word -> its line
    QSet<QString> notYoUsed;
};

constexpr QChar Acute = QChar(0x0301);

// The word with an acute after each stressed vowel, as a teacher marks it.
QString marked(const QString &word, const QList<int> &vowels)
{
    QString text;
    int vowel = 0;
    for (const QChar c : word) {
        text.append(c);
        if (isVowelLetter(c) && vowels.contains(vowel++))
            text.append(Acute);
    }
    return text;
}

struct TopicFile
{
    QString code;
    QString file;
};

class Checker
{
public:
    Checker(const QString &folder, const Dictionary &dictionary, const Stress &stress, Report &report,
            const QString &classFolder = QString(), const QString &shippedFolder = QString())
        : m_folder(folder)
        , m_classFolder(classFolder)
        , m_shippedFolder(shippedFolder)
        , m_dictionary(dictionary)
        , m_stress(stress)
        , m_report(report)
    {}

    void run()
    {
        m_rules = readRules(path(QString::fromUtf16(RulesFileName)));
        // A class folder made from the shipped word files needs the shipped
        // list's words too; that list is checked with the shipped topics, not here.
        const QString shippedList = QDir(m_shippedFolder).filePath(QString::fromUtf16(AllowListFileName));
        if (!m_shippedFolder.isEmpty()
            && QFileInfo(shippedList).canonicalFilePath()
                != QFileInfo(path(QString::fromUtf16(AllowListFileName))).canonicalFilePath()) {
            readAllowList(shippedList, QString::fromUtf16(AllowListFileName), false);
            m_shippedEntries = {m_allow.lines.keyBegin(), m_allow.lines.keyEnd()};
            m_shippedStress = {m_allow.stress.keyBegin(), m_allow.stress.keyEnd()};
            m_shippedNotYo = {m_allow.notYo.keyBegin(), m_allow.notYo.keyEnd()};
            m_allowProblems.clear();
            m_allowEntries = 0;
        }
        readAllowList(path(QString::fromUtf16(AllowListFileName)), QString::fromUtf16(AllowListFileName),
                      !m_shippedEntries.isEmpty() || !m_shippedStress.isEmpty() || !m_shippedNotYo.isEmpty());
        const QList<TopicFile> topics = checkTopicList();
        for (const TopicFile &topic : topics)
            checkWordFile(topic.file, m_rules.ruleOfTopic(topic.code));
        checkAllowListUse();
        checkContrastUse();
        tally(m_report, m_rules.problems, m_rules.records);
    }

    QList<Problem> checkList(const QList<NumberedRecord> &records, const Rule *rule)
    {
        readAllowList();
        // The class's own list comes second: it only adds to the shipped one.
        const QString classList = QDir(m_classFolder).filePath(QString::fromUtf16(AllowListFileName));
        if (!m_classFolder.isEmpty()
            && QFileInfo(classList).canonicalFilePath()
                != QFileInfo(path(QString::fromUtf16(AllowListFileName))).canonicalFilePath())
            readAllowList(classList, QDir::cleanPath(classList), true);
        Report unused;
        FileCheck check(QString(), unused);
        QHash<QString, int> seen;
        QHash<int, QString> words;
        for (const NumberedRecord &numbered : records) {
            checkUnlessSeen(check, seen, numbered.line, numbered.record, rule);
            words.insert(numbered.line, numbered.record.word);
        }
        QList<Problem> found = check.problems();
        for (Problem &problem : found)
            problem.word = words.value(problem.line);
        QList<Problem> problems = m_allowProblems + found;
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        return problems;
    }

private:
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }
    // The allow-list a teacher's entry goes into: the class's, else the checked folder's.
    QString writableAllowList() const
    {
        return QDir::cleanPath(QFileInfo(QDir(m_classFolder.isEmpty() ? m_folder : m_classFolder)
                                             .filePath(QString::fromUtf16(AllowListFileName)))
                                   .absoluteFilePath());
    }

    // Never through a link, nor a pipe, nor more than the trainer would read.
    bool readBytes(const QString &name, QByteArray *bytes)
    {
        return storage::readWholeFile(path(name), bytes) == storage::FileStatus::Ok;
    }

    // The word file of each topic line, each once, in order.
    QList<TopicFile> checkTopicList()
    {
        const QString name = QString::fromUtf16(storage::TopicListFileName);
        FileCheck check(name, m_report);
        QByteArray bytes;
        if (!readBytes(name, &bytes)) {
            check.problem(0, Text::tr("no topic list"));
            check.finish(0);
            return {};
        }
        if (looksLikeUtf8(bytes)) {
            check.problem(1, Text::tr("file is UTF-8, not Windows-1251"));
            check.finish(1);
            return {};
        }
        const QList<Line> lines = check.split(bytes);
        if (lines.isEmpty())
            check.problem(0, Text::tr("no topics"));

        // The text of each line as the trainer reads it; the split above ends lines alike.
        storage::SequentialReader reader(bytes);
        QList<TopicFile> files;
        QHash<QString, int> codes;
        for (const Line &line : lines) {
            const QString text = reader.ReadLine().value;
            if (isBlankLine(line.bytes)) {
                check.problem(line.number, Text::tr("blank line"));
                continue;
            }
            if (text.size() < 4) {
                check.problem(line.number, Text::tr("shorter than a four-character code"));
                continue;
            }
            const QString code = text.left(4);
            const QString file = storage::wordFileName(text);
            const bool titled = text.size() >= 6 && text[4] == u' ' && !text.mid(5).trimmed().isEmpty();
            if (!titled)
                check.problem(line.number, Text::tr("the code must be followed by a blank and the topic's title"));
            if (!storage::isPlainFileName(file)) {
                check.problem(line.number, Text::tr("code '%1' does not make a plain file name").arg(code));
                continue;
            }
            for (const char16_t *reserved : {storage::TopicListFileName, storage::UserListFileName}) {
                if (file.compare(QString::fromUtf16(reserved), Qt::CaseInsensitive) == 0)
                    check.problem(line.number, Text::tr("code '%1' names a file that is not a word file").arg(code));
            }
            if (codes.contains(code.toLower())) {
                check.problem(line.number,
                              Text::tr("code '%1' is already used on line %2").arg(code).arg(codes[code.toLower()]));
                continue;
            }
            codes.insert(code.toLower(), line.number);
            // A topic with no rule still has its words checked, by the dictionary alone.
            const bool readable = !check.hasProblemOn(line.number);
            // Too long a title keeps none of the words from being checked.
            if (const QString overflow = titled ? topicListOverflow(text) : QString(); !overflow.isEmpty())
                check.problem(line.number, overflow);
            if (m_rules.present && !m_rules.topics.contains(code.toLower()))
                check.problem(
                    line.number,
                    Text::tr("topic '%1' declares no rule in %2").arg(code, QString::fromUtf16(RulesFileName)));
            if (!QFileInfo(path(file)).isFile()) {
                check.problem(line.number, Text::tr("word file %1 is missing").arg(file));
                continue;
            }
            if (readable)
                files.append({code, file});
        }
        check.finish(lines.size());

        for (const TopicRule &topic : std::as_const(m_rules.topics)) {
            if (!codes.contains(topic.code.toLower()))
                m_rules.problems.append({QString::fromUtf16(RulesFileName), topic.line,
                                         Text::tr("topic '%1' is no line of %2").arg(topic.code, name)});
        }
        return files;
    }

    void checkWordFile(const QString &name, const Rule *rule)
    {
        FileCheck check(name, m_report);
        QByteArray bytes;
        if (!readBytes(name, &bytes)) {
            check.problem(0, Text::tr("cannot be read"));
            check.finish(0);
            return;
        }
        if (looksLikeUtf8(bytes)) {
            check.problem(1, Text::tr("file is UTF-8, not Windows-1251"));
            check.finish(1);
            return;
        }
        const QList<Line> lines = check.split(bytes);
        if (lines.isEmpty())
            check.problem(0, Text::tr("no words"));

        QList<storage::WordRecord> records;
        bool formatOk = !check.hasProblems();
        QHash<QString, int> seen;
        for (const Line &line : lines) {
            if (isBlankLine(line.bytes)) {
                check.problem(line.number, Text::tr("blank line"));
                formatOk = false;
                continue;
            }
            if (check.hasBadBytes(line.number)) {
                formatOk = false;
                continue;
            }
            // Each line alone through the record reader: exactly three fields.
            storage::WordRecord record;
            if (const LineFields shape = readWordLine(line.bytes, &record); shape != LineFields::Three) {
                check.problem(line.number,
                              shape == LineFields::TooMany
                                  ? Text::tr("more than three fields (quote a word that holds a comma)")
                                  : Text::tr("fewer than three fields"));
                formatOk = false;
                continue;
            }
            records.append(record);
            if (!storage::wordNumber(record.group) || !storage::wordNumber(record.button))
                formatOk = false;
            checkUnlessSeen(check, seen, line.number, record, rule);
        }
        if (rule)
            checkChoice(check, records, *rule);

        // The trainer's own reading of the file must give these very records.
        if (formatOk) {
            const storage::WordFile read = storage::readWordFile(path(name));
            if (read.status != storage::FileStatus::Ok)
                check.problem(read.line, Text::tr("the trainer cannot read the file from here on"));
            else if (read.records.size() != records.size())
                check.problem(
                    0, Text::tr("the trainer reads %1 records, not %2").arg(read.records.size()).arg(records.size()));
        }
        check.finish(lines.size());
    }

    void checkChoice(FileCheck &check, const QList<storage::WordRecord> &records, const Rule &rule)
    {
        if (const QString what = choiceProblem(records); !what.isEmpty())
            check.problem(0, what);
        for (const QString &what : decisionProblems(records, m_dictionary, rule.byLetterBefore))
            check.problem(0, what);
    }

    // A word met before on another line is reported there, not checked again.
    void checkUnlessSeen(FileCheck &check, QHash<QString, int> &seen, int line, const storage::WordRecord &record,
                         const Rule *rule)
    {
        const QString key = normalised(record.word).toLower();
        if (const auto first = seen.constFind(key); first != seen.cend()) {
            check.problem(line, Text::tr("'%1' is already on line %2").arg(record.word).arg(*first));
            return;
        }
        seen.insert(key, line);
        checkRecord(check, line, record, rule);
    }

    void checkRecord(FileCheck &check, int line, const storage::WordRecord &record, const Rule *rule)
    {
        bool ok = true;
        std::optional<qint16> group;
        if (isPlainNumber(record.group))
            group = storage::wordNumber(record.group);
        if (!group || !letterGroupRow(*group)) {
            check.problem(line, Text::tr("group '%1' is not a number from 1 to 11").arg(record.group));
            ok = false;
        }
        std::optional<qint16> button;
        if (isPlainNumber(record.button))
            button = storage::wordNumber(record.button);
        if (!button || *button < 1 || *button > 3) {
            check.problem(line, Text::tr("button '%1' is not a number from 1 to 3").arg(record.button));
            ok = false;
        } else if (group && letterGroupRow(*group) && !insertedText(*group, *button)) {
            check.problem(line, Text::tr("button 3 cannot be pressed in group %1").arg(*group));
            ok = false;
        }

        const QString &word = record.word;
        const qsizetype gaps = word.count(Gap);
        if (gaps != 1) {
            check.problem(line,
                          gaps == 0 ? Text::tr("no gap '..' in '%1'").arg(word)
                                    : Text::tr("more than one gap in '%1'").arg(word));
            ok = false;
        } else {
            QString letters = word;
            letters.remove(Gap);
            QString what
                = letters.contains(u'.') ? Text::tr("stray full stop in '%1'").arg(word) : letterProblem(letters, word);
            if (letters.isEmpty())
                what = Text::tr("the word is only a gap");
            if (!what.isEmpty()) {
                check.problem(line, what);
                ok = false;
            }
        }
        if (!ok)
            return;
        // A wrong button fills the gap with the wrong letter: what the rule says of that word is no finding.
        if (!checkWords(check, line, word, *group, *button))
            return;
        checkYo(check, line, word, *group, *button);
        if (rule)
            checkRule(check, line, word, *group, *button, *rule);
    }

    // The gap filled with the right choice must make a word, and with no other
    // choice. False when the button is wrong.
    bool checkWords(FileCheck &check, int line, const QString &word, qint16 group, qint16 button)
    {
        QString right;
        QStringList others;
        for (qint16 b = 1; b <= 3; ++b) {
            const std::optional<QString> text = insertedText(group, b);
            if (!text)
                continue;
            QString filled = word;
            filled.replace(Gap, *text);
            if (b == button) {
                right = filled;
                continue;
            }
            if (isWord(filled, false))
                others.append(Text::tr("'%1' (button %2)").arg(filled).arg(b));
        }
        const bool rightIsWord = isWord(right, true);
        if (rightIsWord && !others.isEmpty())
            check.problem(line,
                          Text::tr("ambiguous: '%1' (button %2) is a word, and so is %3")
                              .arg(right)
                              .arg(button)
                              .arg(others.join(u", "_qs)));
        else if (!rightIsWord && !others.isEmpty())
            check.problem(line,
                          Text::tr("wrong button: '%1' (button %2) is no word, but %3 is")
                              .arg(right)
                              .arg(button)
                              .arg(others.join(u", "_qs)));
        else if (!rightIsWord) {
            check.problem(line,
                          Text::tr("'%1' is not in the dictionary%2")
                              .arg(right)
                              .arg(right.contains(u'-') ? Text::tr("; it holds no hyphenated words") : QString()));
            check.doubt(Doubt::Dictionary, {right}, Text::tr("if '%1' is a real word, accept it").arg(right),
                        writableAllowList());
        }
        if (!others.isEmpty())
            check.advise(rightIsWord ? Text::tr("leave the word out: the learner could not tell the letters apart")
                                     : Text::tr("check the word and its button"));
        return rightIsWord || others.isEmpty();
    }

    // No button offers ё where е is offered: an е in the gap that is the ё of a
    // word of its own (ёлка, written елка) teaches the wrong letter. The
    // dictionary lists many ё-words in both spellings, so the ё-spelling is
    // asked as it is, without reading ё as е.
    void checkYo(FileCheck &check, int line, const QString &word, qint16 group, qint16 button)
    {
        if (insertedText(group, button) != u"е"_qs)
            return;
        QString withYo = word;
        withYo.replace(Gap, u"ё"_qs);
        if (!m_dictionary.spells(withYo) && !m_dictionary.spells(withYo.toLower()))
            return;
        QString filled = word;
        filled.replace(Gap, u"е"_qs);
        const QString key = normalised(filled).toLower();
        if (m_allow.notYo.contains(key)) {
            m_allow.notYoUsed.insert(key);
            return;
        }
        check.problem(line, Text::tr("'%1' is '%2', a word of its own: the gap is ё, not е").arg(filled, withYo));
        check.advise(Text::tr("write the word with ё, or leave it out if е is meant"));
    }

    void checkRule(FileCheck &check, int line, const QString &word, qint16 group, qint16 button, const Rule &rule)
    {
        const QString text = *insertedText(group, button);
        const qsizetype gap = word.indexOf(Gap);
        const QString before = word.left(gap).toLower();
        const QString after = word.mid(gap + Gap.size()).toLower();
        const QString filled = word.left(gap) + text + word.mid(gap + Gap.size());
        const auto problem = [&](const QString &what) {
            check.problem(line, what);
            check.advise(Text::tr("leave the word out, or choose the rule it drills"));
        };

        if (!rule.groups.isEmpty() && !rule.groups.contains(group)) {
            QStringList groups;
            for (const qint16 g : rule.groups)
                groups.append(groupButtons(g));
            problem(Text::tr("group %1 (%2) is not the rule's (%3)")
                        .arg(group)
                        .arg(groupButtons(group), groups.join(u"; "_qs)));
        }
        if (!rule.before.isEmpty()) {
            const QString letter = before.right(1);
            if (!rule.before.contains(letter))
                problem(letter.isEmpty()
                            ? Text::tr("nothing stands before the gap in '%1', which must follow %2")
                                  .arg(word, listed(rule.before))
                            : Text::tr("the gap in '%1' follows '%2', not %3").arg(word, letter, listed(rule.before)));
        }
        if (!rule.after.isEmpty()) {
            const QString letter = after.left(1);
            if (!rule.after.contains(letter))
                problem(
                    letter.isEmpty()
                        ? Text::tr("nothing follows the gap in '%1', which must come before %2")
                              .arg(word, listed(rule.after))
                        : Text::tr("the gap in '%1' comes before '%2', not %3").arg(word, letter, listed(rule.after)));
        }
        if (!rule.prefixes.isEmpty()) {
            // A doubled с is the prefix's с and the root's: the prefix ends at the first.
            const QString end = before + ((group == 9 || group == 11) ? text.left(1) : text);
            if (!isPrefixes(end, rule.prefixes))
                problem(Text::tr("'%1' in '%2' is none of the prefixes %3").arg(end, filled, listed(rule.prefixes)));
        }
        if (!rule.follows.isEmpty() && !isPrefixes(before, rule.follows))
            problem(Text::tr("'%1' before the gap in '%2' is none of the prefixes %3")
                        .arg(before, word, listed(rule.follows)));
        if (!rule.roots.isEmpty() && !holdsRoot(filled.toLower(), gap, text.size(), rule.roots))
            problem(Text::tr("'%1' holds none of the roots %2 around the gap").arg(filled, listed(rule.roots)));
        if (!rule.endings.isEmpty() && !rule.endings.contains(after)) {
            QStringList endings = rule.endings;
            std::replace(endings.begin(), endings.end(), QString(), u"-"_qs);
            problem(after.isEmpty()
                        ? Text::tr("'%1' ends at the gap, which none of the endings %2 does").arg(word, listed(endings))
                        : Text::tr("'%1' after the gap in '%2' is none of the endings %3")
                              .arg(after, word, listed(endings)));
        }
        // A contrast word is stressed on purpose, beside the unstressed ones.
        const bool contrast = rule.unstressed && rule.contrast.contains(filled.toLower());
        if (contrast)
            m_contrastUsed.insert(rule.name + u'\n' + filled.toLower());
        if ((rule.unstressed && !contrast) || rule.stressed)
            checkStress(check, problem, filled, before, text, rule.unstressed);
    }

    // True when the text is one of the prefixes, or several of them in a row
    // (небез: не, без), so that a word's own letters never pass for one.
    static bool isPrefixes(const QString &text, const QStringList &prefixes)
    {
        return std::any_of(prefixes.cbegin(), prefixes.cend(), [&text, &prefixes](const QString &prefix) {
            return text.endsWith(prefix)
                && (text.size() == prefix.size() || isPrefixes(text.chopped(prefix.size()), prefixes));
        });
    }

    static bool holdsRoot(const QString &filled, qsizetype gap, qsizetype length, const QStringList &roots)
    {
        for (const QString &root : roots) {
            for (qsizetype at = filled.indexOf(root); at >= 0; at = filled.indexOf(root, at + 1)) {
                if (at <= gap && gap + std::max<qsizetype>(length, 1) <= at + root.size())
                    return true;
            }
        }
        return false;
    }

    // The stress entries that would settle a doubt: the word marked on each
    // vowel the rule lets the stress fall on.
    static QStringList stressEntries(const QString &filled, int gapVowel, bool mustBeUnstressed, const QList<int> &read)
    {
        QStringList entries;
        const QString word = filled.toLower();
        const int vowels = vowelLetterCount(word);
        for (int v = 0; v < vowels; ++v) {
            if ((v == gapVowel) != mustBeUnstressed && !read.contains(v))
                entries.append(marked(word, {v}));
        }
        return entries;
    }
    void stressDoubt(FileCheck &check, const QStringList &entries)
    {
        if (entries.isEmpty())
            return;
        check.doubt(Doubt::Stress, entries,
                    Text::tr("if the stress is read wrong, accept the word with its right stress"),
                    writableAllowList());
    }

    template <typename Problem>
    void checkStress(FileCheck &check, const Problem &problem, const QString &filled, const QString &before,
                     const QString &text, bool mustBeUnstressed)
    {
        if (text.size() != 1 || !isVowelLetter(text[0])) {
            problem((mustBeUnstressed
                         ? Text::tr("the gap of '%1' holds '%2', not a vowel, in a rule about unstressed vowels")
                         : Text::tr("the gap of '%1' holds '%2', not a vowel, in a rule about stressed vowels"))
                        .arg(filled, text));
            return;
        }
        const int vowel = vowelLetterCount(before);
        const QString key = filled.toLower();
        QList<int> stressed;
        bool sure = false; // espeak-ng's list, not its rules, gives the stress
        if (const auto entry = m_allow.stress.constFind(key); entry != m_allow.stress.cend()) {
            m_allow.stressUsed.insert(key);
            stressed.append(entry->vowel);
        } else {
            const Stress::Reading reading = m_stress.read(key);
            if (!reading.fits || reading.vowels.isEmpty()) {
                problem(Text::tr("the stress of '%1' cannot be told").arg(filled));
                stressDoubt(check, stressEntries(filled, vowel, mustBeUnstressed, {}));
                return;
            }
            stressed = reading.vowels;
            sure = reading.listed;
        }
        // A stress the teacher gave is not doubted again, nor one espeak-ng's own list gives.
        const bool listed = m_allow.stress.contains(key) || sure;
        if (mustBeUnstressed && stressed.contains(vowel)) {
            problem(Text::tr("the gap of '%1' is its stressed vowel: the learner hears it, there is nothing to check")
                        .arg(marked(filled, stressed)));
            if (!listed)
                stressDoubt(check, stressEntries(filled, vowel, true, stressed));
        } else if (!mustBeUnstressed && !stressed.contains(vowel)) {
            problem(Text::tr("the gap of '%1' is not its stressed vowel").arg(marked(filled, stressed)));
            if (!listed)
                stressDoubt(check, stressEntries(filled, vowel, false, stressed));
        }
    }

    // The dictionary holds no hyphenated words: a hyphenated right answer must be
    // on the allow-list. A hyphenated wrong one counts as a word, to be safe, when
    // each of its parts is.
    bool isWord(const QString &text, bool rightAnswer)
    {
        const QString word = normalised(text);
        if (m_allow.lines.contains(word)) {
            m_allow.used.insert(word);
            return true;
        }
        if (!word.contains(u'-'))
            return m_dictionary.spells(word);
        if (rightAnswer)
            return false;
        const QStringList parts = word.split(u'-');
        return std::all_of(parts.cbegin(), parts.cend(),
                           [this](const QString &part) { return !part.isEmpty() && m_dictionary.spells(part); });
    }

    void readAllowList()
    {
        if (!m_folder.isEmpty())
            readAllowList(path(QString::fromUtf16(AllowListFileName)), QString::fromUtf16(AllowListFileName), false);
    }

    // name: how its problems name the file. A class's entry that the shipped
    // list makes already is no fault of the class's list.
    void readAllowList(const QString &filePath, const QString &name, bool classList)
    {
        QByteArray bytes;
        const storage::FileStatus read = storage::readWholeFile(filePath, &bytes);
        if (read == storage::FileStatus::Missing)
            return; // no allow-list is an empty one
        // A pipe, a link or a huge file planted in the class folder is refused at once.
        if (read != storage::FileStatus::Ok) {
            m_allowProblems.append({name, 0, Text::tr("cannot be read")});
            return;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError()) {
            m_allowProblems.append({name, 0, Text::tr("file is not UTF-8")});
            return;
        }
        const QStringList lines = text.split(QRegularExpression(u"\r\n|\r|\n"_qs));
        for (int i = 0; i < lines.size(); ++i) {
            const int number = i + 1;
            const QString entry = lines[i].trimmed();
            if (entry.isEmpty() || entry.startsWith(u'#'))
                continue;
            ++m_allowEntries;
            const qsizetype hash = entry.indexOf(u'#');
            const QString written = entry.left(hash).trimmed();
            const QString reason = hash < 0 ? QString() : entry.mid(hash + 1).trimmed();
            QString what;
            if (reason.isEmpty())
                what = Text::tr("'%1' has no reason after '#'").arg(written);
            else if (classList && isListed(written))
                continue;
            else if (written.startsWith(u'!'))
                what = addNotYo(written.mid(1).trimmed(), number);
            else if (written.contains(Acute))
                what = addStress(written, number);
            else
                what = addWord(normalised(written), number);
            if (!what.isEmpty())
                m_allowProblems.append({name, number, what});
        }
    }

    bool isListed(const QString &written) const
    {
        if (written.startsWith(u'!'))
            return m_allow.notYo.contains(normalised(written.mid(1).trimmed()).toLower());
        if (written.contains(Acute)) {
            QString word = written;
            word.remove(Acute);
            return m_allow.stress.contains(word.toLower());
        }
        return m_allow.lines.contains(normalised(written));
    }

    QString addWord(const QString &word, int number)
    {
        if (word.isEmpty() || !letterProblem(word, word).isEmpty())
            return Text::tr("'%1' is not a word of Russian letters and hyphens").arg(word);
        if (!word.contains(u'-') && m_dictionary.spells(word))
            return Text::tr("'%1' is in the dictionary already").arg(word);
        if (m_allow.lines.contains(word))
            return Text::tr("'%1' is already on line %2").arg(word).arg(m_allow.lines[word]);
        m_allow.lines.insert(word, number);
        return {};
    }

    // "гора́": the acute follows the vowel that is stressed in the sense meant.
    QString addStress(const QString &written, int number)
    {
        const qsizetype acute = written.indexOf(Acute);
        QString word = written;
        word.remove(Acute);
        word = word.toLower();
        if (written.count(Acute) != 1 || acute == 0 || !isVowelLetter(written[acute - 1]))
            return Text::tr("'%1' must carry one acute (U+0301), right after the stressed vowel").arg(written);
        if (!letterProblem(word, word).isEmpty())
            return Text::tr("'%1' is not a word of Russian letters and hyphens").arg(written);
        if (m_allow.stress.contains(word))
            return Text::tr("the stress of '%1' is already on line %2").arg(word).arg(m_allow.stress[word].line);
        const int vowel = vowelLetterCount(written.left(acute)) - 1;
        // Mueller's accents are only recommended: an entry that espeak-ng
        // needs is kept where they are installed too.
        if (m_stress.read(word).spoken == QList<int>{vowel})
            return Text::tr("the stress of '%1' is read so already").arg(written);
        m_allow.stress.insert(word, {number, vowel});
        return {};
    }

    // "! все": the е of the word is meant, though its ё-spelling is a word too.
    QString addNotYo(const QString &written, int number)
    {
        const QString word = normalised(written).toLower();
        if (word.isEmpty() || !letterProblem(word, word).isEmpty())
            return Text::tr("'%1' is not a word of Russian letters and hyphens").arg(written);
        if (!word.contains(u'е'))
            return Text::tr("'%1' holds no е").arg(written);
        if (m_allow.notYo.contains(word))
            return Text::tr("'! %1' is already on line %2").arg(word).arg(m_allow.notYo[word]);
        m_allow.notYo.insert(word, number);
        return {};
    }

    // A contrast word that no record makes would leave room for a stressed word to come in unnoticed.
    void checkContrastUse()
    {
        for (const Rule &rule : std::as_const(m_rules.rules)) {
            if (!rule.unstressed)
                continue; // reported as such already
            for (const QString &word : rule.contrast) {
                if (!m_contrastUsed.contains(rule.name + u'\n' + word))
                    m_rules.problems.append({QString::fromUtf16(RulesFileName), rule.line,
                                             Text::tr("contrast word '%1' of rule '%2' is made by no record of its "
                                                      "topics")
                                                 .arg(word, rule.name)});
            }
        }
    }

    // Entries of the allow-list count as records too, so that its problems show in the tally.
    void checkAllowListUse()
    {
        const QString name = QString::fromUtf16(AllowListFileName);
        for (auto it = m_allow.lines.cbegin(); it != m_allow.lines.cend(); ++it) {
            if (!m_allow.used.contains(it.key()) && !m_shippedEntries.contains(it.key()))
                m_allowProblems.append({name, it.value(), Text::tr("'%1' is used by no record").arg(it.key())});
        }
        for (auto it = m_allow.stress.cbegin(); it != m_allow.stress.cend(); ++it) {
            if (!m_allow.stressUsed.contains(it.key()) && !m_shippedStress.contains(it.key()))
                m_allowProblems.append(
                    {name, it->line,
                     Text::tr("the stress of '%1' is asked by no record of a stress rule").arg(it.key())});
        }
        for (auto it = m_allow.notYo.cbegin(); it != m_allow.notYo.cend(); ++it) {
            if (!m_allow.notYoUsed.contains(it.key()) && !m_shippedNotYo.contains(it.key()))
                m_allowProblems.append(
                    {name, it.value(),
                     Text::tr("'! %1': no record fills its е where an ё-word is made").arg(it.key())});
        }
        tally(m_report, m_allowProblems, m_allowEntries);
    }

    QString m_folder;
    QString m_classFolder;
    QString m_shippedFolder;
    QSet<QString> m_shippedEntries; // read for a class folder, checked with the shipped topics
    QSet<QString> m_shippedStress;
    QSet<QString> m_shippedNotYo;
    const Dictionary &m_dictionary;
    const Stress &m_stress;
    Report &m_report;
    RuleSet m_rules;
    AllowList m_allow;
    QList<Problem> m_allowProblems;
    int m_allowEntries = 0;
    QSet<QString> m_contrastUsed; // rule name and word
};

} // namespace

QList<Problem> checkWordList(const QList<NumberedRecord> &records, const Rule *rule, const QString &allowFolder,
                             const QString &classFolder, const Dictionary &dictionary, const Stress &stress)
{
    Report report;
    return Checker(allowFolder, dictionary, stress, report, classFolder).checkList(records, rule);
}

Report checkFolder(const QString &folder, const Dictionary &dictionary, const Stress &stress,
                   const QString &shippedFolder)
{
    Report report;
    Checker(folder, dictionary, stress, report, QString(), shippedFolder).run();
    return report;
}

} // namespace checker
