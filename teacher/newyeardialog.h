// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace teacher
{

// "Новый учебный год…": the year that ends kept whole beside the class
// folder, then the results or the pupil list emptied, and the class renamed
// where the teacher wants it and its folder's place allows.
class NewYearDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewYearDialog(const QString &classFolder, QWidget *parent = nullptr);

signals:
    // The new year has begun; `folder` is the class folder now, `copy` the year kept.
    void started(const QString &folder, const QString &copy);

private slots:
    void start();

private:
    QString m_folder;
    QRadioButton *m_clearResults;
    QRadioButton *m_clearPupils;
    QCheckBox *m_rename;
    QLineEdit *m_newName;
    QPushButton *m_start;
};

} // namespace teacher
