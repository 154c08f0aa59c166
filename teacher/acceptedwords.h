// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStandardItemModel>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace teacher
{

// "Принятые слова": the words the teacher vouched for in the class folder,
// each as she reads it (a stress as a capital), any of them to take back.
class AcceptedWords : public QWidget
{
    Q_OBJECT

public:
    explicit AcceptedWords(QWidget *parent = nullptr);

    void setFolder(const QString &folder);
    const QStandardItemModel &entries() const { return m_entries; }

public slots:
    void read();
    void takeBack();

private:
    QString m_folder;
    QStandardItemModel m_entries;
    QLabel *m_note;
    QTableView *m_view;
    QPushButton *m_takeBack;
};

// An entry of the list as the teacher reads it: "осЕнины", "ёлка: пишется через е".
QString shownEntry(const QString &entry);

} // namespace teacher
