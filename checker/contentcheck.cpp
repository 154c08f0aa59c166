// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"

#include "checker/allowlist.h"
#include "checker/dictionary.h"
#include "checker/findingtexts.h"
#include "checker/linechecks.h"
#include "checker/recordrules.h"
#include "checker/rules.h"
#include "checker/stress.h"

#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/safefile.h"
#include "storage/topiclist.h"
#include "storage/wordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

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

// Each acute is dropped and the letter before it made a capital: "осе́нины" becomes "осЕнины". An
// acute at the very start has no letter to mark and is kept as it is, which also keeps back() from
// being called on an empty string.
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

namespace
{

// The code is kept as the topic list writes it, to find the topic's rule; the file is the name
// made from the same line.
struct TopicFile
{
    QString code;
    QString file;
};

// One object serves one check, either run or checkList: the allow-list, its marks and the rules'
// problems pile up in the members and are not reset. The report is held by reference and must
// outlive the object.
class Checker
{
public:
    Checker(const QString &folder, const Dictionary &dictionary, const Stress &stress, Report &report,
            const QString &classFolder = QString(), const QString &shippedFolder = QString())
        : m_folder(folder)
        , m_classFolder(classFolder)
        , m_shippedFolder(shippedFolder)
        , m_report(report)
        , m_allow(dictionary, stress)
        , m_recordRules(dictionary, stress, m_allow, writableAllowList())
    {}

    // The order matters. The rules come first because checkTopicList compares the topics with
    // them; the allow-lists come before the words they allow; the two checks of use come after the
    // last word file. The rules' problems are tallied at the end, because checkTopicList and
    // checkContrastUse still add to them.
    void run()
    {
        m_rules = readRules(path(QString::fromUtf16(storage::RulesFileName)));
        // A class folder made from the shipped word files needs the shipped
        // list's words too; that list is checked with the shipped topics, not here.
        const QString shippedList = QDir(m_shippedFolder).filePath(QString::fromUtf16(storage::AllowListFileName));
        // The canonical paths show whether two spellings lead to one file. Were the folder's own
        // list read as the shipped one first, its entries would count as shipped, and checkUse
        // would tell none of them as unused. A missing file has an empty canonical path, so two
        // missing lists count as the same and the first reading is skipped.
        if (!m_shippedFolder.isEmpty()
            && QFileInfo(shippedList).canonicalFilePath()
                != QFileInfo(path(QString::fromUtf16(storage::AllowListFileName))).canonicalFilePath()) {
            m_allow.read(shippedList, QString::fromUtf16(storage::AllowListFileName), false);
            m_allow.takeAsShipped();
        }
        // The last argument is true only when shipped entries are held. Without them the folder's
        // list stands alone, and an entry it repeats is told as a problem.
        m_allow.read(path(QString::fromUtf16(storage::AllowListFileName)),
                     QString::fromUtf16(storage::AllowListFileName), m_allow.hasShipped());
        const QList<TopicFile> topics = checkTopicList();
        for (const TopicFile &topic : topics)
            checkWordFile(topic.file, m_rules.ruleOfTopic(topic.code));
        m_allow.checkUse(m_report);
        checkContrastUse();
        tally(m_report, m_rules.problems, m_rules.records);
    }

    // Problems are handed back as a list and not tallied. checkUse is not called, so an allow-list
    // entry that these records do not need is not told here.
    QList<Problem> checkList(const QList<NumberedRecord> &records, const Rule *rule)
    {
        readAllowList();
        // The class's own list comes second: it only adds to the shipped one.
        const QString classList = QDir(m_classFolder).filePath(QString::fromUtf16(storage::AllowListFileName));
        if (!m_classFolder.isEmpty()
            && QFileInfo(classList).canonicalFilePath()
                != QFileInfo(path(QString::fromUtf16(storage::AllowListFileName))).canonicalFilePath())
            m_allow.read(classList, QDir::cleanPath(classList), true);
        // FileCheck wants a report to be built with; its problems are taken from it directly below
        // and finish is not called, so nothing is read from this one.
        Report unused;
        FileCheck check(QString(), unused);
        QHash<QString, int> seen;
        QHash<int, QString> words;
        for (const NumberedRecord &numbered : records) {
            checkUnlessSeen(check, seen, numbered.line, numbered.record, rule);
            // Problems know only their line, so the word is found again through its number. The
            // numbers must differ from record to record, or the later word replaces the earlier
            // one.
            words.insert(numbered.line, numbered.record.word);
        }
        QList<Problem> found = check.problems();
        for (Problem &problem : found)
            problem.word = words.value(problem.line);
        QList<Problem> problems = m_allow.problems() + found;
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        return problems;
    }

private:
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }
    // The allow-list a teacher's entry goes into: the class's, else the checked folder's.
    QString writableAllowList() const
    {
        // Built from the text of the path alone, so it gives a usable name even when the list does
        // not exist yet, where a canonical path would be empty. The constructor calls this while
        // it fills its members, so only the two folders may be used here.
        return QDir::cleanPath(QFileInfo(QDir(m_classFolder.isEmpty() ? m_folder : m_classFolder)
                                             .filePath(QString::fromUtf16(storage::AllowListFileName)))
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
            // Leaving here also skips the comparison with the rules at the end; with no codes
            // gathered, it would tell each topic of the rules as missing from the list.
            return {};
        }
        if (looksLikeUtf8(bytes)) {
            check.problem(1, findings::utf8NotWindows1251());
            check.finish(1);
            return {};
        }
        const QList<Line> lines = check.split(bytes);
        if (lines.isEmpty())
            check.problem(0, Text::tr("no topics"));

        // The text of each line as the trainer reads it; the split above ends lines alike.
        const QStringList texts = storage::topicLines(bytes);
        QList<TopicFile> files;
        QHash<QString, int> codes;
        for (const Line &line : lines) {
            // Lines are numbered from 1 and the list from 0. value() gives an empty string past
            // the end, which the length test below then catches.
            const QString text = texts.value(line.number - 1);
            if (isBlankLine(line.bytes)) {
                check.problem(line.number, findings::blankLine());
                continue;
            }
            if (text.size() < 4) {
                check.problem(line.number, Text::tr("shorter than a four-character code"));
                continue;
            }
            const QString code = text.left(4);
            const QString file = storage::wordFileName(text);
            // Six characters are the least that can hold a code of four, the blank at index 4 and
            // one character of title. The size is tested first, so text[4] exists when it is read.
            const bool titled = text.size() >= 6 && text[4] == u' ' && !text.mid(5).trimmed().isEmpty();
            if (!titled)
                check.problem(line.number, Text::tr("the code must be followed by a blank and the topic's title"));
            if (!storage::isPlainFileName(file)) {
                check.problem(line.number, Text::tr("code '%1' does not make a plain file name").arg(code));
                continue;
            }
            // A reserved name does not end the work on this line, but its problem keeps the file
            // out of the returned list.
            for (const char16_t *reserved : {storage::TopicListFileName, storage::UserListFileName}) {
                if (file.compare(QString::fromUtf16(reserved), Qt::CaseInsensitive) == 0)
                    check.problem(line.number, Text::tr("code '%1' names a file that is not a word file").arg(code));
            }
            // Codes are compared in lower case, so two that differ only in case are one code. The
            // first line keeps it, and later ones are told that line's number.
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
                check.problem(line.number,
                              Text::tr("topic '%1' declares no rule in %2")
                                  .arg(code, QString::fromUtf16(storage::RulesFileName)));
            if (!QFileInfo(path(file)).isFile()) {
                check.problem(line.number, Text::tr("word file %1 is missing").arg(file));
                continue;
            }
            // readable was taken before the title's length and the rule were tested, so those two
            // problems do not keep the words from being checked, while one found earlier on the
            // line, such as a missing title, does.
            if (readable)
                files.append({code, file});
        }
        check.finish(lines.size());

        for (const TopicRule &topic : std::as_const(m_rules.topics)) {
            // The comparison the other way round: a topic of the rules that no line of the list
            // has. It is a fault of the rules file, so it joins that file's problems, which run
            // tallies last.
            if (!codes.contains(topic.code.toLower()))
                m_rules.problems.append({QString::fromUtf16(storage::RulesFileName), topic.line,
                                         Text::tr("topic '%1' is no line of %2").arg(topic.code, name)});
        }
        return files;
    }

    void checkWordFile(const QString &name, const Rule *rule)
    {
        FileCheck check(name, m_report);
        QByteArray bytes;
        if (!readBytes(name, &bytes)) {
            check.problem(0, findings::cannotBeRead());
            check.finish(0);
            return;
        }
        if (looksLikeUtf8(bytes)) {
            check.problem(1, findings::utf8NotWindows1251());
            check.finish(1);
            return;
        }
        const QList<Line> lines = check.split(bytes);
        if (lines.isEmpty())
            check.problem(0, Text::tr("no words"));

        QList<storage::WordRecord> records;
        // True as long as the trainer's reader should give the same records as this loop. Any
        // fault of form clears it, and the comparison at the end is then left out, since it would
        // only tell the same fault a second time.
        bool formatOk = !check.hasProblems();
        QHash<QString, int> seen;
        for (const Line &line : lines) {
            if (isBlankLine(line.bytes)) {
                check.problem(line.number, findings::blankLine());
                formatOk = false;
                continue;
            }
            if (check.hasBadBytes(line.number)) {
                formatOk = false;
                continue;
            }
            // Each line alone through the record reader: exactly three fields.
            storage::WordRecord record;
            if (const storage::WordLineFields shape = storage::readWordLine(line.bytes, &record);
                shape != storage::WordLineFields::Three) {
                check.problem(line.number,
                              shape == storage::WordLineFields::TooMany
                                  ? Text::tr("more than three fields (quote a word that holds a comma)")
                                  : Text::tr("fewer than three fields"));
                formatOk = false;
                continue;
            }
            // Kept even when the word turns out to be a repeat, so that the number of records can
            // be compared with the trainer's.
            records.append(record);
            // A group or button that is no number clears only the flag; the record still goes
            // through the checks below.
            if (!storage::wordNumber(record.group) || !storage::wordNumber(record.button))
                formatOk = false;
            checkUnlessSeen(check, seen, line.number, record, rule);
        }
        // Waits for the whole file, because it judges the records together and not one by one.
        if (rule)
            m_recordRules.checkChoice(check, records, *rule);

        // The trainer's own reading of the file must give these very records.
        if (formatOk) {
            const storage::WordFile read = storage::readWordFile(path(name));
            if (read.status != storage::FileStatus::Ok)
                check.problem(read.line, Text::tr("the trainer cannot read the file from here on"));
            else if (read.records.size() != records.size())
                check.problem(
                    0, Text::tr("the trainer reads %1 records, not %2").arg(read.records.size()).arg(records.size()));
        }
        // Counts lines and not records, so blank and malformed ones are in the total too.
        check.finish(lines.size());
    }

    // A word met before on another line is reported there, not checked again.
    void checkUnlessSeen(FileCheck &check, QHash<QString, int> &seen, int line, const storage::WordRecord &record,
                         const Rule *rule)
    {
        const QString key = normalised(record.word).toLower();
        if (const auto first = seen.constFind(key); first != seen.cend()) {
            check.problem(line, findings::alreadyOnLine(record.word, *first));
            return;
        }
        seen.insert(key, line);
        m_recordRules.checkRecord(check, line, record, rule);
    }

    void readAllowList()
    {
        // An empty folder means no list. Without this test QDir would take it for the current
        // directory and read whatever list lies there.
        if (!m_folder.isEmpty())
            m_allow.read(path(QString::fromUtf16(storage::AllowListFileName)),
                         QString::fromUtf16(storage::AllowListFileName), false);
    }

    // A contrast word that no record makes would leave room for a stressed word to come in unnoticed.
    void checkContrastUse()
    {
        // Asks which contrast words the records made, so it has an answer only after the word
        // files have been checked. Each word not made is a problem of its own, on the line of its
        // rule.
        for (const Rule &rule : std::as_const(m_rules.rules)) {
            if (!rule.unstressed)
                continue; // reported as such already
            for (const QString &word : rule.contrast) {
                if (!m_recordRules.madeContrast(rule, word))
                    m_rules.problems.append({QString::fromUtf16(storage::RulesFileName), rule.line,
                                             Text::tr("contrast word '%1' of rule '%2' is made by no record of its "
                                                      "topics")
                                                 .arg(word, rule.name)});
            }
        }
    }

    // Members are initialised in this order, not in that of the constructor's list. The folders
    // must stay before m_recordRules, whose argument writableAllowList() reads them, and m_allow
    // must stay before it too, since it is passed along.
    QString m_folder;
    QString m_classFolder;
    QString m_shippedFolder;
    Report &m_report;
    RuleSet m_rules;
    AllowList m_allow;
    RecordRules m_recordRules;
};

} // namespace

QList<Problem> checkWordList(const QList<NumberedRecord> &records, const Rule *rule, const QString &allowFolder,
                             const QString &classFolder, const Dictionary &dictionary, const Stress &stress)
{
    // Needed only to build the Checker; the answer is the returned list, and the report is
    // dropped.
    Report report;
    return Checker(allowFolder, dictionary, stress, report, classFolder).checkList(records, rule);
}

Report checkFolder(const QString &folder, const Dictionary &dictionary, const Stress &stress,
                   const QString &shippedFolder)
{
    // Declared before the Checker, which writes its tallies into it by reference. The class folder
    // is left empty, so the list a teacher's entry goes into is that of the checked folder.
    Report report;
    Checker(folder, dictionary, stress, report, QString(), shippedFolder).run();
    return report;
}

} // namespace checker
