// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/import.h"
#include "teacher/findingsmodel.h"

#include <QDialog>
#include <QHash>
#include <QStandardItemModel>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace checker
{
class Dictionary;
class Stress;
} // namespace checker

namespace teacher
{

class Dialogs;

// "Добавить тему из файла…": a word list, its title and its rule. "Проверить"
// shows every line as the pupil will see it and what is wrong with it;
// "Добавить тему" is offered only once all of it passes, and writes.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportDialog(const QString &classFolder, const QString &shippedFolder, const checker::Dictionary &dictionary,
                 const checker::Stress &stress, Dialogs &dialogs, QWidget *parent = nullptr);

    const FindingsModel &findings() const { return m_findings; }
    const QStandardItemModel &lines() const { return m_lines; }

    // The table of letter groups and their buttons, for the dialog and the guide.
    static QString groupTable();

signals:
    // A topic was written to the class folder.
    void imported(const QString &code, const QString &title, int words);
    // The class's list of accepted words has a new entry.
    void wordAccepted();

private slots:
    void browse();
    void check();
    void addTopic();
    void showRoom();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    checker::ImportRequest request() const;
    void changed();
    void acceptWord(int row);
    void showLines(const QList<checker::ImportLine> &lines);
    void showFindings(const QList<checker::Problem> &findings);

    QString m_classFolder;
    QString m_shippedFolder;
    const checker::Dictionary &m_dictionary;
    const checker::Stress &m_stress;
    Dialogs &m_dialogs;
    FindingsModel m_findings;
    QStandardItemModel m_lines;
    QHash<int, qint16> m_groups; // the teacher's choice of group, by line
    QString m_code;              // of the last check, for the title's room

    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_title;
    QLabel *m_room;
    QComboBox *m_rule;
    QPushButton *m_check;
    QPushButton *m_import;
    QLabel *m_status;
    QTableView *m_linesView;
    QTableView *m_view;
};

} // namespace teacher
