// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace checker
{

// Russian stress as espeak-ng's dictionary gives it, or, for the forms it
// marks, Mueller's dictionary with accents, when installed. espeak-ng keeps one
// voice for the whole process, so only one of these may be open at a time.
class Stress
{
public:
    static std::unique_ptr<Stress> open(QString *error);
    ~Stress();
    Stress(const Stress &) = delete;
    Stress &operator=(const Stress &) = delete;

    struct Reading
    {
        QString phonemes;  // as espeak-ng writes them, for messages
        QList<int> vowels; // the stressed vowels, counted from 0 among the word's vowel letters
        bool fits = false; // the reading has as many vowels as the word has vowel letters
        // Mueller's accents or espeak-ng's own word list give the stress;
        // otherwise espeak-ng's rules guess it, and homographs and rarer
        // words are often guessed wrong.
        bool listed = false;
        // The stressed vowels espeak-ng alone gives, whether Mueller's marks
        // the word or not: what a machine without those reads.
        QList<int> spoken;
    };
    Reading read(const QString &word) const;

private:
    Stress() = default;
};

// Vowel letters of Russian: а е ё и о у ы э ю я, either case.
bool isVowelLetter(QChar c);
int vowelLetterCount(const QString &text);

} // namespace checker
