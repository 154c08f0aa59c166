// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/form.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The results window: the answer log of every test since the last "ОК", the
// newsletter panel, and the save of the best result.
class Result final : public Form
{
    Q_OBJECT

public:
    explicit Result(Forms &forms);

    // The log is one text with CR LF between its lines; the box shows its lines.
    void appendToLog(const QString &pieces);
    const QString &log() const { return m_log; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Command1_Click();
    void Command2_Click();
    // Merges the finished test into the chosen topic's record and rewrites the
    // score file; refuses, with a message, what it cannot save soundly.
    void saveBestResult();
    void tell(const QString &text);

    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QListWidget *List1;
    QListWidget *List2;
    QString m_log;
};
