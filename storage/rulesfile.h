// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/textfile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace storage
{

// rules.txt of a content folder: UTF-8 lines declaring the rules and each
// topic's rule, "topic CODE RULE". The checker gives them their meaning;
// read by readUtf8Lines().
inline constexpr char16_t RulesFileName[] = u"rules.txt";

// The code a line declares a topic's rule for ("topic CODE RULE", not
// indented, a comment after "#" allowed); nothing for any other line.
std::optional<QString> declaredTopic(const QString &line);

// The rules with "topic CODE RULE" added at their end, and without the topic
// lines whose code `dropped` names (left behind by an import cut short).
QByteArray withTopicDeclared(const QByteArray &rules, const QString &code, const QString &rule,
                             const std::function<bool(const QString &code)> &dropped);
// Writes the rules file at that path so; `before` gets its bytes as they
// were (none where it cannot be read), to be put back should a later step fail.
FileStatus declareTopicRule(const QString &fileName, const QString &code, const QString &rule,
                            const std::function<bool(const QString &code)> &dropped, QByteArray *before);

} // namespace storage
