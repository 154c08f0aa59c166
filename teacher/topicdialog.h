// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/contentcheck.h"
#include "checker/rules.h"
#include "storage/wordfile.h"

#include <QDialog>
#include <QStandardItemModel>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace teacher
{

class Dialogs;

// A topic of the class folder as the pupil meets it: each word with its gap
// and the buttons, the right one marked. A word fixed, removed or added goes
// through the checks of an import, the title too; the topic keeps its code
// and its place in the topic list, which is every pupil's record of it.
class TopicDialog : public QDialog
{
    Q_OBJECT

public:
    TopicDialog(const QString &classFolder, int topicIndex, const QString &shippedFolder,
                const checker::Dictionary &dictionary, const checker::Stress &stress, Dialogs &dialogs,
                QWidget *parent = nullptr);

signals:
    // The word file or the title was written.
    void changed();

private slots:
    void showSelected();
    void showButtons();
    void fixWord();
    void addWord();
    void removeWord();
    void acceptWord();
    void renameTopic();

private:
    bool read();
    void findRule();
    // The record the editor holds, as a word file line, when it makes one.
    std::optional<QString> editedRecord();
    // The problems of the edited record at `index` among the others, as an import finds them.
    QList<checker::Problem> check(const QString &record, int index);
    void write(int index, const std::optional<QString> &record);
    void showProblems(const QList<checker::Problem> &problems);
    int selectedRow() const;

    QString m_folder;
    int m_index;
    QString m_shipped;
    const checker::Dictionary &m_dictionary;
    const checker::Stress &m_stress;
    Dialogs &m_dialogs;

    QString m_line; // the topic's line of test.dat, as read
    QString m_wordFile;
    QList<storage::WordRecord> m_records;
    checker::RuleSet m_rules;
    const checker::Rule *m_rule = nullptr;
    QString m_allowFolder;
    bool m_ownRules = false;
    QList<checker::Problem> m_doubts; // of the last check, when a teacher's word settles them

    QStandardItemModel m_words;
    QLineEdit *m_title;
    QPushButton *m_rename;
    QTableView *m_view;
    QLineEdit *m_word;
    QComboBox *m_group;
    QComboBox *m_button;
    QPushButton *m_fix;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_accept;
    QLabel *m_problems;
};

} // namespace teacher
