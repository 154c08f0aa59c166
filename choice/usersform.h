#pragma once

#include "app/form.h"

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
    void Command2_Click();

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QLineEdit *Text1;
};
