// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/rules.h"

#include "checker/findingtexts.h"
#include "rules/lettergroups.h"
#include "storage/topiclist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Rules)
};
} // namespace

namespace
{

// Matches lower-case letters only, so callers lower the text first. ё is listed apart because its
// code lies outside the range а-я, and an empty string does not match.
bool isRussianWord(const QString &text)
{
    static const QRegularExpression letters(u"^[а-яё]+$"_qs);
    return letters.match(text).hasMatch();
}

// Said of a property written with values it does not take, or without those it needs.
QString takesNoValues(const QString &kind)
{
    return Text::tr("'%1' takes no values").arg(kind);
}

QString needsAValue(const QString &kind)
{
    return Text::tr("'%1' needs at least one value").arg(kind);
}

// Fills a RuleSet from the lines of a rules file, fed to line() in order. A rule line opens a
// rule, the indented lines below it go through property() into that rule, and a topic line closes
// it. A faulty line is noted as a problem and reading goes on, so one run tells them all. finish()
// must come after the last line, since a topic may name a rule declared further down.
class RulesReader
{
public:
    // Keeps a reference, so the set must outlive the reader.
    explicit RulesReader(RuleSet &set)
        : m_set(set)
    {}

    void line(int number, const QString &raw)
    {
        // Without a '#' indexOf gives -1, and left(-1) keeps the whole line.
        const QString text = raw.left(raw.indexOf(u'#')).trimmed();
        if (text.isEmpty())
            return;
        // Counted before the line is understood, so refused lines are in the number too.
        ++m_set.records;
        m_number = number;
        const QStringList words = text.split(QRegularExpression(u"\\s+"_qs));
        // The indent is looked for in raw because trimming has removed it from text. raw has a
        // first character here, since text is not empty.
        if (raw[0] == u' ' || raw[0] == u'\t')
            property(words);
        else if (words[0] == u"rule"_qs)
            rule(words);
        else if (words[0] == u"topic"_qs)
            topic(words);
        else
            problem(Text::tr("'%1' is neither 'rule NAME' nor 'topic CODE NAME' (properties are indented)").arg(text));
    }

    // Checks what needs the whole file: topics against rules in both directions, and the
    // properties of a rule against each other, in whatever order they were written. Its problems
    // carry the line of the topic or rule itself, as m_number still holds the last line read.
    void finish()
    {
        QHash<QString, bool> used;
        for (const TopicRule &topic : std::as_const(m_set.topics)) {
            if (m_set.rules.contains(topic.rule))
                used[topic.rule] = true;
            else
                m_set.problems.append(
                    {QString::fromUtf16(storage::RulesFileName), topic.line,
                     Text::tr("topic '%1' names rule '%2', which is not declared").arg(topic.code, topic.rule)});
        }
        // A QHash has no fixed order, so these problems need not come in the order of the file.
        for (const Rule &rule : std::as_const(m_set.rules)) {
            if (!rule.contrast.isEmpty() && !rule.unstressed)
                m_set.problems.append({QString::fromUtf16(storage::RulesFileName), rule.line,
                                       Text::tr("rule '%1' has 'contrast' but is not 'unstressed'").arg(rule.name)});
            // Repeated words count each time: three entries pass, a fourth is a problem even if it
            // repeats another.
            if (rule.contrast.size() > ContrastLimit)
                m_set.problems.append({QString::fromUtf16(storage::RulesFileName), rule.line,
                                       Text::tr("rule '%1' keeps %2 stressed words as contrast, more than %3")
                                           .arg(rule.name)
                                           .arg(rule.contrast.size())
                                           .arg(ContrastLimit)});
            if (!used.contains(rule.name))
                m_set.problems.append({QString::fromUtf16(storage::RulesFileName), rule.line,
                                       Text::tr("rule '%1' is used by no topic").arg(rule.name)});
        }
    }

private:
    void problem(const QString &what)
    {
        m_set.problems.append({QString::fromUtf16(storage::RulesFileName), m_number, what});
    }

    void rule(const QStringList &words)
    {
        // Cleared before any check, so that the properties under a refused rule line are reported
        // as standing under no rule instead of changing the rule before it.
        m_current.clear();
        static const QRegularExpression name(u"^[a-z]+(-[a-z]+)*$"_qs);
        if (words.size() != 2)
            return problem(Text::tr("a rule line is 'rule NAME'"));
        // Takes "a" or "ab-cd", but not "ab--cd", "-ab", "Ab" or "ab1".
        if (!name.match(words[1]).hasMatch())
            return problem(Text::tr("rule name '%1' is not lower-case Latin words joined by hyphens").arg(words[1]));
        if (m_set.rules.contains(words[1]))
            return problem(
                Text::tr("rule '%1' is already declared on line %2").arg(words[1]).arg(m_set.rules[words[1]].line));
        m_current = words[1];
        Rule rule;
        rule.name = m_current;
        rule.line = m_number;
        m_set.rules.insert(m_current, rule);
        m_properties.clear();
    }

    void topic(const QStringList &words)
    {
        // A topic line ends the rule above it: an indented line after it belongs to nothing.
        m_current.clear();
        if (words.size() != 3)
            return problem(Text::tr("a topic line is 'topic CODE NAME'"));
        const QString &code = words[1];
        if (code.size() != 4)
            return problem(Text::tr("topic code '%1' is not four characters").arg(code));
        // Codes that differ only in case are one topic: "AB01" after "ab01" is refused. The code
        // as written is kept for messages.
        const QString key = code.toLower();
        if (m_set.topics.contains(key))
            return problem(Text::tr("topic '%1' is already declared on line %2").arg(code).arg(m_set.topics[key].line));
        // The rule's name is not looked up yet, as its declaration may follow.
        m_set.topics.insert(key, {code, words[2], m_number});
    }

    void property(const QStringList &words)
    {
        if (m_current.isEmpty())
            return problem(Text::tr("property '%1' stands under no rule").arg(words[0]));
        // m_current is set only once its rule is in the hash, so this finds the rule and adds
        // none. The reference holds because nothing is inserted into the hash below.
        Rule &rule = m_set.rules[m_current];
        const QString &kind = words[0];
        const QStringList values = words.mid(1);
        // A property is entered in m_properties only when accepted, so one refused for its values
        // may be given again.
        if (m_properties.contains(kind))
            return problem(Text::tr("rule '%1' has '%2' already").arg(rule.name, kind));

        if (kind == u"unstressed"_qs || kind == u"stressed"_qs) {
            if (!values.isEmpty())
                return problem(takesNoValues(kind));
            // The check above catches the same word twice; this one catches the opposite word.
            if (rule.unstressed || rule.stressed)
                return problem(Text::tr("rule '%1' cannot be 'stressed' and 'unstressed' at once").arg(rule.name));
            (kind == u"unstressed"_qs ? rule.unstressed : rule.stressed) = true;
            m_properties.insert(kind);
            return;
        }
        if (kind == u"by-letter-before"_qs) {
            if (!values.isEmpty())
                return problem(takesNoValues(kind));
            rule.byLetterBefore = true;
            m_properties.insert(kind);
            return;
        }
        if (kind == u"groups"_qs) {
            if (values.isEmpty())
                return problem(needsAValue(kind));
            // Collected apart, so that one bad value leaves the rule's groups as they were.
            QList<qint16> groups;
            for (const QString &value : values) {
                bool number = false;
                const int group = value.toInt(&number);
                // The range is tested on the int before it is narrowed: 65537 as a qint16 would
                // become 1 and pass. toInt accepts "+3", hence the test for a plus sign.
                if (!number || group < 1 || group > 11 || !letterGroupRow(qint16(group)) || value.startsWith(u'+'))
                    return problem(findings::groupNotANumber(value));
                groups.append(qint16(group));
            }
            rule.groups = groups;
            m_properties.insert(kind);
            return;
        }
        // The remaining properties are all lists of letters and share the checks below; target is
        // the list to fill.
        QStringList *target = nullptr;
        const bool oneLetter = kind == u"before"_qs || kind == u"after"_qs;
        if (kind == u"before"_qs)
            target = &rule.before;
        else if (kind == u"after"_qs)
            target = &rule.after;
        else if (kind == u"prefixes"_qs)
            target = &rule.prefixes;
        else if (kind == u"follows"_qs)
            target = &rule.follows;
        else if (kind == u"roots"_qs)
            target = &rule.roots;
        else if (kind == u"endings"_qs)
            target = &rule.endings;
        else if (kind == u"contrast"_qs)
            target = &rule.contrast;
        else
            return problem(
                Text::tr(
                    "'%1' is none of groups, unstressed, stressed, before, after, prefixes, follows, roots, endings, "
                    "contrast, by-letter-before")
                    .arg(kind));
        if (values.isEmpty())
            return problem(needsAValue(kind));
        // An adverb's а/о ends the word: "-" is the ending of no letters.
        const bool ending = target == &rule.endings;
        QStringList letters;
        for (const QString &value : values) {
            const QString lower = value.toLower();
            if (ending && lower == u"-"_qs) {
                // The empty string stands for a gap that ends the word; on any other property "-"
                // falls through and is refused.
                letters.append(QString());
                continue;
            }
            // Each Russian letter is one QChar, so size() counts letters.
            if (!isRussianWord(lower) || (oneLetter && lower.size() != 1)) {
                const QString wanted = oneLetter ? Text::tr("one Russian letter")
                    : ending                     ? Text::tr("a string of Russian letters or '-'")
                                                 : Text::tr("a string of Russian letters");
                return problem(Text::tr("'%1' of '%2' is not %3").arg(value, kind, wanted));
            }
            letters.append(lower);
        }
        *target = letters;
        m_properties.insert(kind);
    }

    RuleSet &m_set;
    int m_number = 0;
    QString m_current; // the rule that indented lines belong to
    // The properties accepted so far for m_current, emptied when a new rule opens.
    QSet<QString> m_properties;
};

} // namespace

// Null both for an unknown topic and for a topic whose rule is not declared. The pointer leads
// into this set and holds only while its rules stay unchanged.
const Rule *RuleSet::ruleOfTopic(const QString &code) const
{
    const auto topic = topics.constFind(code.toLower());
    return topic == topics.cend() ? nullptr : rule(topic->rule);
}

const Rule *RuleSet::rule(const QString &name) const
{
    const auto it = rules.constFind(name);
    return it == rules.cend() ? nullptr : &*it;
}

RuleSet readRules(const QString &path)
{
    RuleSet set;
    const storage::TextLines text = storage::readUtf8Lines(path);
    switch (text.status) {
    case storage::TextRead::Read:
        break;
    case storage::TextRead::Missing:
        return set;
    case storage::TextRead::Unreadable:
        set.present = true;
        set.problems.append({QString::fromUtf16(storage::RulesFileName), 0, findings::cannotBeRead()});
        return set;
    case storage::TextRead::NotUtf8:
        set.present = true;
        set.problems.append({QString::fromUtf16(storage::RulesFileName), 0, findings::notUtf8()});
        return set;
    }
    set.present = true;
    RulesReader reader(set);
    const QStringList &lines = text.lines;
    // Lines are numbered from 1 in messages.
    for (int i = 0; i < lines.size(); ++i)
        reader.line(i + 1, lines[i]);
    reader.finish();
    return set;
}

// A folder counts only when it holds the rules file; the installed one is tried first.
QString shippedContent()
{
    const QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(BUKVOPLET_INSTALLED_CONTENT)),
        QString::fromUtf8(BUKVOPLET_SOURCE_CONTENT)};
    for (const QString &folder : candidates) {
        if (QFileInfo(QDir(folder).filePath(QString::fromUtf16(storage::RulesFileName))).isFile())
            return QDir::cleanPath(folder);
    }
    return {};
}

QList<RuleChoice> ruleChoices(const QString &folder)
{
    const RuleSet rules = readRules(QDir(folder).filePath(QString::fromUtf16(storage::RulesFileName)));
    QList<RuleChoice> choices;
    QSet<QString> named;
    for (const QString &line : storage::readTopicList(folder).lines) {
        // An unlisted topic gives a default TopicRule with an empty rule name. No declared rule
        // has an empty name, so the line is skipped.
        const TopicRule topic = rules.topics.value(line.left(4).toLower());
        if (!rules.rules.contains(topic.rule) || named.contains(topic.rule))
            continue;
        // Later topics with the same rule are passed over, so the first one gives the title: the
        // line's text after its four-character code.
        named.insert(topic.rule);
        choices.append({topic.rule, line.mid(4).trimmed()});
    }
    QStringList rest;
    for (auto it = rules.rules.cbegin(); it != rules.rules.cend(); ++it) {
        if (!named.contains(it.key()))
            rest.append(it.key());
    }
    // Sorted because the hash would give these names in a varying order.
    rest.sort();
    for (const QString &rule : std::as_const(rest))
        choices.append({rule, rule});
    return choices;
}

QString listed(const QStringList &items)
{
    return items.join(u", "_qs);
}

} // namespace checker
