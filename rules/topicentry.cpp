// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/topicentry.h"

#include "rules/face.h"

#include <QFontMetricsF>

#include <array>
#include <iterator>

namespace rules
{

namespace
{
// The fixed pieces that stand between the line and the two numbers, and after them.
constexpr char16_t AfterLine[] = u" - ";
constexpr char16_t AfterScore[] = u"б. - ";
constexpr char16_t AfterTime[] = u"с.";

// Plain digits with a leading minus: no blank, no grouping. Written into a
// buffer on the stack, as every entry of a long list needs two numbers.
struct Digits
{
    explicit Digits(qint64 value)
    {
        quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            text[--from] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            text[--from] = u'-';
    }
    QStringView view() const { return QStringView(text + from, std::size(text) - from); }

    char16_t text[20];
    std::size_t from = std::size(text);
};

// The pieces of an entry, in their order.
class EntryPieces
{
public:
    EntryPieces(QStringView topicLine, qint16 score, qint32 time)
        : m_score(score)
        , m_time(time)
        , m_pieces{topicLine,     QStringView(AfterLine), m_score.view(), QStringView(AfterScore),
                   m_time.view(), QStringView(AfterTime)}
    {}
    const std::array<QStringView, 6> &pieces() const { return m_pieces; }
    qsizetype size() const
    {
        qsizetype total = 0;
        for (const QStringView piece : m_pieces)
            total += piece.size();
        return total;
    }

private:
    Digits m_score, m_time;
    std::array<QStringView, 6> m_pieces;
};
} // namespace

QString topicEntry(const QString &topicLine, qint16 score, qint32 time)
{
    const EntryPieces entry(topicLine, score, time);
    QString text;
    text.reserve(entry.size());
    for (const QStringView piece : entry.pieces())
        text.append(piece);
    return text;
}

bool isTopicEntry(QStringView text, const QString &topicLine, qint16 score, qint32 time)
{
    const EntryPieces entry(topicLine, score, time);
    if (text.size() != entry.size())
        return false;
    for (const QStringView piece : entry.pieces()) {
        if (!text.startsWith(piece))
            return false;
        text = text.sliced(piece.size());
    }
    return true;
}

QFont topicListFont()
{
    return design::font(9);
}

bool fitsTopicList(const QString &entry)
{
    // The list box less its frame and vertical scroll bar, and the entry's
    // margins, as Qt's Fusion style (the one it takes where the desktop names
    // none) lays them out; a pixel goes to rounding.
    constexpr int Frame = 1;
    constexpr int ScrollBar = 14;
    constexpr int TextMargin = 3;
    constexpr int Room = design::px(4335) - 2 * Frame - ScrollBar - 2 * TextMargin - 2;
    design::loadFonts();
    return QFontMetricsF(topicListFont()).horizontalAdvance(entry) <= Room;
}

} // namespace rules
