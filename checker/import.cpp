// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/import.h"

#include "checker/allowlist.h"
#include "checker/contentcheck.h"
#include "checker/linechecks.h"
#include "checker/recordrules.h"
#include "checker/rules.h"
#include "checker/topiccode.h"
#include "checker/wordlist.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/folderlock.h"
#include "storage/safefile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "storage/wordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Import)
};
} // namespace

namespace
{

// Why nothing was written when the folder's lock could not be had.
QString lockRefusal(storage::FolderLock::Outcome outcome, const QString &folder)
{
    switch (outcome) {
    case storage::FolderLock::Outcome::Busy:
        return Text::tr("%1 is being changed by another program, perhaps on another machine, and was not "
                        "let go: nothing written")
            .arg(folder);
    case storage::FolderLock::Outcome::NotALock:
        return Text::tr("%1 cannot be locked: its lock %2 is no file but a link, a folder or a pipe; remove it "
                        "and try again: nothing written")
            .arg(folder, QString::fromUtf16(storage::FolderLockFileName));
    case storage::FolderLock::Outcome::Locked:
    case storage::FolderLock::Outcome::NotWritable:
        break;
    }
    return Text::tr("cannot lock %1 for the change: nothing written").arg(folder);
}

// Why nothing more was written: the folder took no file.
QString notWritten(const QString &folder)
{
    return Text::tr("cannot write into %1").arg(folder);
}

// Why an import stopped in the middle: what it read may be old, so it writes
// nothing more, and undoes nothing, since the files may be the other machine's now.
QString lockTakenOver(const QString &folder)
{
    return Text::tr("this machine stopped so long that another took over the lock of %1: the change was not "
                    "made; make it again")
        .arg(folder);
}

class Import
{
public:
    Import(const ImportRequest &request, const QString &shippedFolder, const Dictionary &dictionary,
           const Stress &stress)
        : m_request(request)
        , m_shipped(shippedFolder)
        , m_dictionary(dictionary)
        , m_stress(stress)
        , m_dir(request.folder)
    {}

    ImportResult run()
    {
        if (readFolder() && findRules()) {
            // A title too long keeps none of the words from being checked.
            const bool titled = checkTitle();
            if (chooseCode() && titled)
                titleFits();
            if (readWords())
                checkWords();
            if (m_result.ok() && !m_request.dryRun)
                writeLocked();
        }
        for (const Problem &finding : std::as_const(m_result.findings))
            m_result.refusals.append(refusalLine(finding));
        return m_result;
    }

private:
    // The words are checked without the lock (the dictionary takes its time);
    // the folder is read again under it, since a trainer, its update of the
    // shipped topics or another import may have changed test.dat meanwhile.
    void writeLocked()
    {
        const storage::FolderLock lock(storage::FolderLock::fileIn(m_request.folder));
        if (!lock.isLocked()) {
            refuse(lockRefusal(lock.outcome(), m_request.folder));
            return;
        }
        // A code chosen by number may have been taken meanwhile: it is chosen again.
        if (m_request.code.isEmpty())
            m_result.code.clear();
        if (readFolder() && chooseCode() && titleFits())
            write(lock);
    }

    void refuse(const QString &what, int line = 0) { m_result.findings.append({QString(), line, what}); }
    QString inFolder(const QString &name) const { return m_dir.filePath(name); }

    bool readFolder()
    {
        const QString topicFile = inFolder(QString::fromUtf16(storage::TopicListFileName));
        const storage::FileStatus read = storage::readWholeFile(topicFile, &m_topicBytes);
        if (read == storage::FileStatus::Missing) {
            refuse(Text::tr("%1 has no topic list: import into the trainer's folder").arg(m_request.folder));
            return false;
        }
        // A pipe or a link planted there, or a huge file, is refused before a byte is read.
        if (read != storage::FileStatus::Ok) {
            refuse(Text::tr("the topic list of %1 cannot be read").arg(m_request.folder));
            return false;
        }
        if (looksLikeUtf8(m_topicBytes)) {
            refuse(Text::tr("the topic list of %1 is UTF-8, not Windows-1251: the trainer could not read the new line")
                       .arg(m_request.folder));
            return false;
        }
        const storage::TopicList topics = storage::readTopicList(m_request.folder);
        m_taken.topicLines = topics.lines;
        if (topics.status == storage::FileStatus::OutOfRange || m_taken.topicLines.size() >= storage::MaxCount) {
            refuse(Text::tr("the topic list of %1 holds %2 topics, the most the trainer takes")
                       .arg(m_request.folder)
                       .arg(storage::MaxCount));
            return false;
        }
        // Users as the trainer reads them: each names a score file the code must not take.
        m_taken.users = storage::readUserList(m_request.folder).names;
        // A folder or a link of a word file's name takes the code as a file would.
        m_taken.files = m_dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return true;
    }

    // A folder with rules of its own (a content folder) declares every topic's
    // rule there; the trainer's folder has none, and the shipped rules serve.
    bool findRules()
    {
        const QString own = inFolder(QString::fromUtf16(storage::RulesFileName));
        if (QFileInfo(own).isFile()) {
            m_ownRules = true;
            m_rulesFolder = m_request.folder;
            if (m_request.rule.isEmpty()) {
                refuse(Text::tr("%1 declares the rule of every topic: name this one's").arg(m_request.folder));
                return false;
            }
        } else if (!m_shipped.isEmpty()
                   && QFileInfo(QDir(m_shipped).filePath(QString::fromUtf16(storage::RulesFileName))).isFile()) {
            m_rulesFolder = m_shipped;
        }
        if (m_request.rule.isEmpty())
            return true;
        if (m_rulesFolder.isEmpty()) {
            refuse(Text::tr("no rules to take rule '%1' from, neither in %2 nor beside the installed topics")
                       .arg(m_request.rule, m_request.folder));
            return false;
        }
        const QString path = QDir(m_rulesFolder).filePath(QString::fromUtf16(storage::RulesFileName));
        m_rules = checker::readRules(path);
        m_rule = m_rules.rule(m_request.rule);
        // A teacher names the rule as the topic list does.
        const QList<RuleChoice> choices = ruleChoices(m_rulesFolder);
        for (const RuleChoice &choice : choices) {
            if (!m_rule && choice.title.compare(m_request.rule.trimmed(), Qt::CaseInsensitive) == 0)
                m_rule = m_rules.rule(choice.rule);
        }
        if (!m_rule) {
            QStringList names;
            for (const RuleChoice &choice : choices)
                names.append(u"«%1»"_qs.arg(choice.title));
            m_result.unknownRule = true;
            refuse(Text::tr("there is no rule '%1'; the rules are %2").arg(m_request.rule, listed(names)));
            return false;
        }
        return true;
    }

    bool checkTitle()
    {
        m_title = m_request.title.trimmed();
        if (const QString problem = titleProblem(m_title); !problem.isEmpty()) {
            refuse(problem);
            m_result.findings.last().advice = Text::tr("write the title in one line of letters, figures and marks");
        }
        return m_result.ok();
    }

    bool titleFits()
    {
        if (const QString overflow = topicListOverflow(m_result.code + u' ' + m_title); !overflow.isEmpty()) {
            refuse(overflow);
            m_result.findings.last().advice
                = Text::tr("shorten the title by %n letters", nullptr, -titleRoom(m_result.code + u' ' + m_title));
        }
        return m_result.ok();
    }

    bool chooseCode()
    {
        if (!m_request.code.isEmpty()) {
            const QString problem = codeProblem(m_request.code, m_taken);
            if (!problem.isEmpty())
                refuse(problem);
            m_result.code = m_request.code;
            return m_result.ok();
        }
        if (const std::optional<QString> code = freeCode(m_taken)) {
            m_result.code = *code;
            return true;
        }
        refuse(Text::tr("no four-digit code is free"));
        return false;
    }

    bool readWords()
    {
        const WordList list = readWordList(m_request.file, m_rule ? m_rule->groups : QList<qint16>(), m_request.groups);
        m_records = list.records;
        m_lineRefusals = list.lineRefusals;
        m_result.lines = list.lines;
        m_result.findings += list.refusals;
        return list.read;
    }

    bool checkWords()
    {
        const QList<Problem> problems = m_records.isEmpty()
            ? QList<Problem>()
            : checkWordList(m_records, m_rule, m_rulesFolder, m_request.folder, m_dictionary, m_stress);
        QList<Problem> findings = m_lineRefusals + m_result.findings + problems;
        // A topic of a content folder is checked as a whole there, so it must
        // offer a real choice before it goes in.
        if (m_ownRules && m_rule) {
            QList<storage::WordRecord> records;
            for (const NumberedRecord &numbered : std::as_const(m_records))
                records.append(numbered.record);
            if (const QString what = choiceProblem(records); !what.isEmpty())
                findings.append({QString(), 0, what});
        }
        // In the order of the lines, those the reader refused among the others.
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        m_result.findings = findings;
        return m_result.ok();
    }

    void write(const storage::FolderLock &lock)
    {
        QList<storage::WordRecord> words;
        for (const NumberedRecord &numbered : std::as_const(m_records))
            words.append(numbered.record);

        const QString wordFile = inFolder(storage::wordFileName(m_result.code));
        const QString rulesFile = inFolder(QString::fromUtf16(storage::RulesFileName));
        QByteArray oldRules;
        if (!lock.stillHeld()) {
            refuse(lockTakenOver(m_request.folder));
            return;
        }
        if (storage::writeWordFile(wordFile, words) != storage::FileStatus::Ok) {
            refuse(notWritten(m_request.folder));
            return;
        }
        if (m_ownRules) {
            // The topic lines an import cut short left behind: it wrote the word
            // file and the rule, then stopped before the topic list named the
            // topic. Kept, they would fail the checker for good.
            auto cutShort = [this](const QString &code) {
                return QFileInfo(inFolder(storage::wordFileName(code))).isFile()
                    && std::none_of(m_taken.topicLines.cbegin(), m_taken.topicLines.cend(), [&](const QString &listed) {
                           return listed.left(4).compare(code, Qt::CaseInsensitive) == 0;
                       });
            };
            if (!lock.stillHeld()) {
                refuse(lockTakenOver(m_request.folder));
                return;
            }
            if (storage::declareTopicRule(rulesFile, m_result.code, m_rule->name, cutShort, &oldRules)
                != storage::FileStatus::Ok) {
                storage::deleteFile(wordFile);
                refuse(notWritten(m_request.folder));
                return;
            }
        }
        // The topic list last: until it names the topic, the trainer shows nothing new.
        if (!lock.stillHeld()) {
            refuse(lockTakenOver(m_request.folder));
            return;
        }
        if (storage::appendTopicLines(m_request.folder, {m_result.code + u' ' + m_title}) != storage::FileStatus::Ok) {
            storage::deleteFile(wordFile);
            if (m_ownRules)
                storage::writeWholeFile(rulesFile, oldRules);
            refuse(notWritten(m_request.folder));
            return;
        }
        m_result.words = m_records.size();
        m_result.topicLine = m_taken.topicLines.size() + 1;
    }

    const ImportRequest &m_request;
    QString m_shipped;
    const Dictionary &m_dictionary;
    const Stress &m_stress;
    QDir m_dir;
    ImportResult m_result;

    QByteArray m_topicBytes;
    TakenNames m_taken;
    bool m_ownRules = false;
    QString m_rulesFolder;
    RuleSet m_rules;
    const Rule *m_rule = nullptr;
    QString m_title;
    QList<NumberedRecord> m_records;
    QList<Problem> m_lineRefusals; // of lines the record reader refused
};

} // namespace

QString titleProblem(const QString &title)
{
    if (title.isEmpty())
        return Text::tr("the title is empty");
    if (std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return Text::tr("the title holds a line break or another control character");
    if (const QString c = firstUnencodable(title); !c.isEmpty())
        return Text::tr("the title holds %1, which Windows-1251 has no code for").arg(c);
    return {};
}

QString refusalLine(const Problem &finding)
{
    // A refusal that an allow-list entry settles says which entry, and where.
    const QString what = finding.doubt == Doubt::None
        ? finding.what
        : Text::tr("%1; %2: add the line '%3 # why' to %4")
              .arg(finding.what, finding.advice, finding.entries.value(0), finding.allowList);
    if (!finding.file.isEmpty())
        return problemLine({finding.file, finding.line, what});
    return finding.line > 0 ? Text::tr("line %1: %2").arg(finding.line).arg(what) : what;
}

namespace
{
// What the teacher is told of a change of the class's accepted words that was not made.
bool allowListChanged(storage::AllowListChange change, const QString &folder, QString *error)
{
    switch (change) {
    case storage::AllowListChange::Done:
        return true;
    case storage::AllowListChange::Busy:
        *error = lockRefusal(storage::FolderLock::Outcome::Busy, folder);
        return false;
    case storage::AllowListChange::LockNotAFile:
        *error = lockRefusal(storage::FolderLock::Outcome::NotALock, folder);
        return false;
    case storage::AllowListChange::NotLockable:
        *error = lockRefusal(storage::FolderLock::Outcome::NotWritable, folder);
        return false;
    case storage::AllowListChange::Unreadable:
        *error = Text::tr("the accepted words of %1 cannot be read").arg(folder);
        return false;
    case storage::AllowListChange::LockTakenOver:
        *error = lockTakenOver(folder);
        return false;
    case storage::AllowListChange::NotWritten:
        *error = notWritten(folder);
        return false;
    }
    return false;
}
} // namespace

bool allowInClass(const QString &folder, const QString &entry, const QString &reason, QString *error)
{
    return allowListChanged(storage::addAllowEntry(folder, entry, reason), folder, error);
}

QList<AllowEntry> classAllowList(const QString &folder)
{
    // A list that is not UTF-8 is shown all the same, as decoded.
    return storage::readAllowList(QDir(folder).filePath(QString::fromUtf16(storage::AllowListFileName))).entries;
}

bool takeBackFromClass(const QString &folder, const QString &entry, QString *error)
{
    return allowListChanged(storage::takeBackAllowEntry(folder, entry), folder, error);
}

ImportResult importTopic(const ImportRequest &request, const QString &shippedFolder, const Dictionary &dictionary,
                         const Stress &stress)
{
    return Import(request, shippedFolder, dictionary, stress).run();
}

} // namespace checker
