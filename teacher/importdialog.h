// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "teacher/findingsmodel.h"

#include <QDialog>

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

// "Добавить тему из файла…": a word list, its title and its rule, checked by
// the import itself; nothing is written until the whole list passes.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportDialog(const QString &classFolder, const QString &shippedFolder, const checker::Dictionary &dictionary,
                 const checker::Stress &stress, Dialogs &dialogs, QWidget *parent = nullptr);

    const FindingsModel &findings() const { return m_findings; }

signals:
    // A topic was written to the class folder.
    void imported(const QString &code, const QString &title, int words);

private slots:
    void browse();
    void check();

private:
    void acceptWord(int row);
    void showFindings(const QList<checker::Problem> &findings);

    QString m_classFolder;
    QString m_shippedFolder;
    const checker::Dictionary &m_dictionary;
    const checker::Stress &m_stress;
    Dialogs &m_dialogs;
    FindingsModel m_findings;

    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_title;
    QComboBox *m_rule;
    QPushButton *m_import;
    QLabel *m_status;
    QTableView *m_view;
};

} // namespace teacher
