// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/datafiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace checker
{

inline constexpr char16_t DefaultDictionary[] = u"/usr/share/hunspell/ru_RU"; // .aff and .dic
inline constexpr char16_t AllowListFileName[] = u"allow-list.txt";
// The most records, in percent, one button may be right for in a topic with a rule.
inline constexpr int ChoiceShareLimit = 80;

// Why a record is refused when a teacher's word may settle it: the dictionary
// lacks the word, or espeak-ng's stress may not be the one meant. A plain
// fault (a second choice that makes a word, a gap off the rule) is no doubt.
enum class Doubt
{
    None,
    Dictionary,
    Stress,
};

// One thing wrong with the content. Line 0 stands for the file as a whole.
struct Problem
{
    Problem() = default;
    Problem(const QString &file, int line, const QString &what, const QString &word = QString())
        : file(file)
        , line(line)
        , what(what)
        , word(word)
    {}

    QString file; // name inside the checked folder
    int line = 0;
    QString what;
    QString word;         // the record's word as written, when the problem is a record's
    QString advice;       // what to do about it, when more can be said than the problem itself
    Doubt doubt = Doubt::None;
    QStringList entries;  // allow-list entries any one of which settles a doubt
    QString allowList;    // the path of the allow-list an entry settling it goes into
};

// Every line of the topic list and of the word files is one record; a record
// fails when any problem sits on its line.
struct Report
{
    QList<Problem> problems;
    int passed = 0;
    int failed = 0;
    bool ok() const { return problems.isEmpty(); }
};

// A Hunspell dictionary, asked about single words without a hyphen.
class Dictionary
{
public:
    // base: the path of the .aff and .dic files without their extension.
    static std::unique_ptr<Dictionary> open(const QString &base, QString *error);
    ~Dictionary();

    bool spells(const QString &word) const;
    // The path it was opened with, for readers of its word list.
    QString base() const;

private:
    struct Impl;
    explicit Dictionary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class Stress;
struct Rule;

// Checks folder/test.dat, the word file of each topic line, and the checker's
// own folder/allow-list.txt and folder/rules.txt. The words of shippedFolder's
// allow-list (when it is another folder) are allowed too, as for an import.
Report checkFolder(const QString &folder, const Dictionary &dictionary, const Stress &stress,
                   const QString &shippedFolder = QString());

// A record of a word list, with the number of the line it stands on.
struct NumberedRecord
{
    int line = 0;
    storage::WordRecord record;
};

// Checks a word list that is to become a topic as the records of a word file
// are checked, with allowFolder's allow-list and then classFolder's (when it
// is another folder); with no rule, the dictionary checks alone. Its own
// problems name no file; an allow-list's name it.
QList<Problem> checkWordList(const QList<NumberedRecord> &records, const Rule *rule, const QString &allowFolder,
                             const QString &classFolder, const Dictionary &dictionary, const Stress &stress);

// What makes the records of a topic with a rule no real choice: fewer than
// two buttons are ever right, or one is right for more than ChoiceShareLimit
// percent of them, so that pressing one button alone scores (nearly) full
// marks. Empty when the choice is real.
QString choiceProblem(const QList<storage::WordRecord> &records);

// What is wrong with a topic line whose entry, with a two-digit score and a
// three-digit time, would not show whole in the trainer's topic list; empty
// when it fits. Needs a QGuiApplication.
QString topicListOverflow(const QString &topicLine);

// How many more letters the title of a topic line has room for in the
// trainer's topic list (with a two-digit score and a three-digit time);
// negative: how many too many. Needs a QGuiApplication.
int titleRoom(const QString &topicLine);

// A word as the teacher's window shows it: the vowel an acute marks as a
// capital (осЕнины), since the face draws no combining accent.
QString shownStress(const QString &text);

// "file:line: what is wrong"
QString problemLine(const Problem &problem);
// "N passed, N failed"
QString summaryLine(const Report &report);

// A character as a message names it: "'ō' (U+014D)", a control character by its number alone.
QString characterName(char32_t c);

// True when the bytes hold more than ASCII and all of it is valid UTF-8.
bool looksLikeUtf8(const QByteArray &bytes);

// One line of a word file (without its line end) through the trainer's record
// reader, alone: the record when it holds exactly three fields.
enum class LineFields
{
    Three,
    TooFew,
    TooMany
};
LineFields readWordLine(const QByteArray &line, storage::WordRecord *record);

// ё is е to the dictionary.
QString normalised(const QString &word);
// What filling the gap with a button's choice puts into the word: the
// recorded letters (ё for group 3's "Е"), nothing for an absent sign; no
// value for a button the group does not offer.
std::optional<QString> insertedText(qint16 group, qint16 button);

} // namespace checker
