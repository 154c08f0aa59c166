// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"
#include "storage/allowlist.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace checker
{

class Dictionary;
class Stress;

inline constexpr QChar Acute = QChar(0x0301);

// The allow-list's three kinds of entry: a word the dictionary lacks, a word's
// stress where espeak-ng reads another sense, and an е that is not an ё. It
// notes the entries records use, so that an entry no record needs is told.
class AllowList
{
public:
    AllowList(const Dictionary &dictionary, const Stress &stress)
        : m_dictionary(dictionary)
        , m_stress(stress)
    {}

    // name: how its problems name the file. A class's entry that the shipped
    // list makes already is no fault of the class's list.
    void read(const QString &filePath, const QString &name, bool classList);
    // The entries read so far are the shipped list's: they are allowed, but
    // checked with the shipped topics, not here.
    void takeAsShipped();
    bool hasShipped() const
    {
        return !m_shippedEntries.isEmpty() || !m_shippedStress.isEmpty() || !m_shippedNotYo.isEmpty();
    }

    // Each of these notes the entry as used when it is there.
    // word: normalised.
    bool allowsWord(const QString &word);
    // key: normalised, lower case.
    bool allowsE(const QString &key);
    // The stressed vowel (among the word's vowel letters, from 0) of the lower-case word.
    std::optional<int> stressedVowel(const QString &key);
    bool hasStress(const QString &key) const { return m_stressEntries.contains(key); }

    // Entries of the allow-list count as records too, so that its problems show in the tally.
    void checkUse(Report &report);
    const QList<Problem> &problems() const { return m_problems; }

private:
    bool isListed(const QString &written) const;
    QString addWord(const QString &word, int number);
    QString addStress(const QString &written, int number);
    QString addNotYo(const QString &written, int number);

    struct StressEntry
    {
        int line = 0;
        int vowel = 0; // among the word's vowel letters, from 0
    };

    const Dictionary &m_dictionary;
    const Stress &m_stress;
    QHash<QString, int> m_lines; // normalised word -> its line
    QSet<QString> m_used;
    QHash<QString, StressEntry> m_stressEntries; // lower-case word
    QSet<QString> m_stressUsed;
    QHash<QString, int> m_notYo; // normalised lower-case word -> its line
    QSet<QString> m_notYoUsed;
    QSet<QString> m_shippedEntries; // read for a class folder, checked with the shipped topics
    QSet<QString> m_shippedStress;
    QSet<QString> m_shippedNotYo;
    QList<Problem> m_problems;
    int m_entries = 0;
};

} // namespace checker
