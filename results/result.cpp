#include "results/result.h"

#include "app/design.h"
#include "app/mdlglobal.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

Result::Result(Forms &forms)
    : Form(forms, FormName::Result)
    , Text1(new QPlainTextEdit(this))
    , Command1(new QPushButton(QStringLiteral("ОК"), this))
{
    setObjectName(QStringLiteral("Result"));
    setDesign(QStringLiteral("Результаты:"), 5445, 4860, Frame::FixedNoClose);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    design::place(Text1, 2040, 0, 3375, 3855);
    design::place(Command1, 4200, 4440, 1215, 375);
    Text1->setReadOnly(true);
    connect(Command1, &QPushButton::clicked, this, &Result::Command1_Click);
}

void Result::appendToLog(const QString &pieces)
{
    m_log += pieces;
    // Only the new piece goes into the box, so a long log is not laid out anew.
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::End);
    QString shown = pieces;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    cursor.insertText(shown);
}

void Result::Command1_Click()
{
    forms().unload(FormName::Result);
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}
