#pragma once

#include "app/form.h"

class QLabel;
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

private:
    void Command2_Click();

    QLabel *Label2;
    QPushButton *Command2;
    QTimer *Timer1;
};
