// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/importdialog.h"

#include "base/notice.h"
#include "checker/brackets.h"
#include "checker/contentcheck.h"
#include "checker/linechecks.h"
#include "checker/rules.h"
#include "rules/lettergroups.h"
#include "teacher/dialogs.h"
#include "teacher/pupilview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace teacher
{

namespace
{
// Why a teacher accepts a word: the class's allow-list says who vouched for it.
const QString Reason = u"учитель"_qs;

// Columns of the table of lines: 0 the line, 1 the word, 2 to 4 the buttons, 5 the group, 6
// columns in all. The headings and the rows in showLines() are put together in this order, so
// buttonHeadings() and buttonItems() must give three items each for the group to land in column 5.
enum LineColumn
{
    NumberColumn,
    WordColumn,
    FirstButtonColumn, // and the two after it
    GroupColumn = FirstButtonColumn + 3,
    LineColumns
};

} // namespace

// Builds the table under the instructions: one row of group numbers and one of their buttons.
// Groups are counted from 1, as in a word file.
QString ImportDialog::groupTable()
{
    QString groups;
    QString buttons;
    for (qint16 g = 1; g <= qint16(LetterGroups.size()); ++g) {
        groups += u"<th>%1</th>"_qs.arg(g);
        buttons += u"<td>%1</td>"_qs.arg(checker::groupButtons(g));
    }
    // The four texts are put in by a single arg() call, so a percent sign inside one of them is
    // not taken for a place to fill.
    return u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>%1</th>%2</tr>"
           u"<tr><th>%3</th>%4</tr></table>"_qs.arg(tr("Group"), groups, tr("Buttons"), buttons);
}

// Sets up the whole course of an import. check() runs it dry and shows the lines and findings;
// only a clean dry run enables the add button, and addTopic() then runs the same request for real.
// A change to the file, title, rule or a line's group goes through changed(), which disables the
// add button until the next check.
ImportDialog::ImportDialog(const QString &classFolder, const QString &shippedFolder,
                           const checker::Dictionary &dictionary, const checker::Stress &stress, Dialogs &dialogs,
                           QWidget *parent)
    : QDialog(parent)
    , m_classFolder(classFolder)
    , m_shippedFolder(shippedFolder)
    , m_dictionary(dictionary)
    , m_stress(stress)
    , m_dialogs(dialogs)
    , m_file(new QLineEdit(this))
    , m_browse(new QPushButton(tr("Choose…"), this))
    , m_title(new QLineEdit(this))
    , m_room(new QLabel(this))
    , m_rule(new QComboBox(this))
    , m_check(new QPushButton(tr("Check"), this))
    , m_import(new QPushButton(tr("Add the topic"), this))
    , m_status(new QLabel(this))
    , m_linesView(new QTableView(this))
    , m_view(new QTableView(this))
{
    setObjectName(u"importDialog"_qs);
    setWindowTitle(tr("Add a topic from a file"));
    m_file->setObjectName(u"fileEdit"_qs);
    m_browse->setObjectName(u"browseButton"_qs);
    m_title->setObjectName(u"titleEdit"_qs);
    m_room->setObjectName(u"roomLabel"_qs);
    m_rule->setObjectName(u"ruleBox"_qs);
    m_check->setObjectName(u"checkButton"_qs);
    m_import->setObjectName(u"importButton"_qs);
    m_status->setObjectName(u"statusLabel"_qs);
    m_linesView->setObjectName(u"linesView"_qs);
    m_view->setObjectName(u"findingsView"_qs);

    // A folder with rules of its own (a content folder) declares every topic's
    // rule there, and one must be named; a class's folder takes the shipped ones.
    const bool ownRules = QFileInfo(QDir(classFolder).filePath(QString::fromUtf16(storage::RulesFileName))).isFile();
    // The empty rule kept as this item's data is what request() passes on when no rule is chosen.
    if (!ownRules)
        m_rule->addItem(tr("no rule: the dictionary check only"), QString());
    for (const checker::RuleChoice &choice : checker::ruleChoices(ownRules ? classFolder : shippedFolder))
        m_rule->addItem(choice.title, choice.rule);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_room);
    auto *form = new QFormLayout;
    form->addRow(tr("Word file:"), fileRow);
    form->addRow(tr("Topic title:"), titleRow);
    form->addRow(tr("Rule:"), m_rule);

    auto *howTo = new QLabel(this);
    howTo->setObjectName(u"howToLabel"_qs);
    howTo->setWordWrap(true);
    howTo->setText(u"<p>%1</p>"_qs.arg(tr(
                       "One word a line, the missing letters in brackets, as on the blackboard: к(о)рова, ка(сс)а, "
                       "под(ъ)езд; empty brackets for no sign: ключ(). The topic's rule gives the buttons. Numbers may "
                       "be written too: к..рова,1,2 is the word with the gap '..', the group of buttons and the number "
                       "of the right button (counted from the top). UTF-8 or Windows-1251 will do."))
                   + groupTable());

    m_lines.setHorizontalHeaderLabels(QStringList{tr("Line"), tr("Word")} + buttonHeadings()
                                      + QStringList{tr("Group")});
    m_linesView->setModel(&m_lines);
    m_linesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_linesView->verticalHeader()->hide();
    // The header has a section for this column only after the headings and the model are set, so
    // this comes after both.
    m_linesView->horizontalHeader()->setSectionResizeMode(GroupColumn, QHeaderView::Stretch);

    m_view->setModel(&m_findings);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(true);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionResizeMode(FindingsModel::WhatColumn, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(FindingsModel::AdviceColumn, QHeaderView::Stretch);
    m_status->setWordWrap(true);
    m_status->setText(
        tr("Choose a file, name the topic and press 'Check': nothing is written until every word passes the check."));

    // The lines as the pupil sees them beside what is wrong: each gets the room it needs.
    auto *tables = new QSplitter(Qt::Vertical, this);
    tables->setObjectName(u"tablesSplitter"_qs);
    tables->addWidget(m_linesView);
    tables->addWidget(m_view);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_check, QDialogButtonBox::ActionRole);
    buttons->addButton(m_import, QDialogButtonBox::ActionRole);
    // Enter in any field checks the list.
    m_check->setDefault(true);
    // Nothing has been checked yet; check() enables it.
    m_import->setEnabled(false);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(u"closeButton"_qs);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(howTo);
    layout->addWidget(m_status);
    layout->addWidget(tables, 1);
    layout->addWidget(buttons);
    // A netbook's screen is 1024 by 600.
    resize(960, 560);

    connect(m_browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(m_check, &QPushButton::clicked, this, &ImportDialog::check);
    connect(m_import, &QPushButton::clicked, this, &ImportDialog::addTopic);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The title's room is counted at each keystroke, apart from changed(), which the title also
    // triggers below.
    connect(m_title, &QLineEdit::textChanged, this, &ImportDialog::showRoom);
    // Space on a doubted word accepts it, as its button would.
    m_view->installEventFilter(this);
    for (QLineEdit *edit : {m_file, m_title})
        connect(edit, &QLineEdit::textChanged, this, &ImportDialog::changed);
    // Connected after the box is filled, so adding the rules does not count as a change by the
    // teacher.
    connect(m_rule, &QComboBox::currentIndexChanged, this, &ImportDialog::changed);
    // Shows the room for an empty title before anything is typed.
    showRoom();
}

void ImportDialog::browse()
{
    const QString file
        = m_dialogs.openFile(this, tr("Word file"), QDir::homePath(),
                             tr("Text files") + u" (*.txt *.csv *.dat);;"_qs + tr("All files") + u" (*)"_qs);
    // A cancelled dialog keeps the file named before. A new name reaches changed() through the
    // field's textChanged signal.
    if (!file.isEmpty())
        m_file->setText(file);
}

// What was checked is no longer what would be written.
void ImportDialog::changed()
{
    // The default moves back to the check button, so Enter checks again and does not press a
    // disabled button.
    m_import->setEnabled(false);
    m_check->setDefault(true);
}

void ImportDialog::showRoom()
{
    // The code takes part of the room, so until a check has given one, four digits hold its place.
    // The blank and the trimmed title are counted with it.
    const QString code = m_code.isEmpty() ? u"0000"_qs : m_code;
    const int room = checker::titleRoom(code + u' ' + m_title->text().trimmed());
    // Zero still fits. A negative room is the excess: -3 is shown as 3 letters to remove.
    m_room->setText(room >= 0 ? tr("letters that still fit: %1").arg(room)
                              : tr("too long for the topic list: remove letters: %1").arg(-room));
    QPalette palette = m_room->palette();
    // The normal colour comes from the application's palette, not from the label's own, which may
    // still be red from a title that was too long.
    palette.setColor(QPalette::WindowText, room >= 0 ? QPalette().color(QPalette::WindowText) : QColor(Qt::red));
    m_room->setPalette(palette);
}

// Gathers the fields as they stand now, with the groups chosen by hand for single lines. Both
// check() and addTopic() start from it, so they ask for the same import; check() only adds dryRun
// to its copy.
checker::ImportRequest ImportDialog::request() const
{
    checker::ImportRequest request;
    request.file = m_file->text().trimmed();
    request.title = m_title->text();
    request.rule = m_rule->currentData().toString();
    request.folder = m_classFolder;
    request.groups = m_groups;
    return request;
}

void ImportDialog::check()
{
    if (m_file->text().trimmed().isEmpty()) {
        notice::tell(this, tr("Choose a word file."));
        return;
    }
    checker::ImportRequest dry = request();
    dry.dryRun = true;
    const checker::ImportResult result = checker::importTopic(dry, m_shippedFolder, m_dictionary, m_stress);
    // The code is kept before showRoom() runs, so the room is counted with the code the check
    // gave.
    m_code = result.code;
    showRoom();
    // Lines and findings are shown whether the check passed or not: the groups left open and the
    // doubts to accept are settled in these tables.
    showLines(result.lines);
    showFindings(result.findings);
    if (!result.ok()) {
        m_import->setEnabled(false);
        m_status->setText(tr("The list is not taken, nothing is written. Findings: %1. Correct the file, or accept the "
                             "words only the dictionary or the stress doubts, and check again.")
                              .arg(result.findings.size()));
        return;
    }
    m_import->setEnabled(true);
    // Enter now adds the topic, until changed() gives the default back to the check button.
    m_import->setDefault(true);
    m_status->setText(tr("Every word passed the check. This is how a pupil sees them; the right button is marked. 'Add "
                         "the topic' writes topic %1 into the class folder.")
                          .arg(result.code));
}

void ImportDialog::addTopic()
{
    // The import reads and checks everything again; nothing from the dry run is reused. A file
    // edited since then is therefore refused here and not written unchecked.
    const checker::ImportResult result = checker::importTopic(request(), m_shippedFolder, m_dictionary, m_stress);
    showLines(result.lines);
    showFindings(result.findings);
    if (!result.ok()) {
        // The file or the folder changed since the check.
        m_import->setEnabled(false);
        m_status->setText(tr("The list is not taken, nothing is written: the file or the folder changed after the "
                             "check. Findings: %1.")
                              .arg(result.findings.size()));
        return;
    }
    const QString title = m_title->text().trimmed();
    m_status->setText(tr("Topic %1 '%2' added: %3 words.").arg(result.code, title).arg(result.words));
    // Sent before the dialog closes, with the trimmed title that the status shows too.
    emit imported(result.code, title, result.words);
    QDialog::accept();
}

void ImportDialog::showLines(const QList<checker::ImportLine> &lines)
{
    // Only the rows go. clear() would also take the headings and the columns, and with them the
    // stretch set for the group column.
    m_lines.removeRows(0, m_lines.rowCount());
    const QString noGroup = tr("choose a group");
    for (const checker::ImportLine &line : lines) {
        QList<QStandardItem *> row{new QStandardItem(QString::number(line.line)), new QStandardItem(line.word)};
        row += buttonItems(line.group, line.button);
        // Group 0 means that none is settled yet.
        row.append(new QStandardItem(line.group > 0 ? groupCaption(line.group) : noGroup));
        m_lines.appendRow(row);
        // With fewer than two possible groups there is nothing to choose, and the plain text
        // stays.
        if (line.groups.size() < 2)
            continue;
        // The letters leave the group to her: the buttons then come from her choice.
        auto *choice = new QComboBox;
        choice->setObjectName(u"group%1"_qs.arg(line.line));
        // The prompt is offered only while no group is set, so a choice once made can be changed
        // but not withdrawn.
        if (line.group == 0)
            choice->addItem(noGroup, 0);
        for (const qint16 g : line.groups)
            choice->addItem(groupCaption(g), g);
        // Found by the group's number, not its place. For groups 2 and 5 with none set, the box
        // holds 0, 2, 5 and stands at index 0; with 5 set it holds 2, 5 and stands at index 1.
        choice->setCurrentIndex(choice->findData(line.group));
        // Copied for the handler, which runs long after the loop's reference to the line is gone.
        const int number = line.line;
        // activated() comes only from the teacher's own choice, never from setting the index in
        // code.
        connect(choice, &QComboBox::activated, this, [this, choice, number] {
            const qint16 group = qint16(choice->currentData().toInt());
            // The prompt, or the group already chosen by hand for this line, needs no new check.
            if (group == 0 || group == m_groups.value(number))
                return;
            m_groups.insert(number, group);
            // The add button goes off at once, before the queued check has run. That check deletes
            // this box, so calling it directly would destroy the box inside its own signal.
            changed();
            // The box goes with the table the check fills anew.
            QMetaObject::invokeMethod(this, &ImportDialog::check, Qt::QueuedConnection);
        });
        // The box covers the text of the row just appended, and the view takes ownership of it.
        m_linesView->setIndexWidget(m_lines.index(m_lines.rowCount() - 1, GroupColumn), choice);
    }
    m_linesView->resizeColumnsToContents();
}

void ImportDialog::showFindings(const QList<checker::Problem> &findings)
{
    // The model's reset also removes the buttons set for the previous findings, so the row number
    // each button keeps fits the list it was made for.
    m_findings.setFindings(findings);
    for (int row = 0; row < m_findings.rowCount(); ++row) {
        if (!m_findings.acceptable(row))
            continue;
        // One click settles a doubt: the button sits in the finding's own row.
        auto *button = new QPushButton(tr("Accept"));
        button->setObjectName(u"accept%1"_qs.arg(row));
        button->setToolTip(tr("Write the word into the class's accepted words"));
        connect(button, &QPushButton::clicked, this, [this, row] { acceptWord(row); });
        m_view->setIndexWidget(m_findings.index(row, FindingsModel::AcceptColumn), button);
    }
    // The keyboard starts at the first word she may accept.
    for (int row = 0; row < m_findings.rowCount(); ++row) {
        // When no finding can be accepted, the focus stays where it was.
        if (m_findings.acceptable(row)) {
            m_view->setCurrentIndex(m_findings.index(row, 0));
            m_view->setFocus();
            break;
        }
    }
    m_view->resizeColumnToContents(FindingsModel::LineColumn);
    m_view->resizeColumnToContents(FindingsModel::WordColumn);
    m_view->resizeColumnToContents(FindingsModel::AcceptColumn);
    // Comes last: the text wraps, so the row heights depend on the column widths set above.
    m_view->resizeRowsToContents();
}

bool ImportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && m_view->currentIndex().isValid()) {
        acceptWord(m_view->currentIndex().row());
        // The key is used up even on a row that cannot be accepted, so the table does not act on
        // Space as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ImportDialog::acceptWord(int row)
{
    // Space can arrive on any row, including a plain fault or a word already accepted, which have
    // no active button.
    if (!m_findings.acceptable(row))
        return;
    const checker::Problem &finding = m_findings.finding(row);
    // A single entry is taken without asking.
    QString entry = finding.entries.first();
    if (finding.entries.size() > 1) {
        // Several vowels may carry the stress: the teacher says which, and sees it as a capital.
        QStringList shown;
        for (const QString &e : finding.entries)
            shown.append(checker::shownStress(e));
        const QString chosen = m_dialogs.choose(
            this, tr("Stress"), tr("Where is the stress in '%1'? The stressed vowel in capitals.").arg(finding.word),
            shown);
        if (chosen.isEmpty())
            return;
        // The answer is the shown form, but the list needs the written one. Both lists run in the
        // same order, so the second shown form gives the second entry.
        entry = finding.entries.value(shown.indexOf(chosen));
    }
    QString error;
    // Written first and marked after: if the writing fails, the row stays open and its button can
    // be pressed again.
    if (!checker::allowInClass(m_classFolder, entry, Reason, &error)) {
        notice::tell(this, tr("Could not write the word into the class's accepted words: %1").arg(error));
        return;
    }
    m_findings.markAccepted(row);
    // The button is only disabled, not removed: this may be running inside its own clicked signal.
    if (QWidget *button = m_view->indexWidget(m_findings.index(row, FindingsModel::AcceptColumn)))
        button->setEnabled(false);
    // The check is not repeated here, so several doubts can be accepted in a row before one new
    // check.
    m_status->setText(
        tr("'%1' is among the class's accepted words now. Check the list again.").arg(checker::shownStress(entry)));
    emit wordAccepted();
}

} // namespace teacher
