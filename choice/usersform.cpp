// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/usersform.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "choice/choicetexts.h"
#include "storage/datafiles.h"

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

// Adding appends to the file and deleting writes it anew from the list, which
// would then hold none of the names the file holds.
const QString ListUnreadRefusal
    = QStringLiteral("Список пользователей users.dat не прочитан: добавлять и удалять пользователей нельзя.");

QString topicListProblem(storage::FileStatus status)
{
    if (status == storage::FileStatus::Missing)
        return QStringLiteral("Нет файла тем test.dat: пользователь не добавлен.");
    if (status == storage::FileStatus::OutOfRange)
        return QStringLiteral("В файле тем test.dat слишком много строк: пользователь не добавлен.");
    return QStringLiteral("Не удалось прочитать файл тем test.dat: пользователь не добавлен.");
}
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

void UsersForm::removeEntry(int row)
{
    m_quiet = true;
    delete List1->takeItem(row);
    m_quiet = false;
}

void UsersForm::enableChoice(bool enabled)
{
    Command3->setEnabled(enabled);
    Command2->setEnabled(enabled);
}

void UsersForm::restoreSelection(int row, const QString &user)
{
    if (row >= 0) {
        selectEntry(row);
    } else {
        state().CurrentUser = user;
        enableChoice(false);
    }
}

void UsersForm::onLoad()
{
    const storage::UserList users = storage::readUserList();
    m_listUnread = users.status != storage::FileStatus::Ok;
    if (m_listUnread) {
        notice::tell(this, QStringLiteral("Не удалось прочитать список пользователей users.dat."));
    } else {
        // A deletion cut short before it wrote the list left a listed user's
        // results aside; they are still that user's.
        for (const QString &name : users.names)
            storage::UndoableDelete::putBack(storage::scoreFileName(name));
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
    if (m_listUnread) {
        notice::tell(this, ListUnreadRefusal);
        return;
    }

    // The topic list is read once, before anything changes: its word file names
    // are part of the naming rule and its length is the number of score records.
    const storage::TopicList topics = storage::readTopicList();
    if (topics.status != storage::FileStatus::Ok) {
        notice::tell(this, topicListProblem(topics.status));
        return;
    }
    if (const storage::NameProblem problem = storage::checkUserName(name, topics.lines);
        problem != storage::NameProblem::None) {
        notice::tell(this, choice::refusalText(problem));
        return;
    }
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            notice::tell(this, QStringLiteral("Такой пользователь уже есть."));
            return;
        }
    }

    const int previousRow = List1->currentRow();
    const QString previousUser = state().CurrentUser;
    m_quiet = true;
    List1->addItem(name);
    m_quiet = false;
    enableChoice(true);
    selectEntry(List1->count() - 1);

    if (storage::appendUser(name) != storage::FileStatus::Ok) {
        removeEntry(List1->count() - 1);
        restoreSelection(previousRow, previousUser);
        notice::tell(this, QStringLiteral("Не удалось записать список пользователей: пользователь не добавлен."));
        return;
    }

    state().TopicCount = qint16(topics.lines.size());
    const QList<storage::ScoreRecord> zeros(state().TopicCount);
    if (storage::writeScoreFile(storage::scoreFileName(name), zeros) != storage::FileStatus::Ok) {
        // Take the name out of the user list again, so that no user is left without a score file.
        QStringList others;
        for (int i = 0; i + 1 < List1->count(); ++i)
            others.append(List1->item(i)->text());
        if (storage::writeUserList(others) != storage::FileStatus::Ok) {
            notice::tell(this, QStringLiteral("Не удалось создать файл результатов пользователя."));
            return;
        }
        removeEntry(List1->count() - 1);
        restoreSelection(previousRow, previousUser);
        notice::tell(this, QStringLiteral("Не удалось создать файл результатов: пользователь не добавлен."));
    }
}

void UsersForm::Command3_Click()
{
    if (List1->count() == 0)
        return;
    const int row = List1->currentRow();
    if (row < 0)
        return;
    const QString name = List1->item(row)->text();
    if (m_listUnread) {
        notice::tell(this, ListUnreadRefusal);
        return;
    }

    // The word file names of the topics belong to the naming rule; without a
    // topic list only the program's own two files are protected.
    const storage::TopicList topics = storage::readTopicList();
    const bool ownsFile = storage::checkUserName(name, topics.lines) == storage::NameProblem::None;
    // The score file is only renamed aside until users.dat is written: putting
    // it back needs no room on the disk, which may be just what is lacking.
    std::optional<storage::UndoableDelete> deletion;
    if (ownsFile) {
        deletion.emplace(storage::scoreFileName(name));
        if (deletion->status() != storage::FileStatus::Ok) {
            notice::tell(this, QStringLiteral("Не удалось удалить файл результатов: пользователь не удалён."));
            return;
        }
    }

    removeEntry(row);
    if (List1->count() > 0)
        selectEntry(0);
    else
        enableChoice(false);

    QStringList names;
    for (int i = 0; i < List1->count(); ++i)
        names.append(List1->item(i)->text());
    if (storage::writeUserList(names) != storage::FileStatus::Ok) {
        // users.dat is untouched, so the user comes back, with the score file as it was.
        deletion.reset();
        m_quiet = true;
        List1->insertItem(row, name);
        m_quiet = false;
        enableChoice(true);
        selectEntry(row);
        notice::tell(this, QStringLiteral("Не удалось записать список пользователей: пользователь не удалён."));
        return;
    }
    if (deletion)
        deletion->commit();
}

void UsersForm::Command2_Click()
{
    // A hand-edited list may name a user after a data file, which the topic
    // window would read as scores and "ОК" would overwrite.
    const QString name = state().CurrentUser;
    if (const storage::NameProblem problem = storage::checkUserName(name, storage::readTopicList().lines);
        problem != storage::NameProblem::None) {
        notice::tell(this,
                     QStringLiteral("Пользователя «%1» выбрать нельзя. ").arg(name) + choice::refusalText(problem));
        return;
    }
    forms().unload(FormName::UsersForm);
    forms().show(FormName::MainForm);
}
