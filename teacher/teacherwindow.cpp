// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/teacherwindow.h"

#include "base/notice.h"
#include "base/platform.h"
#include "checker/contentcheck.h"
#include "checker/dictionary.h"
#include "checker/rules.h"
#include "checker/stress.h"
#include "report/classtable.h"
#include "report/pdfpages.h"
#include "report/tables.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/topiclist.h"
#include "storage/wordfile.h"
#include "teacher/acceptedwords.h"
#include "teacher/dialogs.h"
#include "teacher/guidewindow.h"
#include "teacher/importdialog.h"
#include "teacher/newyeardialog.h"
#include "teacher/pupilspage.h"
#include "teacher/teachermessages.h"
#include "teacher/topicdialog.h"
#include "tools/toolmessages.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

namespace teacher
{

namespace
{
// rememberClassFolder() writes under this key and classFolder() reads it: with another key, the
// folders remembered so far would be forgotten.
const QString FolderKey = u"classFolder"_qs;

// The teacher's guide: installed beside the program's prefix or, run from a build, the source tree's.
QString guideFile()
{
    // The order matters: an installed guide wins over the source tree's. The first path is taken
    // relative to the program's own folder, not to the working directory, so it holds wherever the
    // program is started from.
    const QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(BUKVOPLET_INSTALLED_GUIDE)),
        QString::fromUtf8(BUKVOPLET_SOURCE_GUIDE)};
    for (const QString &file : candidates) {
        // cleanPath() works out any ".." in the joined path. If neither candidate is a file, the
        // result is empty, and openGuide() tells the teacher so.
        if (QFileInfo(file).isFile())
            return QDir::cleanPath(file);
    }
    return {};
}
} // namespace

QString reportFileName(const QString &className, const QDate &date, const QString &suffix)
{
    QString name = TeacherWindow::tr("Report %1 %2").arg(className, date.toString(u"yyyy-MM-dd"_qs));
    // Done on the whole name before the suffix is added: a class "5/A" gives "5-A", where a slash
    // would make reportTarget() suggest a file in a folder "Report 5".
    name.replace(u'/', u'-');
    return report::printable(name) + suffix;
}

// May be called again and again: the flag lets only the first call work, so several windows in one
// process do not pile up translators.
void installRussian(QApplication &application)
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the loading, so a catalogue that is not found is not looked for again in this
    // process.
    installed = true;
    const QLocale russian(QLocale::Russian);
    tools::installTranslation(application, u"bukvoplet-tools"_qs, russian);
    auto *qt = new QTranslator(&application);
    // Without Qt's own catalogue the program runs on; only the texts that Qt itself supplies, such
    // as those of its standard buttons, stay untranslated.
    if (qt->load(russian, u"qtbase"_qs, u"_"_qs, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

// Picks the folder to start with, in three steps: the one remembered, if it is still there; else
// the first class found for the account's groups; else the default of the settings. The last two
// are not tested for existence here; readTopics() tells the teacher when a folder is not there.
QString classFolder(const storage::ClassSettings &settings)
{
    const QString remembered = QSettings().value(FolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QList<storage::ClassLine> classes = storage::classesFor(settings, storage::accountGroups());
    return classes.isEmpty() ? report::defaultClassFolder(settings) : classes.first().folder;
}

void rememberClassFolder(const QString &folder)
{
    QSettings().setValue(FolderKey, folder);
}

namespace
{
// The window speaks Russian wherever it is built, a test's too: the catalogue
// is in before the first of its texts is made.
QWidget *inRussian(QWidget *parent)
{
    // The application object must exist by now, since qApp is dereferenced. The call sits in the
    // argument of the base class, which is initialised before the members, and the buttons among
    // those already take their texts from tr().
    installRussian(*qApp);
    return parent;
}
} // namespace

TeacherWindow::TeacherWindow(Dialogs &dialogs, AddressOpener &opener, QWidget *parent)
    : QMainWindow(inRussian(parent))
    , m_dialogs(dialogs)
    , m_opener(opener)
    , m_tabs(new QTabWidget(this))
    , m_folderLabel(new QLabel(this))
    , m_topicsView(new QTableView(this))
    , m_className(new QLineEdit(this))
    , m_reportHeading(new QLabel(this))
    , m_reportNote(new QLabel(this))
    , m_reportView(new QTableView(this))
    , m_savePdf(new QPushButton(tr("Save PDF…"), this))
    , m_saveCsv(new QPushButton(tr("Save CSV…"), this))
    , m_print(new QPushButton(tr("Print…"), this))
    , m_accepted(new AcceptedWords(this))
{
    setObjectName(u"TeacherWindow"_qs);
    setWindowTitle(tr("Буквоплёт: for teachers"));
    m_tabs->setObjectName(u"tabs"_qs);
    m_folderLabel->setObjectName(u"folderLabel"_qs);
    m_topicsView->setObjectName(u"topicsView"_qs);
    m_className->setObjectName(u"classNameEdit"_qs);
    m_reportHeading->setObjectName(u"reportHeading"_qs);
    m_reportNote->setObjectName(u"reportNote"_qs);
    m_reportView->setObjectName(u"reportView"_qs);
    m_savePdf->setObjectName(u"savePdfButton"_qs);
    m_saveCsv->setObjectName(u"saveCsvButton"_qs);
    m_print->setObjectName(u"printButton"_qs);

    // `slot` is a template parameter because the members passed in belong to two classes,
    // TeacherWindow and QWidget. The actions are children of the window, which deletes them.
    auto action = [this](const QString &name, const QString &text, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *open = action(u"openFolderAction"_qs, tr("Open a class folder…"), &TeacherWindow::chooseFolder);
    open->setShortcut(QKeySequence::Open);
    QAction *add = action(u"addTopicAction"_qs, tr("Add a topic from a file…"), &TeacherWindow::addTopic);
    add->setShortcut(QKeySequence::New);
    QAction *words = action(u"openTopicAction"_qs, tr("Words of the topic…"), &TeacherWindow::openTopic);
    QAction *report = action(u"reportAction"_qs, tr("Class report"), &TeacherWindow::showReport);
    QAction *newYear = action(u"newYearAction"_qs, tr("New school year…"), &TeacherWindow::startNewYear);
    QAction *quit = action(u"quitAction"_qs, tr("Quit"), &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    QAction *guide = action(u"guideAction"_qs, GuideWindow::title(), &TeacherWindow::openGuide);
    guide->setShortcut(QKeySequence::HelpContents);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(open);
    file->addAction(add);
    file->addAction(words);
    file->addAction(report);
    file->addAction(newYear);
    file->addSeparator();
    file->addAction(quit);
    m_classMenu = menuBar()->addMenu(tr("&Class"));
    m_classMenu->setObjectName(u"classMenu"_qs);
    // Hidden while it is empty; setClasses() shows it as soon as there is a class to choose.
    m_classMenu->menuAction()->setVisible(false);
    // Each tab by the keyboard too, its list ready for the keys.
    for (int tab = 0; tab < 4; ++tab) {
        auto *show = new QAction(this);
        show->setObjectName(u"tab%1Action"_qs.arg(tab + 1));
        show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)));
        connect(show, &QAction::triggered, this, [this, tab] {
            m_tabs->setCurrentIndex(tab);
            // Looked up when the key is pressed, after the tab has changed, so it finds a list in
            // the page now on show. A page without one just leaves the focus where it is.
            if (auto *list = m_tabs->currentWidget()->findChild<QAbstractItemView *>())
                list->setFocus();
        });
        addAction(show);
    }
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(u"helpMenu"_qs);
    help->addAction(guide);
    QToolBar *tools = addToolBar(tr("Actions"));
    tools->setObjectName(u"toolBar"_qs);
    tools->addAction(open);
    tools->addAction(add);
    tools->addAction(words);
    tools->addAction(report);

    // The topics of the class folder.
    auto *topicsPage = new QWidget(this);
    auto *topicsLayout = new QVBoxLayout(topicsPage);
    m_folderLabel->setWordWrap(true);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    topicsLayout->addWidget(m_folderLabel);
    topicsLayout->addWidget(m_topicsView, 1);
    // The model is a member of the window, and the view does not own it: readTopics() refills this
    // same model instead of setting a new one.
    m_topicsView->setModel(&m_topics);
    m_topicsView->verticalHeader()->hide();
    m_topicsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_topicsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_topicsView, &QTableView::doubleClicked, this, &TeacherWindow::openTopic);

    // The class report.
    auto *reportPage = new QWidget(this);
    auto *reportLayout = new QVBoxLayout(reportPage);
    auto *nameRow = new QFormLayout;
    m_className->setPlaceholderText(tr("by the folder's name"));
    nameRow->addRow(tr("Class name:"), m_className);
    reportLayout->addLayout(nameRow);
    QFont headingFont = m_reportHeading->font();
    headingFont.setBold(true);
    m_reportHeading->setFont(headingFont);
    reportLayout->addWidget(m_reportHeading);
    reportLayout->addWidget(m_reportView, 1);
    m_reportNote->setWordWrap(true);
    m_reportNote->setText(tr("A cell holds the best result: the score and the time in seconds. An empty cell: the "
                             "topic is not done yet; 'ошибка': the record in the score file is damaged."));
    reportLayout->addWidget(m_reportNote);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_print);
    reportLayout->addLayout(buttons);
    m_reportView->setModel(&m_report);
    m_reportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_reportView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The order counts: the report has to stay at index 1, which setFolder(), addTopic(),
    // showReport() and the handler of currentChanged below use as a number.
    m_tabs->addTab(topicsPage, tr("Topics"));
    m_tabs->addTab(reportPage, report->text()); // named as the entry that shows it
    m_pupilsPage = new PupilsPage(m_dialogs, this);
    m_tabs->addTab(m_pupilsPage, tr("Pupils"));
    m_tabs->addTab(m_accepted, tr("Accepted words"));
    setCentralWidget(m_tabs);
    // Within a netbook's 1024 by 600, with room for the desktop's panel.
    resize(900, 560);

    connect(m_savePdf, &QPushButton::clicked, this, &TeacherWindow::savePdf);
    connect(m_saveCsv, &QPushButton::clicked, this, &TeacherWindow::saveCsv);
    connect(m_print, &QPushButton::clicked, this, &TeacherWindow::print);
    // The heading follows the class name letter by letter. The name plays no part in reading the
    // folder, so the table need not be read again.
    connect(m_className, &QLineEdit::textChanged, this, [this] { m_reportHeading->setText(heading()); });
    // Connected after the tabs are added, since the first addTab() already changes the current
    // tab, and no folder is set yet. The report is read each time its tab is opened, so results
    // that came in meanwhile show up.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            readReport();
        // Another machine may have added or deleted pupils meanwhile.
        if (m_tabs->widget(tab) == m_pupilsPage)
            m_pupilsPage->refresh();
    });
}

TeacherWindow::~TeacherWindow() = default;

// Moves the whole window to another class. m_folder has to change first, since the steps after it
// read it. Nothing is written to the settings here: callers that want the choice kept call
// rememberClassFolder() themselves.
void TeacherWindow::setFolder(const QString &folder)
{
    // Made absolute, so a later change of the working directory does not matter, and cleaned of a
    // slash at the end: "/a/b/" becomes "/a/b", whose file name "b" then serves as the class name.
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    m_className->clear();
    m_className->setPlaceholderText(QFileInfo(m_folder).fileName());
    // The import dialog was built for the old folder and would go on adding topics there. With the
    // pointer null, addTopic() builds a new one for the new folder.
    delete m_import;
    m_import = nullptr;
    m_accepted->setFolder(m_folder);
    readTopics();
    m_pupilsPage->setFolder(m_folder);
    // With another tab on show the report can wait: it is read when its tab is opened.
    if (m_tabs->currentIndex() == 1)
        readReport();
}

// May be called again with another list: clear() deletes the old entries, which belong to the
// menu, and their connections go with them.
void TeacherWindow::setClasses(const QList<storage::ClassLine> &classes)
{
    m_classMenu->clear();
    for (const storage::ClassLine &line : classes) {
        QAction *open = m_classMenu->addAction(
            u"%1 — %2"_qs.arg(report::printable(line.group), QDir::toNativeSeparators(line.folder)));
        open->setObjectName(u"classAction"_qs);
        // A copy for the lambda, which runs long after the list passed in may be gone.
        const QString folder = line.folder;
        connect(open, &QAction::triggered, this, [this, folder] {
            setFolder(folder);
            // Remembers m_folder and not `folder`, so that the settings get the absolute, cleaned
            // path that setFolder() made.
            rememberClassFolder(m_folder);
        });
    }
    m_classMenu->menuAction()->setVisible(!classes.isEmpty());
}

QString TeacherWindow::className() const
{
    const QString given = m_className->text().trimmed();
    // A name of blanks alone is empty once trimmed and counts as not given, so reports then bear
    // the folder's name.
    return given.isEmpty() ? QFileInfo(m_folder).fileName() : given;
}

QString TeacherWindow::heading() const
{
    return report::classHeading(className(), QDate::currentDate());
}

void TeacherWindow::chooseFolder()
{
    const QString folder = m_dialogs.folder(this, tr("Class folder"), m_folder);
    // An empty path means that the teacher chose nothing: the window keeps its class.
    if (folder.isEmpty())
        return;
    setFolder(folder);
    rememberClassFolder(m_folder);
}

// Builds the table anew from the files. Row n has to stand for line n of the topic list, since
// openTopic() hands the row number on as the topic's place: sorting or leaving out rows here would
// open the wrong topic. Each early return leaves an empty table with its headings, and the reason
// in the label.
void TeacherWindow::readTopics()
{
    m_topics.clear();
    // clear() took the headings and the columns away too. The labels bring back the three columns,
    // so this has to come before column 1 is told to stretch.
    m_topics.setHorizontalHeaderLabels({tr("Code"), tr("Title"), tr("Words")});
    m_topicsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QString where = tr("Class folder: %1").arg(QDir::toNativeSeparators(m_folder));
    // A class renamed or a share not mounted: say so, not that the folder lacks its topics.
    if (!QFileInfo(m_folder).isDir()) {
        m_folderLabel->setText(where + u'\n'
                               + tr("There is no such folder: perhaps the class was renamed, or the network drive is "
                                    "not connected. Open the class folder again."));
        return;
    }
    const storage::TopicList topics = storage::readTopicList(m_folder);
    if (topics.status == storage::FileStatus::Missing) {
        m_folderLabel->setText(where + u'\n'
                               + tr("It has no topic list: open the folder in which the trainer keeps the topics and "
                                    "the pupils' results."));
        return;
    }
    if (topics.status != storage::FileStatus::Ok) {
        m_folderLabel->setText(where + u'\n' + messages::topicsUnreadable());
        return;
    }
    m_folderLabel->setText(where);
    for (const QString &line : topics.lines) {
        const report::Topic topic = report::topicOf(line);
        // Each topic's word file is read in full just for its count, so the time this takes grows
        // with the list, above all on a network drive.
        const storage::WordFile words = storage::readWordFile(QDir(m_folder).filePath(storage::wordFileName(line)));
        QString count;
        // An empty but readable file gives "0", which differs from the two texts below for a file
        // that is missing or cannot be read.
        if (words.status == storage::FileStatus::Ok)
            count = QString::number(words.records.size());
        else if (words.status == storage::FileStatus::Missing)
            count = tr("no file");
        else
            count = tr("unreadable");
        auto *countItem = new QStandardItem(count);
        countItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_topics.appendRow({new QStandardItem(report::printable(topic.code)),
                            new QStandardItem(report::printable(topic.title)), countItem});
    }
    m_topicsView->resizeColumnToContents(0);
    m_topicsView->resizeColumnToContents(2);
}

namespace
{
// espeak-ng is one per process: the dictionaries are opened once and kept
// for every window the process shows.
std::unique_ptr<checker::Dictionary> &dictionary()
{
    static std::unique_ptr<checker::Dictionary> open;
    return open;
}
std::unique_ptr<checker::Stress> &stress()
{
    static std::unique_ptr<checker::Stress> open;
    return open;
}
} // namespace

// Has to return true before *dictionary() or *stress() is used, since both start as null. A failed
// opening leaves the pointer null, so the next call tries again; a dictionary already open is kept
// even if the stress one fails.
bool TeacherWindow::openChecker()
{
    QString error;
    if (!dictionary())
        dictionary() = checker::Dictionary::open(QString::fromUtf16(checker::DefaultDictionary), &error);
    if (!dictionary()) {
        notice::tell(
            this,
            tr("The Russian dictionary that checks the words is not installed: ask the administrator to install it."));
        return false;
    }
    if (!stress())
        stress() = checker::Stress::open(&error);
    if (!stress()) {
        notice::tell(this, tr("The stress dictionary is not installed: ask the administrator to install it."));
        return false;
    }
    return true;
}

void TeacherWindow::addTopic()
{
    // Tested before the dictionaries are opened: without a topic list there is nothing to add to,
    // and the teacher should hear of that first.
    if (!QFileInfo(QDir(m_folder).filePath(QString::fromUtf16(storage::TopicListFileName))).isFile()) {
        notice::tell(this, tr("The folder %1 has no topic list: open the class folder.").arg(m_folder));
        return;
    }
    if (!openChecker())
        return;
    // One dialog is kept until a list has been imported or the folder changes. A second call
    // before that brings the same dialog back to the front instead of starting another.
    if (!m_import) {
        m_import = new ImportDialog(m_folder, checker::shippedContent(), *dictionary(), *stress(), m_dialogs, this);
        connect(m_import, &ImportDialog::imported, this, [this](const QString &code, const QString &title, int words) {
            // The dialog is done: a second click would add the list once more.
            m_import->deleteLater();
            m_import = nullptr;
            readTopics();
            if (m_tabs->currentIndex() == 1)
                readReport();
            statusBar()->showMessage(tr("Added topic %1 '%2': %3 words").arg(code, title).arg(words));
        });
        // A word accepted during the import shows on the "Accepted words" tab at once, even if the
        // import is then given up.
        connect(m_import, &ImportDialog::wordAccepted, m_accepted, &AcceptedWords::read);
    }
    m_import->show();
    m_import->raise();
}

void TeacherWindow::openTopic()
{
    const QModelIndex current = m_topicsView->currentIndex();
    // The index is tested first, so that with no topic chosen the dictionaries are neither opened
    // nor complained about.
    if (!current.isValid() || !openChecker())
        return;
    // The row number is the topic's place in the list, as readTopics() keeps it. The dialog is
    // shown without blocking the window and deletes itself when closed, so several may be open
    // together.
    auto *dialog = new TopicDialog(m_folder, current.row(), checker::shippedContent(), *dictionary(), *stress(),
                                   m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The words' count or the title in the table may be out of date after a change, so the whole
    // table is read again.
    connect(dialog, &TopicDialog::changed, this, [this] { readTopics(); });
    dialog->show();
}

void TeacherWindow::startNewYear()
{
    auto *dialog = new NewYearDialog(m_folder, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewYearDialog::started, this, [this](const QString &folder, const QString &copy) {
        // The folder comes from the signal and not from m_folder, since the class may have been
        // renamed with the new year. setFolder() also reads the topics and the pupils again.
        setFolder(folder);
        rememberClassFolder(folder);
        statusBar()->showMessage(tr("A new school year is started. The past one is kept in the folder %1").arg(copy));
    });
    // open() returns at once and blocks just this window, so the outcome arrives through the
    // signal above. That is why the dialog lives on the heap.
    dialog->open();
}

void TeacherWindow::showReport()
{
    m_tabs->setCurrentIndex(1);
    // setCurrentIndex() sends no signal when the tab is already on show; without this call, asking
    // for the report again would then leave the old figures standing.
    readReport();
}

void TeacherWindow::readReport()
{
    m_reportHeading->setText(heading());
    const report::ClassRead read = report::readClass(m_folder);
    // The table is set even when the reading failed, so the figures of the class shown before do
    // not stay under the problem's text.
    m_report.setTable(read.table);
    // Saving and printing use the table on show, so their buttons work only while it comes from a
    // complete reading.
    m_reportRead = read.problem == report::ReadProblem::None;
    for (QPushButton *button : {m_savePdf, m_saveCsv, m_print})
        button->setEnabled(m_reportRead);
    if (!m_reportRead)
        m_reportHeading->setText(messages::reportReadProblem(read.problem));
    // The names stand in the row headings, which stay while the topics scroll.
    m_reportView->setColumnHidden(0, true);
    m_reportView->resizeColumnsToContents();
}

// Asks where to save. An empty result means that the teacher gave up or chose a folder that is
// refused; in the second case the notice has been shown already, so the callers just stop.
QString TeacherWindow::reportTarget(const QString &caption, const QString &suffix, const QString &filter)
{
    // The class and the day: a weekly save keeps last week's. A "/" in the class's name would name a folder.
    const QString suggested
        = QDir(QDir::homePath()).filePath(reportFileName(className(), QDate::currentDate(), suffix));
    const QString path = m_dialogs.saveFile(this, caption, suggested, filter);
    if (path.isEmpty())
        return {};
    if (report::insideFolder(path, m_folder)) {
        notice::tell(this,
                     tr("A report is not saved in the class folder, which holds the trainer's files alone. Choose "
                        "another folder."));
        return {};
    }
    return path;
}

void TeacherWindow::savePdf()
{
    const QString path = reportTarget(tr("Save PDF"), u".pdf"_qs, u"PDF (*.pdf)"_qs);
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place at commit(). On a return before
    // that, a report saved earlier under this name stays as it was.
    QSaveFile file(path);
    // The steps run from left to right and stop at the first failure, so a half-drawn PDF is never
    // committed. The pages are made from the table on show; the folder is not read again.
    if (!file.open(QIODevice::WriteOnly) || !report::writePdf(m_report.table(), heading(), &file) || !file.commit()) {
        notice::tell(this, messages::reportNotSaved(path, file.errorString()));
        return;
    }
    statusBar()->showMessage(messages::reportSaved(path));
}

void TeacherWindow::saveCsv()
{
    const QString path = reportTarget(tr("Save CSV"), u".csv"_qs, u"CSV (*.csv)"_qs);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes = report::csvTable(m_report.table(), className(), QDate::currentDate());
    // write() gives the number of bytes taken, or -1. Comparing it with the size also catches a
    // file written only in part.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        notice::tell(this, messages::reportNotSaved(path, file.errorString()));
        return;
    }
    statusBar()->showMessage(messages::reportSaved(path));
}

void TeacherWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the report's own page layout.
    printer.setPageLayout(report::pageLayout());
    // The name a print-to-file suggests: no colon, which a file name is better without.
    printer.setDocName(reportFileName(className(), QDate::currentDate(), QString()));
    if (!m_dialogs.print(this, &printer))
        return;
    if (!report::drawPages(m_report.table(), heading(), &printer))
        notice::tell(this, tr("Could not print the report."));
}

void TeacherWindow::openGuide()
{
    const QString guide = guideFile();
    // Looked for at each call, so a guide installed meanwhile is found without a restart.
    if (guide.isEmpty()) {
        notice::tell(this, tr("The teacher's guide is not installed."));
        return;
    }
    // One guide window is built at the first call and shown again later.
    if (!m_guide)
        m_guide = new GuideWindow(guide, m_opener, this);
    m_guide->show();
    m_guide->raise();
}

} // namespace teacher
