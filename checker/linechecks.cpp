// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/linechecks.h"

#include "rules/face.h"
#include "rules/topicentry.h"
#include "storage/textfile.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace checker
{

namespace
{
// The messages of the content check, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};

bool isRussianLetter(QChar c)
{
    // In Unicode ё (U+0451) and Ё (U+0401) lie outside the runs а to я and А to Я, so the two
    // ranges alone would refuse them.
    return (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'ё' || c == u'Ё';
}

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString topicListOverflow(const QString &topicLine)
{
    // Measured in another face, every title would be too long or too short.
    const QString entry = rules::topicEntry(topicLine, 99, 999);
    if (!design::hasDesignFace() || rules::fitsTopicList(entry))
        return {};
    return Text::tr("title too long: the topic list cannot show '%1' without scrolling").arg(entry);
}

int titleRoom(const QString &topicLine)
{
    // Counted in a middling letter of the face: the room is what the teacher reads, not a measure.
    const auto fits = [](const QString &line) { return rules::fitsTopicList(rules::topicEntry(line, 99, 999)); };
    if (!design::hasDesignFace())
        return 99;
    QString line = topicLine;
    int room = 0;
    if (fits(line)) {
        // One letter is added before each test and counted only if the longer line still fits:
        // when three more fit and a fourth does not, room ends at 3. The cap of 99 ends the loop
        // in any case.
        for (line += u'о'; room < 99 && fits(line); line += u'о')
            ++room;
        return room;
    }
    // Each character cut from the end counts one down, so a line that fits after losing three
    // gives -3. Cutting stops at five characters, whether the line fits by then or not.
    for (; line.size() > 5 && !fits(line); line.chop(1))
        --room;
    return room;
}

QString characterName(char32_t c)
{
    const QString number = u"U+%1"_qs.arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    // A control character would act on the terminal, not show.
    const QString text = QString::fromUcs4(&c, 1);
    if (!QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format)
        return number;
    return Text::tr("'%1' (%2)").arg(text, number);
}

// Russian text in Windows-1251 is almost never valid UTF-8; text saved as
// UTF-8 by mistake nearly always is.
bool looksLikeUtf8(const QByteArray &bytes)
{
    // Plain ASCII reads the same in both encodings and so tells nothing. Empty input ends here
    // too, since all_of is true of no bytes.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() hands back a lazy object, and turning it into a QString is what runs the decoder.
    // Without this conversion the error flag read below would never be set.
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString letterProblem(const QString &text, const QString &shown)
{
    // By code point, so that a character beyond 16 bits is named whole.
    for (const char32_t c : text.toUcs4()) {
        // A character that needs surrogates becomes a null QChar, which passes neither letter test
        // and so reaches the last message with its full code point.
        const QChar unit = QChar::requiresSurrogates(c) ? QChar() : QChar(c);
        if (isRussianLetter(unit) || unit == u'-')
            continue;
        if (isLatinLetter(unit))
            return Text::tr("Latin letter '%1' in '%2'; only Cyrillic letters belong in a word").arg(unit).arg(shown);
        return Text::tr("character %1 in '%2' is neither a Russian letter nor a hyphen").arg(characterName(c), shown);
    }
    return {};
}

void tally(Report &report, QList<Problem> problems, int records)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });
    QSet<int> failed;
    for (const Problem &p : std::as_const(problems)) {
        if (p.line > 0)
            failed.insert(p.line);
    }
    report.failed += failed.size();
    report.passed += records - failed.size();
    report.problems.append(problems);
}

bool isBlankLine(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return b == ' ' || b == '\t'; });
}

QList<Line> FileCheck::split(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    int number = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append({number, bytes.mid(start, i - start)});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        else
            problem(number,
                    bytes[i] == '\r' ? Text::tr("line ends with CR alone, not CR LF")
                                     : Text::tr("line ends with LF alone, not CR LF"));
        start = i + 1;
        ++number;
    }
    if (start < bytes.size()) {
        lines.append({number, bytes.mid(start)});
        problem(number, Text::tr("last line does not end with CR LF"));
    }
    for (const Line &line : lines)
        checkBytes(line);
    return lines;
}

void FileCheck::checkBytes(const Line &line)
{
    for (const char byte : line.bytes) {
        // Each byte is decoded by itself, which works because Windows-1251 has one byte per
        // character. The first bad byte ends the check, so a line gets at most one such problem.
        const QString decoded = storage::decode(QByteArray(1, byte));
        const QChar c = decoded.isEmpty() ? QChar::ReplacementCharacter : decoded[0];
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || c == QChar::ReplacementCharacter) {
            problem(line.number,
                    Text::tr("byte 0x%1 is no printable Windows-1251 character").arg(uchar(byte), 2, 16, QChar(u'0')));
            m_badBytes.insert(line.number);
            return;
        }
    }
}

} // namespace checker
