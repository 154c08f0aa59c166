// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/decision.h"

#include "checker/dictionary.h"
#include "checker/recordrules.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Decision)
};

const QString Gap = u".."_qs;

// The letters a window around the gap may hold: a choice of at most two
// letters (сс) and its neighbours.
constexpr int LongestSequence = 4;
constexpr int LetterBits = 6;

// Letters that school rules forbid together (жи, ши, ча, ща, чу, щу): a pupil
// hears nothing wrong in them, so a wrong choice that makes them is a real trap.
constexpr const char16_t *SpellingTraps[] = {u"жы", u"шы", u"чя", u"щя", u"чю", u"щю", u"жя", u"шя", u"жю", u"шю"};

// а to я as 1 to 32, ё as е (the dictionary spells many ё-words with е);
// 0 for anything else.
int letterCode(QChar c)
{
    const char16_t u = QChar::toLower(c.unicode());
    if (u == u'ё')
        return u'е' - u'а' + 1;
    if (u >= u'а' && u <= u'я')
        return u - u'а' + 1;
    return 0;
}

// Every sequence of two to LongestSequence letters that some word of a
// dictionary's word list holds, as a set of bits.
class LetterSequences
{
public:
    explicit LetterSequences(const QString &base)
        : m_seen(std::size_t(1) << (LetterBits * LongestSequence))
    {
        QFile dic(base + u".dic"_qs);
        if (!dic.open(QIODevice::ReadOnly))
            return;
        QStringDecoder decoder(encodingOf(base).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(dic.readAll());
        // The first line counts the words; each word may carry its affix flags after a slash.
        for (QStringView line : QStringView(text).split(u'\n')) {
            const qsizetype slash = line.indexOf(u'/');
            add(slash < 0 ? line.trimmed() : line.left(slash).trimmed());
        }
    }

    bool has(QStringView letters) const
    {
        const std::optional<std::size_t> key = keyOf(letters);
        return !key || m_seen[*key];
    }

private:
    static QByteArray encodingOf(const QString &base)
    {
        QFile aff(base + u".aff"_qs);
        if (!aff.open(QIODevice::ReadOnly))
            return "UTF-8";
        while (!aff.atEnd()) {
            const QByteArray line = aff.readLine().trimmed();
            if (line.startsWith("SET "))
                return line.mid(4).trimmed();
        }
        return "UTF-8";
    }

    // No key for what is too short or too long to judge or holds other than letters.
    static std::optional<std::size_t> keyOf(QStringView letters)
    {
        if (letters.size() < 2 || letters.size() > LongestSequence)
            return std::nullopt;
        std::size_t key = 0;
        for (QChar c : letters) {
            const int code = letterCode(c);
            if (code == 0)
                return std::nullopt;
            key = (key << LetterBits) | std::size_t(code);
        }
        return key;
    }

    void add(QStringView word)
    {
        for (qsizetype from = 0; from < word.size(); ++from)
            for (qsizetype length = 2; length <= LongestSequence && from + length <= word.size(); ++length)
                if (const std::optional<std::size_t> key = keyOf(word.mid(from, length)))
                    m_seen[*key] = true;
    }

    std::vector<bool> m_seen;
};

// Read once per dictionary and kept: the teacher's window checks again and again.
const LetterSequences &sequencesOf(const Dictionary &dictionary)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<LetterSequences>> read;
    const QMutexLocker lock(&mutex);
    std::unique_ptr<LetterSequences> &sequences = read[dictionary.base()];
    if (!sequences)
        sequences = std::make_unique<LetterSequences>(dictionary.base());
    return *sequences;
}

struct Decided
{
    QString word;
    qint16 group = 0;
    qint16 button = 0;
};

// The records that have one gap and a group and button the trainer can show.
QList<Decided> decided(const QList<storage::WordRecord> &records)
{
    static const QRegularExpression digits(u"^0*[1-9][0-9]?$"_qs);
    QList<Decided> result;
    for (const storage::WordRecord &record : records) {
        if (record.word.count(Gap) != 1 || !digits.match(record.group).hasMatch()
            || !digits.match(record.button).hasMatch())
            continue;
        const Decided one{record.word, qint16(record.group.toInt()), qint16(record.button.toInt())};
        if (insertedText(one.group, one.button))
            result.append(one);
    }
    return result;
}

// The letter just before the gap, in lower case; a blank where the gap opens the word.
QChar letterBefore(const QString &word)
{
    const qsizetype gap = word.indexOf(Gap);
    return gap == 0 ? QChar(u' ') : word[gap - 1].toLower();
}

} // namespace

CueShare letterBeforeGapCue(const QList<storage::WordRecord> &records)
{
    const QList<Decided> all = decided(records);
    QHash<QChar, std::array<int, 3>> answers;
    for (const Decided &record : all)
        ++answers[letterBefore(record.word)][record.button - 1];
    // Each record is answered from the others alone: a letter met once gives
    // nothing away, and a tie between buttons neither.
    CueShare share;
    share.counted = int(all.size());
    for (const Decided &record : all) {
        std::array<int, 3> others = answers.value(letterBefore(record.word));
        --others[record.button - 1];
        const int most = *std::max_element(others.cbegin(), others.cend());
        if (most > 0 && others[record.button - 1] == most && std::count(others.cbegin(), others.cend(), most) == 1)
            ++share.answered;
    }
    return share;
}

QString unsayableSequence(const QString &word, const QString &inserted, const Dictionary &dictionary)
{
    const qsizetype gap = word.indexOf(Gap);
    if (gap < 0)
        return {};
    const qsizetype end = gap + Gap.size();
    const QString before = gap > 0 && letterCode(word[gap - 1]) ? QString(word[gap - 1].toLower()) : QString();
    const QString after = end < word.size() && letterCode(word[end]) ? QString(word[end].toLower()) : QString();
    // A letter against each neighbour: both must be letters some word puts
    // together. A double letter with both neighbours, since one neighbour
    // beside сс is met at many a prefix (транссибирский, гиперссылка).
    const QStringList windows = inserted.size() > 1 ? QStringList{before + inserted + after}
        : inserted.isEmpty()                        ? QStringList{before + after}
                                                    : QStringList{before + inserted, inserted + after};
    const LetterSequences &sequences = sequencesOf(dictionary);
    for (const QString &window : windows) {
        const bool trap = std::any_of(std::cbegin(SpellingTraps), std::cend(SpellingTraps),
                                      [&](const char16_t *pair) { return window == QStringView(pair); });
        if (!trap && !sequences.has(window))
            return window;
    }
    return {};
}

QStringList decisionProblems(const QList<storage::WordRecord> &records, const Dictionary &dictionary,
                             bool byLetterBefore)
{
    QStringList problems;
    if (const CueShare cue = letterBeforeGapCue(records);
        !byLetterBefore && cue.counted > 0 && cue.answered * 100 > cue.counted * CueShareLimit)
        problems.append(Text::tr("no real decision: the letter just before the gap gives the answer of %1 of %2 "
                                 "records, more than %3%")
                            .arg(cue.answered)
                            .arg(cue.counted)
                            .arg(CueShareLimit));

    // Counted by the right button: when most records of one answer have only
    // wrong choices no one can say, that answer is given away by ear.
    const QList<Decided> all = decided(records);
    std::array<int, 3> answers{};
    std::array<int, 3> unsayable{};
    std::array<QString, 3> example;
    for (const Decided &record : all) {
        ++answers[record.button - 1];
        bool anySayable = false;
        QString first;
        for (qint16 button = 1; button <= 3 && !anySayable; ++button) {
            const std::optional<QString> text = insertedText(record.group, button);
            if (!text || button == record.button)
                continue;
            if (unsayableSequence(record.word, *text, dictionary).isEmpty())
                anySayable = true;
            else if (first.isEmpty())
                first = QString(record.word).replace(Gap, *text);
        }
        if (!anySayable && !first.isEmpty()) {
            ++unsayable[record.button - 1];
            if (example[record.button - 1].isEmpty())
                example[record.button - 1] = first;
        }
    }
    for (int button = 1; button <= 3; ++button) {
        const int i = button - 1;
        if (unsayable[i] * 100 > answers[i] * UnsayableShareLimit)
            problems.append(Text::tr("no real decision: where button %1 is right, in %2 of %3 records every wrong "
                                     "choice makes letters no Russian word has (such as '%4'), more than %5%")
                                .arg(button)
                                .arg(unsayable[i])
                                .arg(answers[i])
                                .arg(example[i])
                                .arg(UnsayableShareLimit));
    }
    return problems;
}

} // namespace checker
