// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/rulesfile.h"

#include "storage/safefile.h"

#include <QRegularExpression>
#include <QStringList>

namespace storage
{

// Replaces topic declarations in a rules text by reading it whole, leaving out the lines whose
// code the caller drops, adding the new one and writing it all back. Other lines keep their bytes,
// since decoding serves only the test.
std::optional<QString> declaredTopic(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Without a "#", indexOf() gives -1 and left(-1) keeps the whole line.
    const QStringList words = line.left(line.indexOf(u'#')).split(blanks, Qt::SkipEmptyParts);
    // Splitting skips leading blanks, so indentation has to be tested on the line itself.
    if (line.startsWith(u' ') || line.startsWith(u'\t') || words.size() != 3 || words[0] != u"topic")
        return std::nullopt;
    return words[1];
}

QByteArray withTopicDeclared(const QByteArray &rules, const QString &code, const QString &rule,
                             const std::function<bool(const QString &code)> &dropped)
{
    QByteArray kept;
    for (const QByteArray &line : rules.split('\n')) {
        if (const std::optional<QString> topic = declaredTopic(QString::fromUtf8(line)); topic && dropped(*topic))
            continue;
        kept += line + '\n';
    }
    // Takes off the one newline too many: "a\n" splits into "a" and "", which the loop joins as
    // "a\n\n".
    kept.chop(1);
    return withLinesAdded(kept, (QStringLiteral("topic %1 %2\n").arg(code, rule)).toUtf8(), "\n");
}

FileStatus declareTopicRule(const QString &fileName, const QString &code, const QString &rule,
                            const std::function<bool(const QString &code)> &dropped, QByteArray *before)
{
    // `before` must not be null: the new text is built from it.
    readWholeFile(fileName, before);
    return writeWholeFile(fileName, withTopicDeclared(*before, code, rule, dropped));
}

} // namespace storage
