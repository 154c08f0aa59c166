// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/form.h"

class QListWidget;
class QPushButton;
class QLabel;
class QLineEdit;

// User selection: the program's first window.
class UsersForm final : public Form
{
    Q_OBJECT

public:
    explicit UsersForm(Forms &forms);

    void onLoad() override;

private:
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Selects the entry as the learner would: the Click handler runs once, at once.
    void selectEntry(int row);
    void fillQuietly(const QStringList &names);
    void enableChoice(bool enabled);
    // Lists the names users.dat holds now and selects `selected`, else the first.
    void showNames(const QStringList &names, const QString &selected);

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QLineEdit *Text1;
    bool m_quiet = false; // list changes made by a handler, not selections
};
