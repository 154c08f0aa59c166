// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/topiccode.h"

#include "storage/filenames.h"

#include <QCoreApplication>

#include <algorithm>

namespace checker
{

namespace
{
// The messages of the import, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Import)
};
} // namespace

QString codeProblem(const QString &code, const TakenNames &taken)
{
    if (code.size() != 4)
        return Text::tr("code '%1' is not four characters").arg(code);
    if (std::any_of(code.cbegin(), code.cend(), [](QChar c) { return c.isSpace(); }))
        return Text::tr("code '%1' holds a blank").arg(code);
    for (int i = 0; i < taken.topicLines.size(); ++i) {
        if (taken.topicLines[i].left(4).compare(code, Qt::CaseInsensitive) == 0)
            return Text::tr("code '%1' is taken by line %2 of the topic list").arg(code).arg(i + 1);
    }
    const QString file = storage::wordFileName(code);
    for (const QString &user : taken.users) {
        if (storage::scoreFileName(user).compare(file, Qt::CaseInsensitive) == 0)
            return Text::tr("code '%1' names the score file of the user '%2'").arg(code, user);
    }
    for (const QString &existing : taken.files) {
        if (existing.compare(file, Qt::CaseInsensitive) == 0)
            return Text::tr("code '%1' names a file that is in the folder already").arg(code);
    }
    // The naming rule of score files keeps the rest out: data files, separators, device names.
    if (storage::checkUserName(code, taken.topicLines) != storage::NameProblem::None)
        return Text::tr("code '%1' cannot name a word file").arg(code);
    return {};
}

std::optional<QString> freeCode(const TakenNames &taken)
{
    // One past the highest four-digit code, so that the new topic comes last in number too;
    // past 9999, the lowest code still free (the topic comes last in test.dat all the same).
    int next = 1;
    for (const QString &line : std::as_const(taken.topicLines)) {
        const QString code = line.left(4);
        bool number = false;
        const int value = code.toInt(&number);
        if (number && code.size() == 4 && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isDigit(); }))
            next = std::max(next, value + 1);
    }
    if (next > 9999)
        next = 1;
    for (int tried = 0; tried < 9999; ++tried, next = next % 9999 + 1) {
        const QString code = u"%1"_qs.arg(next, 4, 10, QChar(u'0'));
        if (codeProblem(code, taken).isEmpty())
            return code;
    }
    return std::nullopt;
}

} // namespace checker
