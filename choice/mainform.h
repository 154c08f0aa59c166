// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/form.h"

class QLabel;
class QListWidget;
class QPushButton;

// Topic selection: the topics with the chosen user's best results.
class MainForm final : public Form
{
    Q_OBJECT

public:
    explicit MainForm(Forms &forms);

    void onActivate() override;

private:
    void Command1_Click();

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
};
