#include "quiz/formtest.h"

#include "app/design.h"
#include "app/mdlglobal.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

FormTest::FormTest(Forms &forms)
    : Form(forms, FormName::FormTest)
    , Label2(new QLabel(QStringLiteral("тема"), this))
    , Command2(new QPushButton(QStringLiteral("Приехали!"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FormTest"));
    setDesign(QStringLiteral("Буквоплёт v1.0"), 4680, 3195, Frame::Sizable);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    design::place(Label2, 120, 120, 4455, 375);
    design::place(Command2, 2400, 2760, 2175, 375);
    Timer1->setInterval(960);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Command2, &QPushButton::clicked, this, &FormTest::Command2_Click);
}

void FormTest::onActivate()
{
    Label2->setText(state().TopicTitle);
}

void FormTest::Command2_Click()
{
    Timer1->stop();
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}

void FormTest::onUnload()
{
    Timer1->stop();
    forms().unload(FormName::FormTest);
    forms().show(FormName::MainForm);
}
