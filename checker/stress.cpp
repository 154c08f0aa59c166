// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/stress.h"

#include <espeak-ng/speak_lib.h>

#include <zlib.h>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Stress)
};
} // namespace

namespace
{

std::atomic_bool voiceTaken = false;

// IPA letters that stand for a vowel; espeak-ng's Russian phonemes use a few
// of them. A mark ^ makes one non-syllabic: the soft sign at a word's end.
bool isVowelPhoneme(const QString &phoneme)
{
    static const QString vowels = u"aeiouyɑɐəɛɪʊʌɵæɨøœɔɯɤɘɜʉ"_qs;
    if (phoneme.contains(u'^'))
        return false;
    for (const QChar c : phoneme) {
        if (vowels.contains(c))
            return true;
    }
    return false;
}

// Mueller's English-Russian dictionary with accents (mueller7accent-dict)
// writes its Russian in small letters with the stressed vowel capital:
// "осЕнний". Where it marks a form, its stress is the one that form has.
constexpr char AccentDictionary[] = "/usr/share/dictd/mueller7accent.dict.dz";

// Lower-case form -> stressed vowel among its vowel letters. A form marked
// two ways (зАмок, замОк) is a homograph, and left to espeak-ng.
QHash<QString, int> readAccents()
{
    QHash<QString, int> accents;
    // dictzip is gzip with an index in its header: zlib reads it whole.
    gzFile file = gzopen(AccentDictionary, "rb");
    if (!file)
        return accents; // not installed: espeak-ng alone, as before
    QByteArray bytes;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    gzclose(file);
    const QString text = QString::fromUtf8(bytes);
    QSet<QString> homographs;
    const auto isRussian
        = [](QChar c) { return (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'ё' || c == u'Ё'; };
    for (qsizetype i = 0; i < text.size();) {
        if (!isRussian(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isRussian(text[end]))
            ++end;
        const QStringView word = QStringView(text).mid(i, end - i);
        i = end;
        // One capital vowel after the first letter is the mark; a capital first
        // letter may only begin a sentence or a name, and tells nothing.
        int capital = -1;
        int vowel = 0;
        bool marked = true;
        for (qsizetype k = 0; k < word.size(); ++k) {
            const bool upper = word[k].isUpper();
            if (upper && k > 0) {
                marked = marked && capital < 0 && isVowelLetter(word[k]);
                capital = vowel;
            }
            vowel += isVowelLetter(word[k]) ? 1 : 0;
        }
        if (!marked || capital < 0 || vowel < 2)
            continue;
        const QString key = word.toString().toLower();
        if (homographs.contains(key))
            continue;
        const auto known = accents.constFind(key);
        if (known == accents.cend()) {
            accents.insert(key, capital);
        } else if (*known != capital) {
            accents.remove(key);
            homographs.insert(key);
        }
    }
    return accents;
}

const QHash<QString, int> &accents()
{
    static const QHash<QString, int> table = readAccents();
    return table;
}

} // namespace

bool isVowelLetter(QChar c)
{
    static const QString vowels = u"аеёиоуыэюяАЕЁИОУЫЭЮЯ"_qs;
    return vowels.contains(c);
}

int vowelLetterCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += isVowelLetter(c) ? 1 : 0;
    return count;
}

std::unique_ptr<Stress> Stress::open(QString *error)
{
    const auto fail = [error](const QString &what) {
        if (error)
            *error = what;
        return nullptr;
    };
    if (voiceTaken.exchange(true))
        return fail(Text::tr("the dictionary of stress is in use already"));
    // espeak-ng started again after espeak_Terminate hangs: it starts once
    // and ends with the process, and each Stress only takes the voice.
    struct Engine
    {
        bool started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) >= 0;
        ~Engine()
        {
            if (started)
                espeak_Terminate();
        }
    };
    static const Engine engine;
    if (!engine.started) {
        voiceTaken = false;
        return fail(Text::tr("the dictionary of stress cannot start"));
    }
    if (espeak_SetVoiceByName("ru") != EE_OK) {
        voiceTaken = false;
        return fail(Text::tr("the dictionary of stress has no Russian"));
    }
    accents(); // read once, before the first word
    return std::unique_ptr<Stress>(new Stress);
}

Stress::~Stress()
{
    voiceTaken = false;
}

Stress::Reading Stress::read(const QString &word) const
{
    // IPA with a separator between phonemes: the stress mark stands in front
    // of the stressed vowel, and a phoneme is a vowel when it holds an IPA vowel.
    constexpr int phonemeMode = 0x02 | ('_' << 8);
    const QByteArray text = word.toUtf8();
    const void *position = text.constData();
    QStringList clauses;
    // The trace names the flags of a word found in espeak-ng's list: a "$"
    // and a digit there is the stress the list gives.
    char *trace = nullptr;
    size_t traceSize = 0;
    FILE *traceStream = open_memstream(&trace, &traceSize);
    if (traceStream)
        espeak_SetPhonemeTrace(espeakPHONEMES_TRACE, traceStream);
    while (position) {
        const char *phonemes = espeak_TextToPhonemes(&position, espeakCHARS_UTF8, phonemeMode);
        if (!phonemes)
            break;
        clauses.append(QString::fromUtf8(phonemes));
    }
    Reading reading;
    if (traceStream) {
        espeak_SetPhonemeTrace(0, nullptr);
        std::fclose(traceStream);
        static const QRegularExpression stressFlag(u"^Flags:.*\\$[1-9]"_qs, QRegularExpression::MultilineOption);
        reading.listed = stressFlag.match(QString::fromUtf8(trace, qsizetype(traceSize))).hasMatch();
        std::free(trace);
    }
    reading.phonemes = clauses.join(u' ');
    int vowel = 0;
    bool stressNext = false;
    for (const QString &clause : std::as_const(clauses)) {
        for (QString phoneme : clause.split(u'_', Qt::SkipEmptyParts)) {
            if (phoneme.contains(u'ˈ')) {
                stressNext = true;
                phoneme.remove(u'ˈ');
            }
            phoneme.remove(u'ˌ');
            if (!isVowelPhoneme(phoneme))
                continue;
            if (stressNext)
                reading.vowels.append(vowel);
            stressNext = false;
            ++vowel;
        }
    }
    reading.fits = vowel == vowelLetterCount(word);
    // A word of one syllable may come without a mark; its vowel is the stressed one.
    if (reading.fits && vowel == 1 && reading.vowels.isEmpty())
        reading.vowels.append(0);
    reading.spoken = reading.fits ? reading.vowels : QList<int>();
    if (const auto accent = accents().constFind(word.toLower()); accent != accents().cend()) {
        reading.vowels = {*accent};
        reading.fits = true;
        reading.listed = true;
    }
    return reading;
}

} // namespace checker
