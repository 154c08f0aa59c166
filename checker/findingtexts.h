// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the checker says of a file in more than one of its checks (the topic
// list and word files, rules.txt, the allow-list), each text once.
namespace checker::findings
{

QString cannotBeRead();
QString notUtf8();
QString utf8NotWindows1251();
QString blankLine();
// `what` stands on line `line` already.
QString alreadyOnLine(const QString &what, int line);
QString notAWord(const QString &word);
// `group` as written.
QString groupNotANumber(const QString &group);

} // namespace checker::findings
