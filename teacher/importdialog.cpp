// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/importdialog.h"

#include "base/notice.h"
#include "checker/import.h"
#include "checker/rules.h"
#include "teacher/dialogs.h"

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

namespace teacher
{

namespace
{
// Why a teacher accepts a word: the class's allow-list says who vouched for it.
const QString Reason = u"учитель"_qs;
} // namespace

// Lets the teacher turn a word list into a topic: the fields become an ImportRequest,
// checker::importTopic() judges it, and the findings fill the table. A list that passes emits
// imported() and closes the dialog; one that fails leaves it open with its findings. From there
// acceptWord() can settle a doubt by adding an entry to the class's allow-list, but the topic
// itself is added only by another check(). The dictionary, the stress object and the dialogs are
// held as references and must outlive this dialog.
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
    , m_browse(new QPushButton(u"Выбрать…"_qs, this))
    , m_title(new QLineEdit(this))
    , m_rule(new QComboBox(this))
    , m_import(new QPushButton(u"Проверить и добавить"_qs, this))
    , m_status(new QLabel(this))
    , m_view(new QTableView(this))
{
    setObjectName(u"importDialog"_qs);
    setWindowTitle(u"Добавить тему из файла"_qs);
    m_file->setObjectName(u"fileEdit"_qs);
    m_browse->setObjectName(u"browseButton"_qs);
    m_title->setObjectName(u"titleEdit"_qs);
    m_rule->setObjectName(u"ruleBox"_qs);
    m_import->setObjectName(u"importButton"_qs);
    m_status->setObjectName(u"statusLabel"_qs);
    m_view->setObjectName(u"findingsView"_qs);

    // A folder with rules of its own (a content folder) declares every topic's
    // rule there, and one must be named; a class's folder takes the shipped ones.
    const bool ownRules = QFileInfo(QDir(classFolder).filePath(QString::fromUtf16(checker::RulesFileName))).isFile();
    // The empty string stored with this item reaches check() as the request's rule. In a folder
    // with its own rules the item is left out, and the box starts on the first declared rule, if
    // there is one.
    if (!ownRules)
        m_rule->addItem(u"без правила: только проверка по словарю"_qs, QString());
    for (const checker::RuleChoice &choice : checker::ruleChoices(ownRules ? classFolder : shippedFolder))
        m_rule->addItem(choice.title, choice.rule);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    auto *form = new QFormLayout;
    form->addRow(u"Файл со словами:"_qs, fileRow);
    form->addRow(u"Название темы:"_qs, m_title);
    form->addRow(u"Правило:"_qs, m_rule);

    // The view does not own the model, which is a member of this dialog. It has to be set before
    // the resize modes below, since they name columns the header has only once there is a model.
    m_view->setModel(&m_findings);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(true);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionResizeMode(FindingsModel::WhatColumn, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(FindingsModel::AdviceColumn, QHeaderView::Stretch);
    m_status->setWordWrap(true);
    m_status->setText(u"Слова в файле пишутся по одному на строке: слово с пропуском «..», группа букв и "
                      u"номер верной кнопки, например к..рова,1,2. Подойдёт UTF-8 или Windows-1251."_qs);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // An ActionRole button does not close the dialog by itself, so a refused list stays on show.
    buttons->addButton(m_import, QDialogButtonBox::ActionRole);
    // Enter in any field checks the list.
    m_import->setDefault(true);
    buttons->button(QDialogButtonBox::Close)->setText(u"Закрыть"_qs);
    buttons->button(QDialogButtonBox::Close)->setObjectName(u"closeButton"_qs);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(900, 520);

    connect(m_browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(m_import, &QPushButton::clicked, this, &ImportDialog::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ImportDialog::browse()
{
    const QString file = m_dialogs.openFile(this, u"Файл со словами"_qs, QDir::homePath(),
                                            u"Текстовые файлы (*.txt *.csv *.dat);;Все файлы (*)"_qs);
    // An empty answer is a cancelled dialog: the path entered earlier stays.
    if (!file.isEmpty())
        m_file->setText(file);
}

void ImportDialog::check()
{
    if (m_file->text().trimmed().isEmpty()) {
        notice::tell(this, u"Выберите файл со словами."_qs);
        return;
    }
    checker::ImportRequest request;
    request.file = m_file->text().trimmed();
    request.title = m_title->text();
    // The rule travels as the item's data; the visible title is only for the teacher.
    request.rule = m_rule->currentData().toString();
    request.folder = m_classFolder;
    const checker::ImportResult result = checker::importTopic(request, m_shippedFolder, m_dictionary, m_stress);
    // Done whatever the outcome, so that findings and acceptances of an earlier attempt do not
    // linger.
    showFindings(result.findings);
    if (!result.ok()) {
        m_status->setText(u"Список не принят, ничего не записано. Замечаний: %1. Исправьте файл или примите "
                          u"слова, в которых сомневается только словарь или ударение, и проверьте ещё раз."_qs.arg(
                              result.findings.size()));
        return;
    }
    const QString title = request.title.trimmed();
    m_status->setText(u"Тема %1 «%2» добавлена: слов %3."_qs.arg(result.code, title).arg(result.words));
    // Sent before the dialog closes, so directly connected receivers run while it is still open.
    emit imported(result.code, title, result.words);
    QDialog::accept();
}

void ImportDialog::showFindings(const QList<checker::Problem> &findings)
{
    // Has to come before the buttons are made: the model's reset makes the view drop the earlier
    // ones, and acceptable() must judge the new rows.
    m_findings.setFindings(findings);
    for (int row = 0; row < m_findings.rowCount(); ++row) {
        if (!m_findings.acceptable(row))
            continue;
        // One click settles a doubt: the button sits in the finding's own row.
        auto *button = new QPushButton(u"Принять"_qs);
        button->setObjectName(u"accept%1"_qs.arg(row));
        button->setToolTip(u"Записать слово в список допущенных слов класса (allow-list.txt)"_qs);
        // The captured row number stays right because rows change only through a reset, which
        // takes the buttons away as well.
        connect(button, &QPushButton::clicked, this, [this, row] { acceptWord(row); });
        // The view takes ownership of the button, which was made without a parent.
        m_view->setIndexWidget(m_findings.index(row, FindingsModel::AcceptColumn), button);
    }
    m_view->resizeColumnToContents(FindingsModel::LineColumn);
    m_view->resizeColumnToContents(FindingsModel::WordColumn);
    m_view->resizeColumnToContents(FindingsModel::AcceptColumn);
    // Comes last, since the height of wrapped text depends on the column widths.
    m_view->resizeRowsToContents();
}

void ImportDialog::acceptWord(int row)
{
    // Refuses a row already accepted, and also ensures that entries is not empty, as first() below
    // requires.
    if (!m_findings.acceptable(row))
        return;
    const checker::Problem &finding = m_findings.finding(row);
    QString entry = finding.entries.first();
    if (finding.entries.size() > 1) {
        // Several vowels may carry the stress: the teacher says which.
        entry = m_dialogs.choose(this, u"Ударение"_qs, u"Где ударение в слове «%1»?"_qs.arg(finding.word),
                                 finding.entries);
        if (entry.isEmpty())
            return;
    }
    QString error;
    if (!checker::allowInClass(m_classFolder, entry, Reason, &error)) {
        notice::tell(this, u"Не удалось записать allow-list.txt: %1"_qs.arg(error));
        return;
    }
    // Marked only once the entry is written: after a failure or a cancelled choice the row stays
    // acceptable and its button can be pressed again.
    m_findings.markAccepted(row);
    // Disabled rather than deleted, as this runs inside the button's own click.
    if (QWidget *button = m_view->indexWidget(m_findings.index(row, FindingsModel::AcceptColumn)))
        button->setEnabled(false);
    m_status->setText(u"«%1» записано в список допущенных слов класса. Проверьте список ещё раз."_qs.arg(entry));
}

} // namespace teacher
