// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/datafiles.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace checker
{

inline constexpr char16_t DefaultDictionary[] = u"/usr/share/hunspell/ru_RU"; // .aff and .dic
inline constexpr char16_t AllowListFileName[] = u"allow-list.txt";

// One thing wrong with the content. Line 0 stands for the file as a whole.
struct Problem
{
    QString file; // name inside the checked folder
    int line = 0;
    QString what;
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

private:
    struct Impl;
    explicit Dictionary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class Stress;
struct Rule;

// Checks folder/test.dat, the word file of each topic line, and the checker's
// own folder/allow-list.txt and folder/rules.txt.
Report checkFolder(const QString &folder, const Dictionary &dictionary, const Stress &stress);

// A record of a word list, with the number of the line it stands on.
struct NumberedRecord
{
    int line = 0;
    storage::WordRecord record;
};

// Checks a word list that is to become a topic as the records of a word file
// are checked, with allowFolder's allow-list; with no rule, the dictionary
// checks alone. Its own problems name no file; the allow-list's name it.
QList<Problem> checkWordList(const QList<NumberedRecord> &records, const Rule *rule, const QString &allowFolder,
                             const Dictionary &dictionary, const Stress &stress);

// What is wrong with a topic line whose entry, with a two-digit score and a
// three-digit time, would not show whole in the trainer's topic list; empty
// when it fits. Needs a QGuiApplication.
QString topicListOverflow(const QString &topicLine);

// "file:line: what is wrong"
QString problemLine(const Problem &problem);
// "N passed, N failed"
QString summaryLine(const Report &report);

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
