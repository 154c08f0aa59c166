// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/pupils.h"

#include <QStandardItemModel>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace teacher
{

class Dialogs;

// "Ученики": the class's pupils by name with the topics each has done, and
// the pupils deleted from it. Renaming, deleting and restoring are the
// storage's locked changes; the page only asks and shows.
class PupilsPage : public QWidget
{
    Q_OBJECT

public:
    PupilsPage(Dialogs &dialogs, QWidget *parent = nullptr);

    void setFolder(const QString &folder);

public slots:
    void refresh();
    void renamePupil();
    void deletePupil();
    void restorePupil();

private:
    QString selectedPupil() const;
    // Tells the teacher what stood in the way of a change, if anything did.
    void tellRefusal(const QString &refusal);

    Dialogs &m_dialogs;
    QString m_folder;
    QStandardItemModel m_pupils;
    QStandardItemModel m_deleted;
    QList<storage::DeletedPupil> m_deletedList;
    QLabel *m_problem;
    QTableView *m_pupilsView;
    QTableView *m_deletedView;
    QPushButton *m_rename;
    QPushButton *m_delete;
    QPushButton *m_restore;
};

} // namespace teacher
