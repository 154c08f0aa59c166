// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/classfolder.h"
#include "teacher/reportmodel.h"

#include <QDate>
#include <QMainWindow>
#include <QStandardItemModel>

class AddressOpener;
class QApplication;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;

namespace teacher
{

class AcceptedWords;
class Dialogs;
class GuideWindow;
class ImportDialog;
class PupilsPage;

// The window speaks Russian whatever the locale: the checker's findings and
// Qt's own dialogs too. Once a process; the window installs it as it is built.
void installRussian(QApplication &application);

// The name a saved report is offered under: the class and the day, so that
// one saved a week later does not take its place.
QString reportFileName(const QString &className, const QDate &date, const QString &suffix);

// The remembered class folder, else the first of the teacher's classes in the
// machine's setting, else the folder the launcher starts the trainer in.
QString classFolder(const storage::ClassSettings &settings);
void rememberClassFolder(const QString &folder);

// The teacher's window: the class folder's topics, adding a topic from a word
// list, and the class report. It writes a topic and the class's allow-list
// only through the import, and never a learner's file.
class TeacherWindow : public QMainWindow
{
    Q_OBJECT

public:
    TeacherWindow(Dialogs &dialogs, AddressOpener &opener, QWidget *parent = nullptr);
    ~TeacherWindow() override;

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    // The class folders the machine's setting names for the teacher's groups,
    // offered in the menu "Класс".
    void setClasses(const QList<storage::ClassLine> &classes);
    // The name the report is headed by: the teacher's, or the folder's.
    QString className() const;

public slots:
    void chooseFolder();
    void addTopic();
    void openTopic();
    void startNewYear();
    void showReport();
    void savePdf();
    void saveCsv();
    void print();
    void openGuide();

private:
    void readTopics();
    void readReport();
    QString heading() const;
    // The path the teacher chose for a report file, or empty; never one in the class folder.
    QString reportTarget(const QString &caption, const QString &suffix, const QString &filter);
    bool openChecker();

    Dialogs &m_dialogs;
    AddressOpener &m_opener;
    QString m_folder;
    QMenu *m_classMenu;

    QStandardItemModel m_topics;
    ReportModel m_report;
    bool m_reportRead = false;

    QTabWidget *m_tabs;
    QLabel *m_folderLabel;
    QTableView *m_topicsView;
    QLineEdit *m_className;
    QLabel *m_reportHeading;
    QLabel *m_reportNote;
    QTableView *m_reportView;
    QPushButton *m_savePdf;
    QPushButton *m_saveCsv;
    QPushButton *m_print;
    ImportDialog *m_import = nullptr;
    PupilsPage *m_pupilsPage = nullptr;
    AcceptedWords *m_accepted;
    GuideWindow *m_guide = nullptr;
};

} // namespace teacher
