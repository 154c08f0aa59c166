// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/mainform.h"

#include "base/design.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "choice/choicetexts.h"
#include "storage/datafiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace
{
const QColor LabelText{0x40, 0x00, 0x00};
} // namespace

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

    Label1->setFont(design::font(12));
    design::styleLabel(Label1, true, Qt::AlignCenter);
    design::setTextColour(Label1, LabelText);
    List1->setFont(design::font(9));
    Command1->setFont(design::font(12));

    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    // Long topic lists keep every entry at the same height, so filling them stays quick.
    List1->setUniformItemSizes(true);
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    setTabOrder(List1, Command1);
    List1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &MainForm::Command1_Click);
}

void MainForm::onActivate()
{
    List1->clear();

    const storage::TopicList topics = storage::readTopicList();
    if (topics.status != storage::FileStatus::Ok) {
        notice::tell(this,
                     topics.status == storage::FileStatus::Missing ? QStringLiteral("Нет файла тем test.dat.")
                         : topics.status == storage::FileStatus::OutOfRange
                         ? QStringLiteral("В файле тем test.dat слишком много строк.")
                         : QStringLiteral("Не удалось прочитать файл тем test.dat."));
        return;
    }

    // A name that is no plain file name (a hand-edited users.dat) must not
    // reach a file elsewhere: its results read as none.
    MdlGlobal &s = state();
    const QString scoreFile = storage::scoreFileName(s.CurrentUser);
    const storage::ScoreFile scores = storage::isPlainFileName(scoreFile)
        ? storage::readScoreFile(scoreFile, int(topics.lines.size()))
        : storage::ScoreFile{QList<storage::ScoreRecord>(topics.lines.size()), true};
    if (scores.status != storage::FileStatus::Ok)
        notice::tell(this, QStringLiteral("Не удалось прочитать файл результатов %1.").arg(scoreFile));

    QStringList entries;
    entries.reserve(topics.lines.size());
    for (qsizetype i = 0; i < topics.lines.size(); ++i) {
        s.Score = scores.records.at(i).score;
        s.ElapsedSeconds = scores.records.at(i).time;
        entries.append(choice::topicEntry(topics.lines.at(i), s.Score, s.ElapsedSeconds));
    }
    List1->addItems(entries);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void MainForm::Command1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    MdlGlobal &s = state();
    s.TopicTitle = selected.first()->text();
    s.TopicIndex = qint16(List1->row(selected.first()));
    forms().hide(FormName::MainForm);
    forms().show(FormName::FormTest);
}
