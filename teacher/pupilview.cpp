// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/pupilview.h"

#include "checker/brackets.h"
#include "rules/lettergroups.h"

#include <QCoreApplication>
#include <QPalette>
#include <QStandardItem>

namespace teacher
{

namespace
{
// The texts of the pupil's view, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PupilView)
};
} // namespace

// Always gives three items, blank ones for a group without a row, so that a table's columns stay
// in line. The items have no parent: the caller takes them over. `right` counts from 1, as `b`
// does, and a value outside 1 to 3 marks none of them.
QList<QStandardItem *> buttonItems(qint16 group, qint16 right)
{
    QList<QStandardItem *> items;
    const LetterGroupRow *letters = letterGroupRow(group);
    for (int b = 1; b <= 3; ++b) {
        auto *item = new QStandardItem;
        items.append(item);
        if (!letters)
            continue;
        const QString caption = QString::fromUtf16(letters->captions[b - 1]);
        item->setText(b == right ? u"✔ "_qs + caption : caption);
        item->setTextAlignment(Qt::AlignCenter);
        // Tested before the third button's own case, so the right button keeps its mark even as a
        // third that is not enabled.
        if (b == right) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(Text::tr("The right button"));
        } else if (b == 3 && !letters->thirdEnabled) {
            item->setForeground(QPalette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(Text::tr("A pupil cannot press this button"));
        }
    }
    return items;
}

QStringList buttonHeadings()
{
    return {Text::tr("Button 1"), Text::tr("Button 2"), Text::tr("Button 3")};
}

QString groupCaption(qint16 group)
{
    // The number goes in first: it can bring no new place marker for the second arg() to fill.
    return u"%1: %2"_qs.arg(group).arg(checker::groupButtons(group));
}

} // namespace teacher
