// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/allowlist.h"

#include "checker/dictionary.h"
#include "checker/findingtexts.h"
#include "checker/linechecks.h"
#include "checker/stress.h"
#include "storage/allowlist.h"

#include <QCoreApplication>

namespace checker
{

namespace
{
// The messages of the content check, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};
} // namespace

// Entries are added to those already held, so one object can take several files in turn. An entry
// that is held already is passed over in silence when classList is true, and told as a problem by
// the add function otherwise.
void AllowList::read(const QString &filePath, const QString &name, bool classList)
{
    const storage::AllowListFile list = storage::readAllowList(filePath);
    switch (list.status) {
    case storage::TextRead::Read:
        break;
    case storage::TextRead::Missing:
        return; // no allow-list is an empty one
    case storage::TextRead::Unreadable:
        // A pipe, a link or a huge file planted in the class folder is refused at once.
        m_problems.append({name, 0, findings::cannotBeRead()});
        return;
    case storage::TextRead::NotUtf8:
        m_problems.append({name, 0, findings::notUtf8()});
        return;
    }
    for (const storage::AllowEntry &line : list.entries) {
        const int number = line.line;
        // Counted before any test, so a faulty or repeated entry is in the total that checkUse
        // gives to tally.
        ++m_entries;
        const QString &written = line.entry;
        const QString &reason = line.reason;
        QString what;
        // The order of the branches decides. An entry without a reason is never stored, and "!" is
        // tested before the acute, so a "!" entry goes to addNotYo whatever else it holds.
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
            m_problems.append({name, number, what});
    }
}

void AllowList::takeAsShipped()
{
    // Only the keys are copied. The entries stay in the three hashes, so the lookups still find
    // them. Call this after the shipped list is read and before the next one, or that list's
    // entries too would be left out of checkUse.
    m_shippedEntries = {m_lines.keyBegin(), m_lines.keyEnd()};
    m_shippedStress = {m_stressEntries.keyBegin(), m_stressEntries.keyEnd()};
    m_shippedNotYo = {m_notYo.keyBegin(), m_notYo.keyEnd()};
    m_problems.clear();
    m_entries = 0;
}

bool AllowList::allowsWord(const QString &word)
{
    if (!m_lines.contains(word))
        return false;
    m_used.insert(word);
    return true;
}

bool AllowList::allowsE(const QString &key)
{
    if (!m_notYo.contains(key))
        return false;
    m_notYoUsed.insert(key);
    return true;
}

std::optional<int> AllowList::stressedVowel(const QString &key)
{
    const auto entry = m_stressEntries.constFind(key);
    if (entry == m_stressEntries.cend())
        return std::nullopt;
    // This mark is what checkUse looks for; hasStress answers from the same hash but leaves none.
    m_stressUsed.insert(key);
    return entry->vowel;
}

// Builds the key just as the add functions do, and must change with them: "! все" is sought as
// "все", "гора́" as "гора", and a plain word in its normalised form with its case kept.
bool AllowList::isListed(const QString &written) const
{
    if (written.startsWith(u'!'))
        return m_notYo.contains(normalised(written.mid(1).trimmed()).toLower());
    if (written.contains(Acute)) {
        QString word = written;
        word.remove(Acute);
        return m_stressEntries.contains(word.toLower());
    }
    return m_lines.contains(normalised(written));
}

QString AllowList::addWord(const QString &word, int number)
{
    if (word.isEmpty() || !letterProblem(word, word).isEmpty())
        return findings::notAWord(word);
    // A word with a hyphen is stored without asking the dictionary, so it may be listed even if
    // its spelling is known.
    if (!word.contains(u'-') && m_dictionary.spells(word))
        return Text::tr("'%1' is in the dictionary already").arg(word);
    if (m_lines.contains(word))
        return findings::alreadyOnLine(word, m_lines[word]);
    m_lines.insert(word, number);
    return {};
}

// "гора́": the acute follows the vowel that is stressed in the sense meant.
QString AllowList::addStress(const QString &written, int number)
{
    const qsizetype acute = written.indexOf(Acute);
    QString word = written;
    word.remove(Acute);
    word = word.toLower();
    // The count is tested first: with no acute the index is -1, and with one at the very start it
    // is 0, so acute - 1 is used as an index only when a character stands there.
    if (written.count(Acute) != 1 || acute == 0 || !isVowelLetter(written[acute - 1]))
        return Text::tr("'%1' must carry one acute (U+0301), right after the stressed vowel").arg(written);
    if (!letterProblem(word, word).isEmpty())
        return findings::notAWord(written);
    if (m_stressEntries.contains(word))
        return Text::tr("the stress of '%1' is already on line %2").arg(word).arg(m_stressEntries[word].line);
    // In "гора́" the acute is at index 4; the four letters before it hold two vowels, so vowel is
    // 1, counted from 0.
    const int vowel = vowelLetterCount(written.left(acute)) - 1;
    // Mueller's accents are only recommended: an entry that espeak-ng
    // needs is kept where they are installed too.
    if (m_stress.read(word).spoken == QList<int>{vowel})
        return Text::tr("the stress of '%1' is read so already").arg(written);
    m_stressEntries.insert(word, {number, vowel});
    return {};
}

// "! все": the е of the word is meant, though its ё-spelling is a word too.
QString AllowList::addNotYo(const QString &written, int number)
{
    const QString word = normalised(written).toLower();
    if (word.isEmpty() || !letterProblem(word, word).isEmpty())
        return findings::notAWord(written);
    if (!word.contains(u'е'))
        return Text::tr("'%1' holds no е").arg(written);
    if (m_notYo.contains(word))
        return Text::tr("'! %1' is already on line %2").arg(word).arg(m_notYo[word]);
    m_notYo.insert(word, number);
    return {};
}

// Call this once, after the records are checked: the marks are set during those checks, and a
// second call would append the same unused entries again. QHash keeps no order, so the problems
// are not appended by line.
void AllowList::checkUse(Report &report)
{
    const QString name = QString::fromUtf16(storage::AllowListFileName);
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        if (!m_used.contains(it.key()) && !m_shippedEntries.contains(it.key()))
            m_problems.append({name, it.value(), Text::tr("'%1' is used by no record").arg(it.key())});
    }
    for (auto it = m_stressEntries.cbegin(); it != m_stressEntries.cend(); ++it) {
        if (!m_stressUsed.contains(it.key()) && !m_shippedStress.contains(it.key()))
            m_problems.append(
                {name, it->line, Text::tr("the stress of '%1' is asked by no record of a stress rule").arg(it.key())});
    }
    for (auto it = m_notYo.cbegin(); it != m_notYo.cend(); ++it) {
        if (!m_notYoUsed.contains(it.key()) && !m_shippedNotYo.contains(it.key()))
            m_problems.append(
                {name, it.value(), Text::tr("'! %1': no record fills its е where an ё-word is made").arg(it.key())});
    }
    tally(report, m_problems, m_entries);
}

} // namespace checker
