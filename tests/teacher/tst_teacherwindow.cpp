// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "support/doubles.h"
#include "support/workdir.h"
#include "teacher/acceptedwords.h"
#include "teacher/dialogs.h"
#include "teacher/guidewindow.h"
#include "teacher/importdialog.h"
#include "teacher/teacherwindow.h"
#include "teachertest.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <unistd.h>

using namespace teacher;

namespace
{
// Fields of one CSV line as a spreadsheet reads them.
QStringList csvFields(const QString &line)
{
    // Starts with one empty field, so last() is valid from the first character and an empty line
    // yields one empty field. The line "a;;b" gives three: a, an empty one and b.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A doubled quote inside quotes stands for one quote and must be tested before the single
        // one, which opens or closes. The field "5 ""Б""" is read as 5 "Б"; the ++i steps over the
        // second of the pair.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
            fields.last() += line[++i];
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            fields.append(QString());
        else
            fields.last() += c;
    }
    return fields;
}

// The "-" makes the tool print to its standard output. simplified() turns line breaks and runs of
// spaces into single spaces, so a phrase is found even where the page layout broke it. A tool that
// fails to start gives an empty string.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT), {pdf, u"-"_qs});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

// Drives the main window through its own widgets, with doubles answering the file, print and
// question dialogs. A typical test copies a class folder, hands it to the window, runs an import
// or a report, and compares the folder's bytes with an earlier snapshot. The doubles are shared
// state: an answer is set before the click that asks for it, and notices and suggested names
// accumulate until init() resets them for the next test.
class TstTeacherWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void doubtedWordAccepted();
    void bracketsAsThePupilSeesThem();
    void groupLeftToTheTeacher();
    void plainFault_data();
    void plainFault();
    void reportEqualsCsv();
    void reportSavedAndPrinted();
    void folderRemembered();
    void folderGone();
    void guide();
    void fitsANetbook();

private:
    ImportDialog *startImport(const QString &list, const QString &rule);

    std::unique_ptr<WorkDir> m_dir;
    FakeDialogs m_dialogs;
    FakeOpener m_opener;
    // Declared after the doubles because it works on them: members are destroyed in reverse order,
    // so the window would go before what it refers to. cleanup() normally resets it earlier.
    std::unique_ptr<TeacherWindow> m_window;
    QStringList m_notices;
};

void TstTeacherWindow::initTestCase()
{
    // Done once, before init() builds the first window, because a widget takes its translated
    // texts while it is being made.
    installRussian(*qApp);
}

void TstTeacherWindow::init()
{
    m_dir = std::make_unique<WorkDir>();
    // Settings go into the test's own folder, so the folder remembered by one test does not reach
    // the next and the account's own settings stay out of it. This and the two names below decide
    // which file QSettings opens, so they precede the window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path() + u"/config"_qs);
    QCoreApplication::setOrganizationName(u"bukvoplet"_qs);
    QCoreApplication::setApplicationName(u"bukvoplet-teacher"_qs);
    // Assigned over, not made anew as an object of its own: the window is given this very member,
    // and later changes to it must reach the window.
    m_dialogs = FakeDialogs();
    m_notices.clear();
    notice::setReceiver([this](QWidget *, const QString &text) { m_notices.append(text); });
    m_window = std::make_unique<TeacherWindow>(m_dialogs, m_opener);
    m_window->show();
}

// The window goes first, while the receiver and the folder it may still use exist. The receiver is
// cleared next because it captures this object, and the folder is removed last.
void TstTeacherWindow::cleanup()
{
    m_window.reset();
    notice::setReceiver({});
    m_dir.reset();
}

// Goes through the dialog as the teacher would, up to and including the first check, so the caller
// finds the findings and lines already filled. It returns null when the list could not be written
// or no dialog opened, so the result must be verified before use.
ImportDialog *TstTeacherWindow::startImport(const QString &list, const QString &rule)
{
    WorkDir::write(u"list.txt"_qs, list.toUtf8());
    // A failed check inside write() leaves that function alone, not this one, so the failure has
    // to be asked for here.
    if (QTest::currentTestFailed())
        return nullptr;
    m_window->findChild<QAction *>(u"addTopicAction"_qs)->trigger();
    auto *dialog = m_window->findChild<ImportDialog *>(u"importDialog"_qs);
    if (!dialog)
        return nullptr;
    m_dialogs.fileAnswer = QDir::current().absoluteFilePath(u"list.txt"_qs);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"browseButton"_qs), Qt::LeftButton);
    // Typed as an input method would: Qt Test types ASCII keys only.
    dialog->findChild<QLineEdit *>(u"titleEdit"_qs)->insert(u"Осень"_qs);
    auto *rules = dialog->findChild<QComboBox *>(u"ruleBox"_qs);
    // The code is looked up in the items' data. Callers pass an empty code to import without a
    // rule.
    rules->setCurrentIndex(rules->findData(rule));
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"checkButton"_qs), Qt::LeftButton);
    return dialog;
}

// espeak-ng guesses сто́лы; the teacher knows столы́, says so with one click,
// and the list goes in once it has been checked again.
void TstTeacherWindow::doubtedWordAccepted()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"class"_qs));
    m_window->setFolder(folder);
    // The same model is read again after the import, where it must have grown from 2 rows to 3
    // without the folder being reopened.
    const auto *topics = m_window->findChild<QTableView *>(u"topicsView"_qs)->model();
    QCOMPARE(topics->rowCount(), 2);
    const QMap<QString, QByteArray> before = WorkDir::snapshot(folder);

    // A line is a word with a gap, the group of buttons and the number of the right one. In group
    // 1 the buttons are А and О, so "ст..лы,1,2" stands for столы and is the second line, which
    // the finding below must name as 2.
    ImportDialog *dialog = startImport(u"к..рова,1,2\nст..лы,1,2\nв..да,1,2\n"_qs, u"unstressed-root-a-o"_qs);
    QVERIFY(dialog);
    const auto *findings = dialog->findChild<QTableView *>(u"findingsView"_qs)->model();
    QCOMPARE(findings->rowCount(), 1);
    QCOMPARE(findings->index(0, FindingsModel::LineColumn).data().toInt(), 2);
    QCOMPARE(findings->index(0, FindingsModel::WordColumn).data().toString(), u"ст..лы"_qs);
    // In Russian, whatever the locale.
    QVERIFY2(findings->index(0, FindingsModel::WhatColumn).data().toString().contains(u"ударн"_qs),
             qPrintable(findings->index(0, FindingsModel::WhatColumn).data().toString()));
    QVERIFY(findings->index(0, FindingsModel::AdviceColumn).data().toString().contains(u"«Принять»"_qs));
    QVERIFY2(findings->index(0, FindingsModel::WhatColumn).data().toString().contains(u"«стОлы»"_qs),
             qPrintable(findings->index(0, FindingsModel::WhatColumn).data().toString()));
    // Checking a list must leave the folder as it was; the first write comes with the click on the
    // accept button.
    QCOMPARE(WorkDir::snapshot(folder), before);

    auto *import = dialog->findChild<QPushButton *>(u"importButton"_qs);
    QVERIFY(!import->isEnabled());
    auto *accept = dialog->findChild<QPushButton *>(u"accept0"_qs);
    QVERIFY(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    // The stress is stored as a combining acute after the stressed ы. The file is UTF-8, unlike
    // the cp1251 word files, since Windows-1251 has no such character.
    QCOMPARE(WorkDir::read(folder + u"/allow-list.txt"_qs), u"столы\u0301  # учитель\n"_qs.toUtf8());
    // The finding stays in the table with its button switched off; the row disappears with the
    // next check, and the import is enabled then too.
    QVERIFY(!accept->isEnabled());
    // She sees the stress as a capital, and her word among the accepted ones.
    QVERIFY(dialog->findChild<QLabel *>(u"statusLabel"_qs)->text().contains(u"«столЫ»"_qs));
    // Refers to the page's own model, so the checks further down see what the page reads later.
    const auto &accepted = m_window->findChild<AcceptedWords *>(u"acceptedWords"_qs)->entries();
    QCOMPARE(accepted.rowCount(), 1);
    QCOMPARE(accepted.item(0, 0)->text(), u"столЫ"_qs);

    QTest::mouseClick(dialog->findChild<QPushButton *>(u"checkButton"_qs), Qt::LeftButton);
    QCOMPARE(findings->rowCount(), 0);
    QVERIFY(import->isEnabled());
    QCOMPARE(WorkDir::snapshot(folder).value(u"test.dat"_qs), before.value(u"test.dat"_qs));
    QTest::mouseClick(import, Qt::LeftButton);
    QVERIFY2(m_notices.isEmpty(), qPrintable(m_notices.join(u'\n')));
    QCOMPARE(topics->rowCount(), 3);
    QCOMPARE(topics->index(2, 0).data().toString(), u"0003"_qs);
    QCOMPARE(topics->index(2, 1).data().toString(), u"Осень"_qs);
    QCOMPARE(topics->index(2, 2).data().toString(), u"3"_qs);
    // The list came in as UTF-8 with bare line feeds, and the topic is stored as cp1251 with CR
    // LF.
    QCOMPARE(WorkDir::read(folder + u"/0003.dat"_qs), cp1251(u"к..рова,1,2\r\nст..лы,1,2\r\nв..да,1,2\r\n"_qs));
    // The learners' files are as they were.
    for (const QString &name : {u"users.dat"_qs, u"Маша.dat"_qs, u"Тест.dat"_qs})
        QCOMPARE(WorkDir::read(folder + u'/' + name), before.value(name));

    // Taken back, and the rest of the list keeps its bytes.
    const QByteArray rest = u"# слова 5 «Б»\r\nютубер  # учитель\r\n"_qs.toUtf8();
    // The other lines go in front, so ютубер becomes row 0 and the accepted word row 1, while the
    // comment line takes no row. The file was changed outside the window, so the page has to be
    // told to read it again.
    CHECKED(WorkDir::write(folder + u"/allow-list.txt"_qs, rest + WorkDir::read(folder + u"/allow-list.txt"_qs)));
    auto *page = m_window->findChild<AcceptedWords *>(u"acceptedWords"_qs);
    page->read();
    QCOMPARE(accepted.rowCount(), 2);
    auto *view = page->findChild<QTableView *>(u"acceptedView"_qs);
    view->selectRow(1);
    QTest::mouseClick(page->findChild<QPushButton *>(u"takeBackButton"_qs), Qt::LeftButton);
    // Exactly one line is gone. The comment line and the CR LF endings are intact, though the line
    // taken out ended in a bare LF.
    QCOMPARE(WorkDir::read(folder + u"/allow-list.txt"_qs), rest);
    QCOMPARE(accepted.rowCount(), 1);
    QCOMPARE(accepted.item(0, 0)->text(), u"ютубер"_qs);
}

// Every line as the pupil will see it, before anything is written.
void TstTeacherWindow::bracketsAsThePupilSeesThem()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"class"_qs));
    m_window->setFolder(folder);
    const QMap<QString, QByteArray> before = WorkDir::snapshot(folder);
    ImportDialog *dialog = startImport(u"к(о)рова\nтр(а)ва\nв(о)да\n"_qs, u"unstressed-root-a-o"_qs);
    QVERIFY(dialog);
    QCOMPARE(dialog->findings().rowCount(), 0);
    // The preview is shown before the import, with the folder still untouched.
    QCOMPARE(WorkDir::snapshot(folder), before);
    const QStandardItemModel &lines = dialog->lines();
    QCOMPARE(lines.rowCount(), 3);
    // The columns run from the line's number and the gapped word through the buttons to the group
    // with its letters. For к(о)рова the group is "1: А, О", so О on the second button gets the
    // tick; for тр(а)ва below it is the first.
    const QStringList first{u"1"_qs, u"к..рова"_qs, u"А"_qs, u"✔ О"_qs, u"нету"_qs, u"1: А, О"_qs};
    for (int column = 0; column < first.size(); ++column)
        QCOMPARE(lines.item(0, column)->text(), first[column]);
    QVERIFY(lines.item(0, 3)->font().bold());
    QCOMPARE(lines.item(1, 2)->text(), u"✔ А"_qs);

    // Changed after the check, the list must be checked again before it goes in.
    auto *import = dialog->findChild<QPushButton *>(u"importButton"_qs);
    QVERIFY(import->isEnabled());
    dialog->findChild<QLineEdit *>(u"titleEdit"_qs)->insert(u"!"_qs);
    QVERIFY(!import->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"checkButton"_qs), Qt::LeftButton);
    QTest::mouseClick(import, Qt::LeftButton);
    // The brackets become a gap, a group and a button number: тр(а)ва is "тр..ва,1,1" because А is
    // the first button of group 1, and the other two lines end in 2 for О.
    QCOMPARE(WorkDir::read(folder + u"/0003.dat"_qs), cp1251(u"к..рова,1,2\r\nтр..ва,1,1\r\nв..да,1,2\r\n"_qs));
}

// Without a rule, о is on the buttons of three groups: she picks one in the
// line's own row, and the line is checked again with its buttons.
void TstTeacherWindow::groupLeftToTheTeacher()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"class"_qs));
    m_window->setFolder(folder);
    ImportDialog *dialog = startImport(u"к(о)рова\nпод(ъ)езд\n"_qs, QString());
    QVERIFY(dialog);
    // The second line raises nothing: its ъ leaves no choice of group, so the one finding belongs
    // to к(о)рова.
    QCOMPARE(dialog->findings().rowCount(), 1);
    QCOMPARE(dialog->lines().item(0, 5)->text(), u"выберите группу"_qs);
    // The box is named after the line's number, counted from 1, while the accept buttons count
    // rows from 0.
    auto *group = dialog->findChild<QComboBox *>(u"group1"_qs);
    QVERIFY(group);
    // Three groups and the prompt that asks for a choice, which stands first; index 1 is therefore
    // the first real group.
    QCOMPARE(group->count(), 4);
    group->setCurrentIndex(1);
    // setCurrentIndex() does not send activated(), which Qt reserves for a choice made by the
    // user, so the test sends it.
    emit group->activated(1);
    // The repeated check may come after the signal has returned, so the test lets events run until
    // the finding is gone.
    QTRY_COMPARE(dialog->findings().rowCount(), 0);
    QCOMPARE(dialog->lines().item(0, 3)->text(), u"✔ О"_qs);
    QCOMPARE(dialog->lines().item(1, 3)->text(), u"✔ Ъ"_qs);
    QVERIFY(dialog->findChild<QPushButton *>(u"importButton"_qs)->isEnabled());
}

void TstTeacherWindow::plainFault_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("doubted"); // the dictionary doubts the word as well
    // Сам and сом are both words, so the gap has two right answers. The first line of each list is
    // in order and the fault sits in the second.
    QTest::newRow("a second choice makes a word") << u"к..рова,1,2\nс..м,1,2\n"_qs << QString() << false;
    QTest::newRow("a gap off the rule") << u"к..рова,1,2\nра..бить,8,1\n"_qs << u"unstressed-root-a-o"_qs << false;
    QTest::newRow("a record of two fields") << u"к..рова,1,2\nв..да,1\n"_qs << QString() << false;
    // The one row with a doubt. A doubt alone could be accepted, but this gap also breaks the
    // chosen rule, and that takes the offer away.
    QTest::newRow("a word the dictionary lacks, off the rule too")
        << u"к..рова,1,2\nютуб..р,2,1\n"_qs << u"unstressed-root-a-o"_qs << true;
}

// A plain fault offers nothing to accept, and nothing is written.
void TstTeacherWindow::plainFault()
{
    QFETCH(QString, list);
    QFETCH(QString, rule);
    QFETCH(bool, doubted);
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"class"_qs));
    m_window->setFolder(folder);
    const QMap<QString, QByteArray> before = WorkDir::snapshot(folder);

    ImportDialog *dialog = startImport(list, rule);
    QVERIFY(dialog);
    const FindingsModel &findings = dialog->findings();
    QVERIFY(findings.rowCount() > 0);
    // Gathered over all rows, since the doubt may sit on any of them. The model's answer and the
    // button are checked separately, because the table could refuse while a button was still
    // drawn.
    bool doubt = false;
    for (int row = 0; row < findings.rowCount(); ++row) {
        doubt = doubt || findings.finding(row).doubt != checker::Doubt::None;
        QVERIFY(!findings.acceptable(row));
        QVERIFY(!dialog->findChild<QPushButton *>(u"accept%1"_qs.arg(row)));
        QVERIFY(!findings.index(row, FindingsModel::AdviceColumn).data().toString().isEmpty());
    }
    QCOMPARE(doubt, doubted);
    QCOMPARE(WorkDir::snapshot(folder), before);
}

// The table on screen holds what the command-line report writes as CSV.
void TstTeacherWindow::reportEqualsCsv()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"report/class"_qs, u"5Б"_qs));
    const QMap<QString, QByteArray> before = WorkDir::snapshot(folder);
    m_window->setFolder(folder);
    m_window->findChild<QAction *>(u"reportAction"_qs)->trigger();
    const QTableView *view = m_window->findChild<QTableView *>(u"reportView"_qs);
    const auto *table = view->model();
    // The names head the rows, so that they stay while the topics scroll; a
    // topic is headed by its title, cut short, and its code.
    QVERIFY(view->isColumnHidden(0));
    // Column 0 holds the names, and every topic then takes two columns, score and time. Column 1
    // is therefore the first topic's score and column 4 the second topic's time.
    QCOMPARE(table->headerData(1, Qt::Horizontal).toString(), u"Безударные гласные\n0001 · баллы"_qs);
    QCOMPARE(table->headerData(4, Qt::Horizontal).toString(), u"Буквы о/ё после…\n0002 · время, с"_qs);

    QProcess tool;
    // Runs the report program as a process of its own on the same folder, so two separate programs
    // are compared, not one function with itself.
    tool.start(QStringLiteral(REPORT_PROGRAM), {u"--csv"_qs, folder});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray csv = tool.readAllStandardOutput();
    // The output opens with the three-byte UTF-8 mark, which is cut off before splitting;
    // otherwise it would stick to the first field.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_qs);
    // The text ends with a line break, so splitting leaves an empty last piece. Removing it here
    // also proves that the final line is terminated.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeFirst(), u"Класс;5Б"_qs);
    QCOMPARE(lines.takeFirst(), u"Дата;%1"_qs.arg(QDate::currentDate().toString(u"dd.MM.yyyy"_qs)));

    // The heading line is still in the list at this point, hence the one less.
    QCOMPARE(table->rowCount(), lines.size() - 1);
    const QStringList headings = csvFields(lines.takeFirst());
    QCOMPARE(table->columnCount(), headings.size());
    // The headings on screen are cut short, so the full ones are compared through their tooltips.
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(table->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), headings[c]);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = csvFields(lines[r]);
        QCOMPARE(fields.size(), table->columnCount());
        QCOMPARE(table->headerData(r, Qt::Vertical).toString(), table->index(r, 0).data().toString());
        for (int c = 0; c < fields.size(); ++c) {
            const QString shown = table->index(r, c).data().toString();
            // The CSV puts a quote mark before what a spreadsheet would take for a formula.
            QVERIFY2(fields[c] == shown || fields[c] == u'\'' + shown,
                     qPrintable(u"row %1 column %2: %3 / %4"_qs.arg(r).arg(c).arg(fields[c], shown)));
        }
    }
    QCOMPARE(WorkDir::snapshot(folder), before);
}

// The PDF saved and the report printed to a file are the same drawing,
// headed by the class's name and the day; never saved into the class folder.
void TstTeacherWindow::reportSavedAndPrinted()
{
    if (!QFile::exists(QStringLiteral(PDFTOTEXT)))
        QSKIP("poppler-utils (pdftotext) missing; script/bootstrap installs it");
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"report/class"_qs, u"class"_qs));
    const QMap<QString, QByteArray> before = WorkDir::snapshot(folder);
    m_window->setFolder(folder);
    m_window->findChild<QAction *>(u"reportAction"_qs)->trigger();
    m_window->findChild<QLineEdit *>(u"classNameEdit"_qs)->insert(u"5 «Б»"_qs);

    // The first try aims at the class folder itself: it must end in one notice and leave no file
    // there.
    m_dialogs.saveAnswer = folder + u"/report.pdf"_qs;
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"savePdfButton"_qs), Qt::LeftButton);
    QVERIFY2(m_notices.size() == 1, qPrintable(QDir(folder).entryList().join(u' ')));
    QCOMPARE(WorkDir::snapshot(folder), before);

    const QString heading = u"Класс: 5 «Б», %1"_qs.arg(QDate::currentDate().toString(u"dd.MM.yyyy"_qs));
    m_dialogs.saveAnswer = QDir::current().absoluteFilePath(u"saved.pdf"_qs);
    m_dialogs.printAnswer = QDir::current().absoluteFilePath(u"printed.pdf"_qs);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"savePdfButton"_qs), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"printButton"_qs), Qt::LeftButton);
    // Still the one notice from the refused save, so the PDF and the print went through without a
    // word.
    QCOMPARE(m_notices.size(), 1);
    const QString saved = pdfText(m_dialogs.saveAnswer);
    // The text is compared, not the bytes, because PDF files carry details such as their time of
    // creation that differ between two writings.
    QCOMPARE(pdfText(m_dialogs.printAnswer), saved);
    for (const QString &piece : {heading, u"Аня"_qs, u"повреждено записей: 1"_qs, u"Приставки на з/с"_qs})
        QVERIFY2(saved.contains(piece), qPrintable(piece + u" / "_qs + saved));
    QVERIFY(!saved.contains(folder));

    m_dialogs.saveAnswer = QDir::current().absoluteFilePath(u"class.csv"_qs);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"saveCsvButton"_qs), Qt::LeftButton);
    QVERIFY(WorkDir::read(m_dialogs.saveAnswer).contains(u"'=Зоя;2;30"_qs.toUtf8()));
    // Each save is offered under the class and the day.
    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd"_qs);
    // Three saves asked for a name: the refused PDF, the accepted PDF and the CSV. Printing is not
    // among them.
    QCOMPARE(m_dialogs.suggested.size(), 3);
    for (const QString &suggested : m_dialogs.suggested)
        QVERIFY2(QFileInfo(suggested).fileName().startsWith(u"Отчёт 5 «Б» %1."_qs.arg(day)), qPrintable(suggested));
    QVERIFY(m_dialogs.suggested.last().endsWith(u".csv"_qs));
    QCOMPARE(WorkDir::snapshot(folder), before);
}

void TstTeacherWindow::folderRemembered()
{
    // The learner's folder is looked for under this variable. Pointing it into the test's folder
    // makes the default path predictable, and it is unset again at the end for the tests that
    // follow.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path() + u"/data"_qs));
    QCOMPARE(classFolder({}), m_dir->path() + u"/data/bukvoplet"_qs);
    // The machine's setting: the class of one of the teacher's groups comes
    // before the learner's folder and is offered in the menu; another group's is not.
    CHECKED(const QString mine = WorkDir::copyFixtureFolder(u"report/class"_qs, u"mine"_qs));
    // Two classes are set up, and the second is given the process's own group, so it is the one
    // that applies whichever account runs the test.
    const storage::ClassSettings settings = storage::parseClassSettings(
        "class 4294967294 /elsewhere\nclass " + QByteArray::number(::getegid()) + ' ' + mine.toUtf8() + '\n');
    QCOMPARE(classFolder(settings), mine);
    m_window->setClasses(storage::classesFor(settings, storage::accountGroups()));
    const QList<QAction *> offered = m_window->findChildren<QAction *>(u"classAction"_qs);
    QCOMPARE(offered.size(), 1);
    offered.first()->trigger();
    QCOMPARE(m_window->folder(), mine);
    // Choosing the class from the menu has been remembered: it is now found without the machine's
    // setting.
    QCOMPARE(classFolder({}), mine);

    CHECKED(m_dialogs.folderAnswer = WorkDir::copyFixtureFolder(u"report/class"_qs, u"class"_qs));
    m_window->findChild<QAction *>(u"openFolderAction"_qs)->trigger();
    QCOMPARE(m_window->folder(), m_dialogs.folderAnswer);
    // A folder the teacher opened herself outranks the machine's setting, which still names the
    // other class.
    QCOMPARE(classFolder(settings), m_dialogs.folderAnswer);
    qunsetenv("XDG_DATA_HOME");
}

// A class renamed on another machine, or a share not mounted: the window says
// the folder is gone, not that it lacks its topics.
void TstTeacherWindow::folderGone()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"report/class"_qs, u"5а"_qs));
    m_window->setFolder(folder);
    // The folder has to be really gone, or the second setFolder() would open it as usual and prove
    // nothing.
    QVERIFY(QDir(folder).removeRecursively());
    m_window->setFolder(folder);
    const QString said = m_window->findChild<QLabel *>(u"folderLabel"_qs)->text();
    QVERIFY2(said.contains(u"Такой папки нет"_qs), qPrintable(said));
}

// The guide opens inside the program, whatever browser the machine has.
void TstTeacherWindow::guide()
{
    m_window->findChild<QAction *>(u"guideAction"_qs)->trigger();
    auto *guide = m_window->findChild<GuideWindow *>(u"guideWindow"_qs);
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    // The text must be loaded, not just the window opened; the bracket notation is a phrase the
    // guide has to contain.
    QVERIFY(guide->browser()->toPlainText().contains(u"к(о)рова"_qs));
    // The double would have recorded a request to open something outside the program.
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(m_notices.isEmpty());
    // F1 is its key.
    QCOMPARE(m_window->findChild<QAction *>(u"guideAction"_qs)->shortcut(), QKeySequence(QKeySequence::HelpContents));
}

// On a netbook's 1024 by 600, every button of every tab and of the import
// dialog lies inside the screen.
void TstTeacherWindow::fitsANetbook()
{
    const QRect screen(0, 0, 1024, 600);
    // Gives the first button that sticks out, by name and text, or an empty string. The space
    // between the two keeps the result non-empty even for a button that has neither.
    const auto inside = [&screen](QWidget *window) {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // Buttons on pages not in front are invisible and passed over, so the caller has to
            // bring up one tab after another to cover them.
            if (!button->isVisible())
                continue;
            const QRect where(button->mapTo(window, QPoint(0, 0)) + window->pos(), button->size());
            if (!screen.contains(where))
                return button->objectName() + u' ' + button->text();
        }
        return QString();
    };
    CHECKED(const QString classFolder = WorkDir::copyFixtureFolder(u"report/class"_qs, u"class"_qs));
    m_window->setFolder(classFolder);
    m_window->move(0, 0);
    QVERIFY(m_window->frameGeometry().width() <= screen.width());
    QVERIFY(m_window->frameGeometry().height() <= screen.height());
    // boundedTo() can shrink the window to the screen but does not enlarge it, so a window that is
    // small by itself is tested at its own size.
    m_window->resize(m_window->size().boundedTo(screen.size()));
    auto *tabs = m_window->findChild<QTabWidget *>(u"tabs"_qs);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QVERIFY2(inside(m_window.get()).isEmpty(), qPrintable(tabs->tabText(tab) + u": "_qs + inside(m_window.get())));
    }
    // The layout's own minimum is checked as well: a larger one would push the window past the
    // screen whatever size it was given.
    QVERIFY(m_window->minimumSizeHint().width() <= screen.width());
    QVERIFY(m_window->minimumSizeHint().height() <= screen.height());

    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"import"_qs));
    m_window->setFolder(folder);
    // The second line draws a doubt, as in doubtedWordAccepted(), so the dialog is measured with
    // an accept button in its table.
    ImportDialog *dialog = startImport(u"к(о)рова\nст(о)лы\n"_qs, u"unstressed-root-a-o"_qs);
    QVERIFY(dialog);
    dialog->move(0, 0);
    QVERIFY(dialog->width() <= screen.width() && dialog->height() <= screen.height());
    QVERIFY2(inside(dialog).isEmpty(), qPrintable(inside(dialog)));
    QVERIFY(dialog->minimumSizeHint().height() <= screen.height());
}

QTEST_MAIN(TstTeacherWindow)
#include "tst_teacherwindow.moc"
