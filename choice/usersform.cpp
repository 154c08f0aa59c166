// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/usersform.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/sharedchanges.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <limits>

namespace
{
const QColor LabelText{0x40, 0x00, 0x00};

} // namespace

UsersForm::UsersForm(Forms &forms)
    : Form(forms, FormName::UsersForm)
    , Label1(new QLabel(QStringLiteral("Выберите пользователя"), this))
    , List1(new QListWidget(this))
    , Command1(new QPushButton(QStringLiteral("Добавить"), this))
    , Command2(new QPushButton(QStringLiteral("Выбрать"), this))
    , Command3(new QPushButton(QStringLiteral("Удалить"), this))
{
    // A text box lays out its empty text as it is made, first in the program's
    // default face and then in its own: made while both are the controls' face,
    // it spares loading the system's face and its fallbacks before the window is up.
    const QFont controlFont = design::font(9.75, true);
    const QFont systemFont = QApplication::font();
    setFont(controlFont);
    QApplication::setFont(controlFont);
    Text1 = new QLineEdit(this);
    QApplication::setFont(systemFont);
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

    Label1->setFont(design::font(12));
    design::styleLabel(Label1, true, Qt::AlignCenter);
    design::setTextColour(Label1, LabelText);
    for (QWidget *w : QList<QWidget *>{List1, Command1, Command2, Command3, Text1})
        w->setFont(controlFont);

    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    Text1->setMaxLength(std::numeric_limits<int>::max());
    for (QPushButton *b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Tab order: the list, "Добавить", "Выбрать", "Удалить", the text box.
    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Text1);
    List1->setFocus();

    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_quiet)
            List1_Click();
    });
    // One entry stays selected while there are any: a Ctrl+click cannot take the selection away.
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_quiet && List1->selectedItems().isEmpty() && List1->currentRow() >= 0) {
            m_quiet = true;
            List1->currentItem()->setSelected(true);
            m_quiet = false;
        }
    });
    connect(Command1, &QPushButton::clicked, this, &UsersForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UsersForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &UsersForm::Command3_Click);
}

void UsersForm::selectEntry(int row)
{
    // Cleared quietly first, so that selecting the entry already current still
    // counts as a selection and its Click handler runs.
    m_quiet = true;
    List1->setCurrentRow(-1);
    m_quiet = false;
    List1->setCurrentRow(row);
}

void UsersForm::fillQuietly(const QStringList &names)
{
    m_quiet = true;
    List1->addItems(names);
    m_quiet = false;
}

void UsersForm::enableChoice(bool enabled)
{
    Command3->setEnabled(enabled);
    Command2->setEnabled(enabled);
}

void UsersForm::onLoad()
{
    const storage::UserList users = storage::readUserList();
    if (users.status != storage::FileStatus::Ok) {
        notice::tell(this, notice::userListUnreadable());
    } else {
        // A deletion cut short before it wrote the list left a listed user's
        // results aside; they are still that user's.
        storage::putBackCutShortDeletions();
        fillQuietly(users.names);
    }

    if (List1->count() > 0) {
        state().CurrentUser = List1->item(0)->text();
        selectEntry(0);
    } else {
        enableChoice(false);
    }
}

void UsersForm::List1_Click()
{
    if (QListWidgetItem *item = List1->currentItem())
        state().CurrentUser = item->text();
}

void UsersForm::Command1_Click()
{
    const QString name = Text1->text();
    qsizetype first = 0;
    while (first < name.size() && name.at(first) == u' ')
        ++first;
    if (first == name.size())
        return;

    const QString previousUser = List1->currentRow() >= 0 ? state().CurrentUser : QString();
    // Read again and changed under the folder's lock: another machine may
    // have added or deleted a user since this window read the list.
    const storage::UserAddition change = storage::addUser(name);
    // The new user is selected once listed; otherwise the learner's choice stays.
    const bool added = change.outcome == storage::AddUserOutcome::Done
        || change.outcome == storage::AddUserOutcome::ScoreFileLeftOut;
    if (change.names)
        showNames(*change.names, added ? name : previousUser);
    if (added)
        state().TopicCount = qint16(change.topicCount);

    if (const QString refusal = notice::userAddRefusal(change); !refusal.isEmpty())
        notice::tell(this, refusal);
}

void UsersForm::Command3_Click()
{
    if (List1->count() == 0)
        return;
    const int row = List1->currentRow();
    if (row < 0)
        return;
    const QString name = List1->item(row)->text();
    QStringList shown;
    for (int i = 0; i < List1->count(); ++i)
        shown.append(List1->item(i)->text());

    const storage::UserRemoval change = storage::removeUser(name, shown, row);
    if (change.names)
        showNames(*change.names, change.outcome == storage::RemoveUserOutcome::Done ? QString() : name);

    if (const QString refusal = notice::userRemoveRefusal(change.outcome); !refusal.isEmpty())
        notice::tell(this, refusal);
}

void UsersForm::showNames(const QStringList &names, const QString &selected)
{
    m_quiet = true;
    List1->clear();
    m_quiet = false;
    fillQuietly(names);
    if (names.isEmpty()) {
        enableChoice(false);
        return;
    }
    enableChoice(true);
    const qsizetype row = selected.isEmpty() ? -1 : names.indexOf(selected);
    selectEntry(row >= 0 ? int(row) : 0);
}

void UsersForm::Command2_Click()
{
    // A hand-edited list may name a user after a data file, which the topic
    // window would read as scores and "ОК" would overwrite.
    const QString name = state().CurrentUser;
    if (const storage::NameProblem problem = storage::checkUserName(name, storage::readTopicList().lines);
        problem != storage::NameProblem::None) {
        notice::tell(this,
                     QStringLiteral("Пользователя «%1» выбрать нельзя. ").arg(name) + notice::refusalText(problem));
        return;
    }
    forms().unload(FormName::UsersForm);
    forms().show(FormName::MainForm);
}
