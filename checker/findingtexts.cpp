// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/findingtexts.h"

#include <QCoreApplication>

namespace checker::findings
{

namespace
{
// The findings' context, one for the translators.
struct Text
{
    // The same context name as in dictionary.cpp, so the translations of both stand together;
    // another name here would lose those already made.
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};
} // namespace

QString cannotBeRead()
{
    return Text::tr("cannot be read");
}

QString notUtf8()
{
    return Text::tr("file is not UTF-8");
}

QString utf8NotWindows1251()
{
    return Text::tr("file is UTF-8, not Windows-1251");
}

QString blankLine()
{
    return Text::tr("blank line");
}

QString alreadyOnLine(const QString &what, int line)
{
    // Numbered places let a translation put the line before the text.
    return Text::tr("'%1' is already on line %2").arg(what).arg(line);
}

QString notAWord(const QString &word)
{
    return Text::tr("'%1' is not a word of Russian letters and hyphens").arg(word);
}

QString groupNotANumber(const QString &group)
{
    // The group comes as text, since it may be no number at all; the bounds are fixed in the
    // message.
    return Text::tr("group '%1' is not a number from 1 to 11").arg(group);
}

} // namespace checker::findings
