#pragma once

#include "app/form.h"

class QPlainTextEdit;
class QPushButton;

// The results window: the answer log of every test since the last "ОК".
class Result final : public Form
{
    Q_OBJECT

public:
    explicit Result(Forms &forms);

    // The log is one text with CR LF between its lines; the box shows its lines.
    void appendToLog(const QString &pieces);
    const QString &log() const { return m_log; }

private:
    void Command1_Click();

    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QString m_log;
};
