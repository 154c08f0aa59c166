// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/brackets.h"

#include "checker/recordrules.h"
#include "rules/lettergroups.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace checker
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Brackets)
};

// Both rows are used without a null test, so a and b must be groups that letterGroupRow knows.
// readBracketLine passes only groups for which insertedText gave a text.
bool sameRow(qint16 a, qint16 b)
{
    const LetterGroupRow &x = *letterGroupRow(a);
    const LetterGroupRow &y = *letterGroupRow(b);
    for (int i = 0; i < 3; ++i) {
        // Compared as text: == on the captions themselves would compare addresses.
        if (QStringView(x.captions[i]) != QStringView(y.captions[i]))
            return false;
    }
    return x.thirdEnabled == y.thirdEnabled;
}

QString groupList(const QList<qint16> &groups)
{
    QStringList named;
    for (const qint16 g : groups)
        named.append(Text::tr("%1 (%2)").arg(g).arg(groupButtons(g)));
    return named.join(u"; "_qs);
}
} // namespace

bool isBracketLine(const QString &line)
{
    return line.contains(u'(') || line.contains(u')');
}

QString groupButtons(qint16 group)
{
    // An unknown group gives an empty string rather than a problem.
    const LetterGroupRow *row = letterGroupRow(group);
    if (!row)
        return {};
    QStringList captions{QString::fromUtf16(row->captions[0]), QString::fromUtf16(row->captions[1])};
    if (row->thirdEnabled)
        captions.append(QString::fromUtf16(row->captions[2]));
    return captions.join(u", "_qs);
}

BracketWord readBracketLine(const QString &line, const QList<qint16> &ruleGroups, qint16 chosen)
{
    BracketWord result;
    const QString text = line.trimmed();
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    if (text.count(u'(') > 1 || text.count(u')') > 1) {
        result.error
            = Text::tr("more than one pair of brackets in '%1': put only the missing letters in brackets").arg(text);
        return result;
    }
    // Covers a line with only one bracket as well as a pair the wrong way round: in "к(орова" open
    // is 1 and close is -1, and in "корова)" open is -1.
    if (open < 0 || close < open) {
        result.error = Text::tr("a bracket of '%1' is not closed: write the missing letters in brackets, as in "
                                "к(о)рова")
                           .arg(text);
        return result;
    }
    // For "к(о)рова" open is 1 and close is 3, so letters is "о" and the word becomes "к..рова".
    // For "ключ()" letters is empty, which is a valid answer and not an error.
    const QString letters = text.mid(open + 1, close - open - 1).trimmed().toLower();
    result.word = text.left(open) + u".."_qs + text.mid(close + 1);

    QList<qint16> groups;
    QList<qint16> buttons;
    for (qint16 g = 1; g <= qint16(LetterGroups.size()); ++g) {
        for (qint16 b = 1; b <= 3; ++b) {
            // A button without a text gives an empty optional, which equals no string, not even
            // the empty one, so "ключ()" matches only a button that really inserts nothing. The
            // two lists grow together: buttons[i] belongs to groups[i], and each later step must
            // keep them so.
            if (insertedText(g, b) == letters) {
                groups.append(g);
                buttons.append(b);
            }
        }
    }
    const QString shown = letters.isEmpty() ? Text::tr("empty brackets") : u"«%1»"_qs.arg(letters);
    if (groups.isEmpty()) {
        result.error = Text::tr("no group of buttons offers %1 in '%2'").arg(shown, text);
        return result;
    }
    if (!ruleGroups.isEmpty()) {
        QList<qint16> kept;
        QList<qint16> keptButtons;
        for (int i = 0; i < groups.size(); ++i) {
            if (ruleGroups.contains(groups[i])) {
                kept.append(groups[i]);
                keptButtons.append(buttons[i]);
            }
        }
        if (kept.isEmpty()) {
            result.error = Text::tr("the rule's buttons are %1: none of them gives %2 in '%3'")
                               .arg(groupList(ruleGroups), shown, text);
            return result;
        }
        groups = kept;
        buttons = keptButtons;
    } else {
        // Groups whose buttons are alike show the pupil the same: the first stands for them all.
        for (int i = groups.size() - 1; i > 0; --i) {
            // Going from the last group down, a removal shifts only places already passed. Of
            // groups that look alike the lowest number stays.
            if (std::any_of(groups.cbegin(), groups.cbegin() + i, [&](qint16 g) { return sameRow(g, groups[i]); })) {
                groups.removeAt(i);
                buttons.removeAt(i);
            }
        }
    }
    // A single group is taken whatever chosen says. Among several, chosen must be one of those
    // left here; 0 is never found, since groups count from 1, and so leads to the question below.
    const qsizetype at = groups.size() == 1 ? 0 : groups.indexOf(chosen);
    if (at < 0) {
        // Filled only on this path, so a caller can tell a choice left to the teacher from a line
        // that cannot be read.
        result.groups = groups;
        result.error = Text::tr("%1 in '%2' is offered by several groups of buttons, %3: choose the rule, or the "
                                "group for this word")
                           .arg(shown, text, groupList(groups));
        return result;
    }
    result.group = groups[at];
    result.button = buttons[at];
    return result;
}

} // namespace checker
