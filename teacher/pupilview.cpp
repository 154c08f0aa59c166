// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/pupilview.h"

#include "checker/brackets.h"
#include "rules/lettergroups.h"

#include <QPalette>
#include <QStandardItem>

namespace teacher
{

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
        if (b == right) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(u"Верная кнопка"_qs);
        } else if (b == 3 && !letters->thirdEnabled) {
            item->setForeground(QPalette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(u"Эту кнопку ученик нажать не может"_qs);
        }
    }
    return items;
}

QString groupCaption(qint16 group)
{
    return u"%1: %2"_qs.arg(group).arg(checker::groupButtons(group));
}

} // namespace teacher
