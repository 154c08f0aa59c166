// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/wordfile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace checker
{

class AllowList;
class Dictionary;
class FileCheck;
class Stress;
struct Rule;

// The most records, in percent, one button may be right for in a topic with a rule.
inline constexpr int ChoiceShareLimit = 80;

// What makes the records of a topic with a rule no real choice: fewer than
// two buttons are ever right, or one is right for more than ChoiceShareLimit
// percent of them, so that pressing one button alone scores (nearly) full
// marks. Empty when the choice is real.
QString choiceProblem(const QList<storage::WordRecord> &records);

// What filling the gap with a button's choice puts into the word: the
// recorded letters (ё for group 3's "Е"), nothing for an absent sign; no
// value for a button the group does not offer.
std::optional<QString> insertedText(qint16 group, qint16 button);

// The rules a record must follow: its group, button and gap, the words its
// choices make, and what its topic's rule says of the letters and the stress.
class RecordRules
{
public:
    // allowListPath: the allow-list a teacher's entry settling a doubt goes into.
    RecordRules(const Dictionary &dictionary, const Stress &stress, AllowList &allow, const QString &allowListPath)
        : m_dictionary(dictionary)
        , m_stress(stress)
        , m_allow(allow)
        , m_allowListPath(allowListPath)
    {}

    void checkRecord(FileCheck &check, int line, const storage::WordRecord &record, const Rule *rule);
    // The choice the records of a word file leave, as a whole.
    void checkChoice(FileCheck &check, const QList<storage::WordRecord> &records, const Rule &rule);
    // True when a record of the rule's topics made the contrast word.
    bool madeContrast(const Rule &rule, const QString &word) const;

private:
    bool checkWords(FileCheck &check, int line, const QString &word, qint16 group, qint16 button);
    void checkYo(FileCheck &check, int line, const QString &word, qint16 group, qint16 button);
    void checkRule(FileCheck &check, int line, const QString &word, qint16 group, qint16 button, const Rule &rule);
    void stressDoubt(FileCheck &check, const QStringList &entries);
    template <typename Problem>
    void checkStress(FileCheck &check, const Problem &problem, const QString &filled, const QString &before,
                     const QString &text, bool mustBeUnstressed);
    bool isWord(const QString &text, bool rightAnswer);

    const Dictionary &m_dictionary;
    const Stress &m_stress;
    AllowList &m_allow;
    QString m_allowListPath;
    QSet<QString> m_contrastUsed; // rule name and word
};

} // namespace checker
