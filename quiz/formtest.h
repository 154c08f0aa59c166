// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/form.h"

class QLabel;
class QListView;
class QPushButton;
class QTimer;

// The test window: one word at a time, three choice buttons, the clock.
class FormTest final : public Form
{
    Q_OBJECT

public:
    explicit FormTest(Forms &forms);

    void onActivate() override;
    void onUnload() override;

private slots:
    void Timer1_Timer();

private:
    void Command1_Click();
    void Command2_Click();
    void answer(qint16 button);

    void Deistvie1();
    void Addverno();
    void Addneverno();

    void applyLetterGroup(qint16 group);
    void setChoicesEnabled(bool enabled);

    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QListView *List1;
    QListView *List2;
    QListView *List3;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    QTimer *Timer1;

    // Until the first word of this test is dealt, a choice has nothing to be judged against.
    bool m_wordDealt = false;
};
