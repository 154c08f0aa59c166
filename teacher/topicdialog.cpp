// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/topicdialog.h"

#include "base/notice.h"
#include "checker/import.h"
#include "checker/linechecks.h"
#include "checker/recordrules.h"
#include "report/classtable.h"
#include "report/tables.h"
#include "rules/lettergroups.h"
#include "storage/folderupdate.h"
#include "storage/topicfiles.h"
#include "storage/topiclist.h"
#include "teacher/dialogs.h"
#include "teacher/pupilview.h"
#include "teacher/teachermessages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace teacher
{

namespace
{
// Shows one topic of a class folder as a table of words with an editor below it, and writes the
// teacher's changes back to the files. read() loads the topic line, its rule and its words;
// selecting a row fills the editor. A fixed or added word goes through editedRecord(), check() and
// showProblems(), and reaches write() only when no problem is left. write() and a successful
// rename call read() again, so that the table, m_records and m_line follow the files. Problems
// that are only doubts are kept in m_doubts for acceptWord(), after which the teacher presses the
// button again and the check is repeated.
constexpr int NumberRole = Qt::UserRole;
// The reason a word the teacher accepts is written with, as the import writes it.
const QString Reason = u"учитель"_qs;

// The object name stays the same in every language while the caption is translated, so the button
// can be looked up by it. The parent owns the button.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

TopicDialog::TopicDialog(const QString &classFolder, int topicIndex, const QString &shippedFolder,
                         const checker::Dictionary &dictionary, const checker::Stress &stress, Dialogs &dialogs,
                         QWidget *parent)
    : QDialog(parent)
    , m_folder(classFolder)
    , m_index(topicIndex)
    , m_shipped(shippedFolder)
    , m_dictionary(dictionary)
    , m_stress(stress)
    , m_dialogs(dialogs)
    , m_title(new QLineEdit(this))
    , m_rename(button(tr("Rename"), u"renameTopicButton"_qs, this))
    , m_view(new QTableView(this))
    , m_word(new QLineEdit(this))
    , m_group(new QComboBox(this))
    , m_button(new QComboBox(this))
    , m_fix(button(tr("Correct"), u"fixWordButton"_qs, this))
    , m_add(button(tr("Add a word"), u"addWordButton"_qs, this))
    , m_remove(button(tr("Delete the word…"), u"removeWordButton"_qs, this))
    , m_accept(button(tr("Accept the word"), u"acceptWordButton"_qs, this))
    , m_problems(new QLabel(this))
{
    setObjectName(u"topicDialog"_qs);
    m_title->setObjectName(u"topicTitleEdit"_qs);
    m_view->setObjectName(u"wordsView"_qs);
    m_word->setObjectName(u"wordEdit"_qs);
    m_group->setObjectName(u"groupBox"_qs);
    m_button->setObjectName(u"rightButtonBox"_qs);
    m_problems->setObjectName(u"wordProblems"_qs);
    resize(720, 560);

    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(tr("Title:"), this));
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_rename);
    layout->addLayout(titleRow);

    // The model has to be set before the connections below: setModel() gives the view a new
    // selection model, and it is that one showSelected() listens to.
    m_view->setModel(&m_words);
    m_view->verticalHeader()->hide();
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_view, 1);

    // Groups are numbered from 1, so the last one equals the size of LetterGroups. The number
    // travels as the item's data, and the rest of the dialog reads it from there, never from the
    // position in the box.
    for (qint16 group = 1; group <= qint16(LetterGroups.size()); ++group)
        m_group->addItem(groupCaption(group), group);
    auto *editor = new QFormLayout;
    m_word->setPlaceholderText(tr("the gap is two dots: к..рова"));
    editor->addRow(tr("Word:"), m_word);
    editor->addRow(tr("Buttons:"), m_group);
    editor->addRow(tr("Right button:"), m_button);
    layout->addLayout(editor);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_fix);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    layout->addLayout(buttons);
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(u"color: #b00000"_qs);
    layout->addWidget(m_problems);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(tr("Close"));
    layout->addWidget(close);
    // The Close button has the reject role, so rejected() is the signal it raises. Each change is
    // written as it is made, so closing has nothing to save or undo.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_accept->setEnabled(false);

    // Connected only after the group box is filled: its first item becomes current at once, and
    // showButtons() would run before the dialog is laid out.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TopicDialog::showSelected);
    connect(m_group, &QComboBox::currentIndexChanged, this, &TopicDialog::showButtons);
    connect(m_fix, &QPushButton::clicked, this, &TopicDialog::fixWord);
    connect(m_add, &QPushButton::clicked, this, &TopicDialog::addWord);
    connect(m_remove, &QPushButton::clicked, this, &TopicDialog::removeWord);
    connect(m_accept, &QPushButton::clicked, this, &TopicDialog::acceptWord);
    connect(m_rename, &QPushButton::clicked, this, &TopicDialog::renameTopic);

    // The order matters. read() looks the topic up in m_rules, which findRule() fills. The
    // right-button box must have its items before read() selects the first word: when that word is
    // of group 1, the group box does not change, no signal comes, and showButtons() would not run
    // by itself.
    findRule();
    showButtons();
    read();
}

// The rule the topic drills: the folder's own declaration where it has
// rules.txt, else the shipped one of a shipped topic. A teacher's own topic
// is checked by the dictionary alone, as its import was without a rule.
void TopicDialog::findRule()
{
    const QString own = QDir(m_folder).filePath(QString::fromUtf16(storage::RulesFileName));
    m_ownRules = QFileInfo(own).isFile();
    // Without rules of its own the class is checked against the shipped folder. When that is not
    // given either, m_rules stays as it was built and no file is looked for.
    m_allowFolder = m_ownRules ? m_folder : m_shipped;
    if (m_allowFolder.isEmpty())
        return;
    m_rules = checker::readRules(QDir(m_allowFolder).filePath(QString::fromUtf16(storage::RulesFileName)));
}

bool TopicDialog::read()
{
    // Taken before clear(), which resets the model and drops the current row. The headings go with
    // it, so they are set anew each time.
    const int row = selectedRow();
    m_words.clear();
    m_words.setHorizontalHeaderLabels(QStringList{tr("Word")} + buttonHeadings());
    m_records.clear();
    const storage::TopicList topics = storage::readTopicList(m_folder);
    // The list may have grown shorter since the dialog was opened, so the index is checked against
    // the list just read. The words are already cleared by then: the table shows none rather than
    // old ones.
    if (topics.status != storage::FileStatus::Ok || m_index >= topics.lines.size()) {
        m_problems->setText(messages::topicListUnreadable());
        return false;
    }
    m_line = topics.lines[m_index];
    const report::Topic topic = report::topicOf(m_line);
    setWindowTitle(tr("Topic %1").arg(report::printable(topic.code)));
    m_title->setText(topic.title);
    m_wordFile = storage::wordFileName(m_line);
    // The first four characters of the topic line are its code. The same four are compared with
    // the shipped list below and kept by renameTopic().
    const QString code = m_line.left(4);
    m_rule = m_rules.ruleOfTopic(code);
    // The folder's own rules.txt is taken at its word; a shipped rule has to be earned. It is
    // dropped when the shipped list has no line with this code, or when the record of installed
    // files is there and lacks this word file. An empty record proves nothing, so then the code
    // alone decides. m_rule is looked up again on each read, so dropping it here does not last.
    if (!m_ownRules && m_rule) {
        // Only a topic the installed list has under that code is the shipped one; and where the
        // folder records what the updates installed, only one whose word file came so: a
        // teacher's topic keeps its code when a later release ships a topic of the same.
        const storage::TopicList shipped = storage::readTopicList(m_shipped);
        const QStringList installed = storage::installedFileNames(m_folder);
        if (std::none_of(shipped.lines.cbegin(), shipped.lines.cend(),
                         [&code](const QString &line) { return line.left(4) == code; })
            || (!installed.isEmpty() && !installed.contains(m_wordFile)))
            m_rule = nullptr;
    }

    const storage::WordFile words = storage::readWordFile(QDir(m_folder).filePath(m_wordFile));
    const bool readable = words.status == storage::FileStatus::Ok;
    // Without the records a change would have nothing to be checked against, so the three buttons
    // go off. A later read that succeeds turns them on again.
    for (QPushButton *change : {m_fix, m_add, m_remove})
        change->setEnabled(readable);
    if (!readable) {
        m_problems->setText(words.status == storage::FileStatus::Missing ? tr("The topic has no word file.")
                                                                         : tr("The topic's word file cannot be read."));
        return false;
    }
    m_records = words.records;
    // Row k of the table is m_records[k], and the view is never sorted. That is why a selected row
    // can serve as the index for check() and write().
    for (const storage::WordRecord &record : std::as_const(m_records)) {
        m_words.appendRow(QList<QStandardItem *>{new QStandardItem(report::printable(record.word))}
                          + buttonItems(storage::wordNumber(record.group).value_or(0),
                                        storage::wordNumber(record.button).value_or(0)));
    }
    m_view->resizeColumnsToContents();
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Selecting the row makes showSelected() fill the editor from m_records, which must be
    // complete by now. The clamp covers both ends: on the first read the row is -1 and becomes 0;
    // with the last of five words deleted, row 4 becomes 3.
    if (!m_records.isEmpty())
        m_view->selectRow(std::clamp(row, 0, int(m_records.size()) - 1));
    return true;
}

int TopicDialog::selectedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TopicDialog::showSelected()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_records.size())
        return;
    const storage::WordRecord &record = m_records[row];
    m_word->setText(record.word);
    // The group goes first: changing it runs showButtons() at once, which rebuilds the
    // right-button box for that group. Set the other way round, a right button 3 would be sought
    // among the buttons of the previous group, which may have only two. A field that holds no
    // number counts as 1.
    m_group->setCurrentIndex(m_group->findData(storage::wordNumber(record.group).value_or(1)));
    m_button->setCurrentIndex(m_button->findData(storage::wordNumber(record.button).value_or(1)));
}

void TopicDialog::showButtons()
{
    const qint16 group = qint16(m_group->currentData().toInt());
    const LetterGroupRow *row = letterGroupRow(group);
    // Kept before clear() so that the teacher's choice outlives a change of group. It is a
    // button's number, 1 to 3, not a position in the box.
    const int chosen = m_button->currentData().toInt();
    m_button->clear();
    // The first two buttons are offered for any known group, the third only where the group
    // enables it. A group without a row leaves the box empty.
    for (int k = 0; row && k < 3; ++k) {
        if (k < 2 || row->thirdEnabled)
            m_button->addItem(u"%1 (%2)"_qs.arg(k + 1).arg(QString::fromUtf16(row->captions[k])), k + 1);
    }
    // findData() gives -1 when the new group lacks the chosen button: with 3 chosen and a group of
    // two buttons, the choice falls back to the first item, button 1.
    m_button->setCurrentIndex(std::max(0, m_button->findData(chosen)));
}

std::optional<QString> TopicDialog::editedRecord()
{
    const QString word = m_word->text().trimmed();
    const QString record = storage::wordRecordText(word, qint16(m_group->currentData().toInt()),
                                                   qint16(m_button->currentData().toInt()));
    // Read back as the import reads a line: a comma or a quote would split the word.
    storage::WordRecord read;
    // The conditions run in this order for a reason: the record is encoded only once it is known
    // to be encodable, and `read` is compared only after readWordLine() has filled it.
    if (word.isEmpty() || !storage::isEncodable(record)
        || storage::readWordLine(storage::encode(record), &read) != storage::WordLineFields::Three
        || read.word != word) {
        // Called for its side effect: it forgets the doubts of an earlier word and turns the
        // accept button off. It also empties the label, so the message has to be set after it.
        showProblems({});
        m_problems->setText(word.isEmpty() ? tr("Write the word.")
                                           : tr("A word may hold only Russian letters, the hyphen and the gap '..'."));
        return std::nullopt;
    }
    return record;
}

QList<checker::Problem> TopicDialog::check(const QString &record, int index)
{
    storage::WordRecord edited;
    // The result is not looked at, because editedRecord() has already read this very line back as
    // three fields.
    storage::readWordLine(storage::encode(record), &edited);
    // The edited word last, so that a word it repeats is found on its line.
    QList<checker::NumberedRecord> records;
    // Each record keeps its line number in the file, counted from 1, though the edited one moves
    // to the end. With five words and index 2 the numbers run 1, 2, 4, 5, 3. For a new word the
    // index is the count, 5, so nothing is left out and it gets number 6.
    for (int k = 0; k < m_records.size(); ++k) {
        if (k != index)
            records.append({k + 1, m_records[k]});
    }
    records.append({index + 1, edited});
    QList<checker::Problem> problems;
    for (const checker::Problem &problem :
         checker::checkWordList(records, m_rule, m_allowFolder, m_folder, m_dictionary, m_stress)) {
        // The other words are as the class has had them; an allow-list's fault stops an import too.
        if (problem.line == index + 1 || !problem.file.isEmpty())
            problems.append(problem);
    }
    // Only a class with its own rules has the topic judged as a whole here. The problem belongs to
    // no line and carries no entries, so showProblems() will not offer to accept it.
    if (m_ownRules && m_rule) {
        QList<storage::WordRecord> all;
        for (const checker::NumberedRecord &numbered : std::as_const(records))
            all.append(numbered.record);
        if (const QString what = checker::choiceProblem(all); !what.isEmpty())
            problems.append({QString(), 0, what});
    }
    return problems;
}

void TopicDialog::showProblems(const QList<checker::Problem> &problems)
{
    QStringList lines;
    for (const checker::Problem &problem : problems)
        lines.append(problem.doubt == checker::Doubt::None || problem.advice.isEmpty()
                         ? problem.what
                         : u"%1; %2"_qs.arg(problem.what, problem.advice));
    m_problems->setText(lines.join(u'\n'));
    // A word only the dictionary or the stress doubts is the teacher's to accept.
    const bool doubtsAlone = !problems.isEmpty() && std::all_of(problems.cbegin(), problems.cend(), [](const auto &p) {
        return p.doubt != checker::Doubt::None && !p.entries.isEmpty();
    });
    m_doubts = doubtsAlone ? problems : QList<checker::Problem>();
    m_accept->setEnabled(doubtsAlone);
}

void TopicDialog::write(int index, const std::optional<QString> &record)
{
    // An index with a record replaces that word, or appends one when the index equals the count;
    // an index without a record deletes the word.
    const storage::TopicChange change = storage::changeWordRecord(m_folder, m_wordFile, m_records, index, record);
    if (change != storage::TopicChange::Done)
        notice::tell(this, tr("The word is not written.") + u' ' + messages::topicChangeRefusal(change));
    // Read again even after a refusal, so that the table shows what the file holds now and not
    // what this dialog remembered.
    read();
    if (change == storage::TopicChange::Done) {
        // After an addition this moves from the old row to the new word. After the last of five
        // words is deleted, index 4 is cut to 3.
        m_view->selectRow(std::min(index, int(m_records.size()) - 1));
        emit changed();
    }
}

void TopicDialog::fixWord()
{
    const int row = selectedRow();
    const std::optional<QString> record = editedRecord();
    if (row < 0 || !record)
        return;
    const QList<checker::Problem> problems = check(*record, row);
    showProblems(problems);
    if (problems.isEmpty())
        write(row, record);
}

void TopicDialog::addWord()
{
    const std::optional<QString> record = editedRecord();
    if (!record)
        return;
    if (m_records.size() >= storage::MaxCount) {
        m_problems->setText(tr("The topic has as many words as the trainer takes already."));
        return;
    }
    // One past the last record: check() then leaves no word out, and write() appends.
    const int index = int(m_records.size());
    const QList<checker::Problem> problems = check(*record, index);
    showProblems(problems);
    if (problems.isEmpty())
        write(index, record);
}

void TopicDialog::removeWord()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A topic without words, as an import refuses one, would end the pupil's test at once.
    if (m_records.size() == 1) {
        m_problems->setText(tr("This is the topic's last word: a topic without words will not do."));
        return;
    }
    if (m_ownRules && m_rule) {
        // The check is made on a copy without the word, before the teacher is asked, so that
        // nobody confirms a deletion that would then be refused.
        QList<storage::WordRecord> left = m_records;
        left.removeAt(row);
        if (const QString what = checker::choiceProblem(left); !what.isEmpty()) {
            m_problems->setText(what);
            return;
        }
    }
    if (!m_dialogs.ask(this, tr("Delete a word"),
                       tr("Delete the word '%1' from the topic?").arg(report::printable(m_records[row].word))))
        return;
    m_problems->clear();
    write(row, std::nullopt);
}

void TopicDialog::acceptWord()
{
    for (const checker::Problem &doubt : std::as_const(m_doubts)) {
        QString entry = doubt.entries.first();
        if (doubt.entries.size() > 1) {
            // Several vowels may carry the stress: the teacher says which.
            entry = m_dialogs.choose(this, tr("Stress"), tr("Where is the stress in '%1'?").arg(doubt.word),
                                     doubt.entries);
            // An empty answer means the teacher chose nothing. The doubts are kept and the button
            // stays on, so accepting can be started again; entries written for earlier doubts
            // remain in the list.
            if (entry.isEmpty())
                return;
        }
        QString error;
        // The entry goes to the class folder even when the check took its rules from the shipped
        // one.
        if (!checker::allowInClass(m_folder, entry, Reason, &error)) {
            notice::tell(this, tr("Could not write the class's list of accepted words: %1").arg(error));
            return;
        }
    }
    m_doubts.clear();
    m_accept->setEnabled(false);
    m_problems->setText(tr("The word is accepted. Press 'Correct' or 'Add a word' again."));
}

void TopicDialog::renameTopic()
{
    const QString title = m_title->text().trimmed();
    // Only the title changes: the code is copied from the line as last read. The overflow check
    // below needs the whole line, code and space included.
    const QString line = m_line.left(4) + u' ' + title;
    QString problem = checker::titleProblem(title);
    if (problem.isEmpty())
        problem = checker::topicListOverflow(line);
    if (!problem.isEmpty()) {
        m_problems->setText(problem);
        return;
    }
    // Both the old line and the new one are handed over, so m_line must be the line as last read;
    // the read() below renews it for the next rename. After a refusal nothing is read, and the
    // title the teacher typed stays in the box.
    const storage::TopicChange change = storage::changeTopicLine(m_folder, m_index, m_line, line);
    if (change != storage::TopicChange::Done) {
        notice::tell(this, tr("The title is not written.") + u' ' + messages::topicChangeRefusal(change));
        return;
    }
    m_problems->clear();
    read();
    emit changed();
}

} // namespace teacher
