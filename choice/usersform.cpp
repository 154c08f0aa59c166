#include "choice/usersform.h"

#include "app/design.h"
#include "app/mdlglobal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

UsersForm::UsersForm(Forms &forms)
    : Form(forms, FormName::UsersForm)
    , Label1(new QLabel(QStringLiteral("Выберите пользователя"), this))
    , List1(new QListWidget(this))
    , Command1(new QPushButton(QStringLiteral("Добавить"), this))
    , Command2(new QPushButton(QStringLiteral("Выбрать"), this))
    , Command3(new QPushButton(QStringLiteral("Удалить"), this))
    , Text1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("UsersForm"));
    setDesign(QStringLiteral("Буквоплёт v1.0"), 4680, 3195, Frame::Sizable);
    Label1->setObjectName(QStringLiteral("Label1"));
    List1->setObjectName(QStringLiteral("List1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Text1->setObjectName(QStringLiteral("Text1"));
    design::place(Label1, 120, 120, 4335, 375);
    design::place(List1, 120, 720, 3015, 1770);
    design::place(Command2, 3240, 720, 1215, 375);
    design::place(Command1, 3240, 1200, 1215, 375);
    design::place(Command3, 3240, 1680, 1215, 375);
    design::place(Text1, 120, 2640, 3015, 375);
    connect(Command2, &QPushButton::clicked, this, &UsersForm::Command2_Click);
}

void UsersForm::onLoad()
{
}

void UsersForm::Command2_Click()
{
    forms().unload(FormName::UsersForm);
    forms().show(FormName::MainForm);
}
