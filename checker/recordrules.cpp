// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/recordrules.h"

#include "checker/allowlist.h"
#include "checker/brackets.h"
#include "checker/decision.h"
#include "checker/dictionary.h"
#include "checker/findingtexts.h"
#include "checker/linechecks.h"
#include "checker/rules.h"
#include "checker/stress.h"

#include "rules/lettergroups.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace checker
{

namespace
{
// The messages of the content check, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};

const QString Gap = u".."_qs;

bool isPlainNumber(const QString &field)
{
    static const QRegularExpression digits(u"^[0-9]+$"_qs);
    return digits.match(field).hasMatch();
}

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

// True when the text is one of the prefixes, or several of them in a row
// (небез: не, без), so that a word's own letters never pass for one.
bool isPrefixes(const QString &text, const QStringList &prefixes)
{
    return std::any_of(prefixes.cbegin(), prefixes.cend(), [&text, &prefixes](const QString &prefix) {
        return text.endsWith(prefix)
            && (text.size() == prefix.size() || isPrefixes(text.chopped(prefix.size()), prefixes));
    });
}

bool holdsRoot(const QString &filled, qsizetype gap, qsizetype length, const QStringList &roots)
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
QStringList stressEntries(const QString &filled, int gapVowel, bool mustBeUnstressed, const QList<int> &read)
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

} // namespace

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

void RecordRules::checkChoice(FileCheck &check, const QList<storage::WordRecord> &records, const Rule &rule)
{
    if (const QString what = choiceProblem(records); !what.isEmpty())
        check.problem(0, what);
    for (const QString &what : decisionProblems(records, m_dictionary, rule.byLetterBefore))
        check.problem(0, what);
}

void RecordRules::checkRecord(FileCheck &check, int line, const storage::WordRecord &record, const Rule *rule)
{
    bool ok = true;
    std::optional<qint16> group;
    if (isPlainNumber(record.group))
        group = storage::wordNumber(record.group);
    if (!group || !letterGroupRow(*group)) {
        check.problem(line, findings::groupNotANumber(record.group));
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
bool RecordRules::checkWords(FileCheck &check, int line, const QString &word, qint16 group, qint16 button)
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
                    m_allowListPath);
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
void RecordRules::checkYo(FileCheck &check, int line, const QString &word, qint16 group, qint16 button)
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
    if (m_allow.allowsE(key))
        return;
    check.problem(line, Text::tr("'%1' is '%2', a word of its own: the gap is ё, not е").arg(filled, withYo));
    check.advise(Text::tr("write the word with ё, or leave it out if е is meant"));
}

void RecordRules::checkRule(FileCheck &check, int line, const QString &word, qint16 group, qint16 button,
                            const Rule &rule)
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
            problem(letter.isEmpty()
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
        problem(
            Text::tr("'%1' before the gap in '%2' is none of the prefixes %3").arg(before, word, listed(rule.follows)));
    if (!rule.roots.isEmpty() && !holdsRoot(filled.toLower(), gap, text.size(), rule.roots))
        problem(Text::tr("'%1' holds none of the roots %2 around the gap").arg(filled, listed(rule.roots)));
    if (!rule.endings.isEmpty() && !rule.endings.contains(after)) {
        QStringList endings = rule.endings;
        std::replace(endings.begin(), endings.end(), QString(), u"-"_qs);
        problem(
            after.isEmpty()
                ? Text::tr("'%1' ends at the gap, which none of the endings %2 does").arg(word, listed(endings))
                : Text::tr("'%1' after the gap in '%2' is none of the endings %3").arg(after, word, listed(endings)));
    }
    // A contrast word is stressed on purpose, beside the unstressed ones.
    const bool contrast = rule.unstressed && rule.contrast.contains(filled.toLower());
    if (contrast)
        m_contrastUsed.insert(rule.name + u'\n' + filled.toLower());
    if ((rule.unstressed && !contrast) || rule.stressed)
        checkStress(check, problem, filled, before, text, rule.unstressed);
}

void RecordRules::stressDoubt(FileCheck &check, const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    check.doubt(Doubt::Stress, entries, Text::tr("if the stress is read wrong, accept the word with its right stress"),
                m_allowListPath);
}

template <typename Problem>
void RecordRules::checkStress(FileCheck &check, const Problem &problem, const QString &filled, const QString &before,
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
    if (const std::optional<int> entry = m_allow.stressedVowel(key)) {
        stressed.append(*entry);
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
    const bool listed = m_allow.hasStress(key) || sure;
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
bool RecordRules::isWord(const QString &text, bool rightAnswer)
{
    const QString word = normalised(text);
    if (m_allow.allowsWord(word))
        return true;
    if (!word.contains(u'-'))
        return m_dictionary.spells(word);
    if (rightAnswer)
        return false;
    const QStringList parts = word.split(u'-');
    return std::all_of(parts.cbegin(), parts.cend(),
                       [this](const QString &part) { return !part.isEmpty() && m_dictionary.spells(part); });
}

bool RecordRules::madeContrast(const Rule &rule, const QString &word) const
{
    return m_contrastUsed.contains(rule.name + u'\n' + word);
}

} // namespace checker
