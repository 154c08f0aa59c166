// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace checker
{

// A word as a teacher writes it on the blackboard: к(о)рова, ка(сс)а,
// под(ъ)езд, and ключ() where the group's third button says "no sign". The
// letters in brackets are the right answer; the letter group is the rule's,
// or the one group that offers them.
struct BracketWord
{
    QString word; // with the gap ".." in place of the brackets
    qint16 group = 0;
    qint16 button = 0;
    QList<qint16> groups; // more than one: the letters do not choose the group, the teacher does
    QString error;        // why the line cannot be read; empty when it can
    bool ok() const { return error.isEmpty(); }
};

// Whether a line of a word list is written in brackets rather than as word,group,button.
bool isBracketLine(const QString &line);

// Reads a bracket line. ruleGroups: the groups of the topic's rule, empty
// without one. chosen: the group the teacher picked when the letters left a
// choice, 0 for none yet.
BracketWord readBracketLine(const QString &line, const QList<qint16> &ruleGroups, qint16 chosen = 0);

// The captions of the buttons a pupil can press in a group: "А, О".
QString groupButtons(qint16 group);

} // namespace checker
