#include "choice/mainform.h"

#include "app/design.h"
#include "app/mdlglobal.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

MainForm::MainForm(Forms &forms)
    : Form(forms, FormName::MainForm)
    , Label1(new QLabel(QStringLiteral("Темы для изучения"), this))
    , List1(new QListWidget(this))
    , Command1(new QPushButton(QStringLiteral("Выбрать"), this))
{
    setObjectName(QStringLiteral("MainForm"));
    setDesign(QStringLiteral("Буквоплёт v0.1"), 4680, 3195, Frame::Sizable);
    Label1->setObjectName(QStringLiteral("Label1"));
    List1->setObjectName(QStringLiteral("List1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    design::place(Label1, 120, 120, 4335, 375);
    design::place(List1, 120, 600, 4335, 1590);
    design::place(Command1, 120, 2640, 4335, 375);
    connect(Command1, &QPushButton::clicked, this, &MainForm::Command1_Click);
}

void MainForm::onActivate()
{
}

void MainForm::Command1_Click()
{
    forms().hide(FormName::MainForm);
    forms().show(FormName::FormTest);
}
