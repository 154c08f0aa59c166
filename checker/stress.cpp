// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/stress.h"

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QRegularExpression>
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
    return reading;
}

} // namespace checker
