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
    // Removes an entry without running the Click handler for the selection
    // the list moves on its own; the caller selects what comes next.
    void removeEntry(int row);
    void enableChoice(bool enabled);
    // Where the learner left the selection, to put it back when an addition fails.
    void restoreSelection(int row, const QString &user);

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QLineEdit *Text1;
    bool m_quiet = false;      // list changes made by a handler, not selections
    bool m_listUnread = false; // users.dat was there but could not be read
};
