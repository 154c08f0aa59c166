// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/rules.h"
#include "teacher/acceptedwords.h"
#include "teacher/guidewindow.h"
#include "teacher/importdialog.h"
#include "teacher/teachertest.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

using namespace teacher;

namespace
{

// What a Russian teacher would not write herself: a program's name, a file
// of the folder, a rule's code, or words left in English. The terms a
// terminal needs are no fault: options, the tools' own names, encodings.
QString foreign(QString text, const QStringList &ruleCodes)
{
    // Searched for as parts of words and in any letter case, so "Hunspell" is found as well. The
    // result is the offending word, for the failure message; an empty string means none was found.
    static const QStringList banned{u"espeak"_qs,     u"hunspell"_qs,  u".dat"_qs,     u".txt"_qs,
                                    u"allow-list"_qs, u"rules.txt"_qs, u"users.dat"_qs};
    // This must run before the permitted terms are cut out. They include a lower-case Latin word
    // in «», so «hunspell» or a quoted rule code would vanish there and go unnoticed.
    for (const QString &word : banned + ruleCodes) {
        if (text.contains(word, Qt::CaseInsensitive))
            return word;
    }
    // Matching here is case-sensitive: CSV passes and csv by itself does not. The alternative for
    // 0x%1 is needed because removing the bare %1 would leave an x behind, which would read as a
    // Latin word.
    static const QRegularExpression allowed(
        u"--?[a-z-]+|bukvoplet(-[a-z]+)?|UTF-(8|16)|Windows-1251|CSV|PDF|\\bCR\\b|\\bLF\\b|U\\+[0-9A-F]{4,}|"
        u"«[a-z-]+( [А-ЯЁ]+)*»|0x%1|%[0-9n]|\\b[IVX]+\\b"_qs);
    // Works on the function's own copy of the text. For example, "bukvoplet-report --csv" loses
    // both parts and leaves a space, so nothing is reported, while "CSV: open" leaves ": open" and
    // gives back "open".
    text.remove(allowed);
    static const QRegularExpression latin(u"[A-Za-z]+"_qs);
    const QRegularExpressionMatch left = latin.match(text);
    return left.hasMatch() ? left.captured() : QString();
}

} // namespace

// Every text the teacher's window and the teacher's tools can show, read in
// Russian as a teacher reads it.
class TstTeacherTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolMessages();
    void windowTexts();

private:
    void collect(QWidget *window);
    void collectModel(const QAbstractItemModel *model);

    // Filled once in initTestCase() and read by both tests. m_texts is gathered by collect() and
    // collectModel() during windowTexts() and judged at its end.
    QStringList m_ruleCodes;
    QStringList m_texts;
};

// Runs once before the tests. The translation has to be installed before a window is built or a
// message translated, or the texts would come out in the source language.
void TstTeacherTexts::initTestCase()
{
    installRussian(*qApp);
    const checker::RuleSet rules = checker::readRules(QString::fromUtf8(SHIPPED_CONTENT) + u"/rules.txt"_qs);
    m_ruleCodes = rules.rules.keys();
    // A rules file that failed to load would leave no codes to look for, and the later checks
    // would pass without testing them.
    QVERIFY(m_ruleCodes.size() > 10);
}

// Each message of the tools' translation, through the translation the tools load.
void TstTeacherTexts::toolMessages()
{
    QFile file(QString::fromUtf8(TRANSLATION_SOURCE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    int messages = 0;
    // The loop also ends when the reader meets malformed XML, which is why hasError() is asked
    // afterwards.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name comes before its messages, so the value is kept for those that follow.
        // readElementText() leaves the reader on the closing tag of name, and the test for a
        // message below then skips it.
        if (xml.name() == u"name")
            context = xml.readElementText();
        if (xml.name() != u"message")
            continue;
        // Attributes belong to the current token, so this is read before the reader moves on to
        // the source text.
        const bool numerus = xml.attributes().value(u"numerus"_qs) == u"yes"_qs;
        while (!(xml.isStartElement() && xml.name() == u"source"))
            xml.readNext();
        const QString source = xml.readElementText();
        // Russian has three plural forms, and 1, 3 and 5 call up one of each (1 файл, 3 файла, 5
        // файлов). For a message without a plural, -1 is what translate() takes as "no number".
        for (const int n : numerus ? QList<int>{1, 3, 5} : QList<int>{-1}) {
            const QString shown = QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, n);
            // translate() gives the source back when it finds no translation. That is accepted
            // where the source holds no foreign word, such as a pattern made of "%1: %2" alone.
            QVERIFY2(shown != source || foreign(source, {}).isEmpty(), qPrintable(context + u": "_qs + source));
            const QString what = foreign(shown, m_ruleCodes);
            QVERIFY2(what.isEmpty(), qPrintable(u"%1 in %2: %3"_qs.arg(what, context, shown)));
        }
        ++messages;
    }
    QVERIFY(!xml.hasError());
    // Guards against a file with hardly a message in it, for which the loop would succeed with
    // nothing checked.
    QVERIFY(messages > 100);
}

// A view may have no model yet, hence the null check. Column headings are taken even from an empty
// table, and empty cells and tooltips do no harm, since foreign() finds nothing in them.
void TstTeacherTexts::collectModel(const QAbstractItemModel *model)
{
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        m_texts << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            m_texts << index.data().toString() << index.data(Qt::ToolTipRole).toString();
        }
    }
}

// The search goes through the whole widget tree, hidden pages included, and takes from each widget
// the text its kind displays. Calling it again after a change of state adds repeats to m_texts,
// which cost nothing.
void TstTeacherTexts::collect(QWidget *window)
{
    m_texts << window->windowTitle();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        m_texts << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            m_texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            m_texts << button->text();
        else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                m_texts << box->itemText(i);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            m_texts << edit->placeholderText();
        else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                m_texts << tabs->tabText(i);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            collectModel(view->model());
    }
    // Actions are not widgets, so the loop above does not meet them.
    for (const QAction *action : window->findChildren<QAction *>())
        m_texts << action->text() << action->toolTip();
}

// The window in every state a teacher meets: a folder that is no class
// folder, a list with every kind of fault, a doubt accepted and taken back,
// the guide.
void TstTeacherTexts::windowTexts()
{
    WindowFixture fixture;
    FakeDialogs &dialogs = fixture.dialogs;
    TeacherWindow &window = *fixture.window;
    const QString root = fixture.dir.path();
    auto *tabs = window.findChild<QTabWidget *>(u"tabs"_qs);

    // The relative name ends up under root because the fixture makes its work folder the current
    // one.
    QDir().mkdir(u"пустая"_qs);
    window.setFolder(root + u"/пустая"_qs);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        collect(&window);
    }
    // With this folder the action is tried for what it says; that text is picked up from the
    // fixture's notices at the end. The same action opens the import once a class folder is set.
    window.findChild<QAction *>(u"addTopicAction"_qs)->trigger();

    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"checker/import/folder"_qs, u"класс"_qs));
    window.setFolder(folder);
    // Thirteen lines, written to go wrong in different ways: two pairs of brackets, none, two
    // letters inside one pair, records with two and with four fields, and words that a rule or the
    // dictionary may object to.
    CHECKED(WorkDir::write(u"слова.txt"_qs,
                           u"к(о)рова\nст(о)лы\nсол(о)вейка\nк(о)р(о)ва\nкорова\nк(ор)ова\nр(а)збить\nм(о)локо\n"
                           u"смайл(и)к\nс(а)м\nв..да,1\nж(е)лудь\nш..пот,1,2,3\n"_qs.toUtf8()));
    window.findChild<QAction *>(u"addTopicAction"_qs)->trigger();
    auto *import = window.findChild<ImportDialog *>(u"importDialog"_qs);
    QVERIFY(import);
    dialogs.fileAnswer = QDir::current().absoluteFilePath(u"слова.txt"_qs);
    QTest::mouseClick(import->findChild<QPushButton *>(u"browseButton"_qs), Qt::LeftButton);
    import->findChild<QLineEdit *>(u"titleEdit"_qs)->insert(u"Безударные гласные в корне, проверяемые ударением"_qs);
    auto *rules = import->findChild<QComboBox *>(u"ruleBox"_qs);
    // Items are found by the rule code stored as their data, so the choice does not depend on the
    // translated caption.
    rules->setCurrentIndex(rules->findData(u"unstressed-root-a-o"_qs));
    QTest::mouseClick(import->findChild<QPushButton *>(u"checkButton"_qs), Qt::LeftButton);
    QVERIFY(import->findings().rowCount() >= 10);
    collect(import);
    // The buttons are named after the row, accept0, accept1 and so on, and a row that cannot be
    // accepted has none. Texts are collected before and after the clicks because accepting changes
    // what is shown.
    for (int row = 0; row < import->findings().rowCount(); ++row) {
        if (auto *accept = import->findChild<QPushButton *>(u"accept%1"_qs.arg(row)))
            QTest::mouseClick(accept, Qt::LeftButton);
    }
    collect(import);
    // Without a rule, the letters leave the group to her.
    rules->setCurrentIndex(0);
    // A new choice of rule needs a new check before the dialog shows the lines without it.
    QTest::mouseClick(import->findChild<QPushButton *>(u"checkButton"_qs), Qt::LeftButton);
    collect(import);

    // The other dialogs of the window: a topic's words, the new school year.
    import->close();
    tabs->setCurrentIndex(0);
    // The action opens the topic selected in the list, so the row is chosen first.
    window.findChild<QTableView *>(u"topicsView"_qs)->selectRow(0);
    window.findChild<QAction *>(u"openTopicAction"_qs)->trigger();
    QWidget *topic = window.findChild<QWidget *>(u"topicDialog"_qs);
    QVERIFY(topic);
    collect(topic);
    topic->close();
    window.findChild<QAction *>(u"newYearAction"_qs)->trigger();
    QWidget *year = window.findChild<QWidget *>(u"newYearDialog"_qs);
    QVERIFY(year);
    collect(year);
    year->close();

    auto *accepted = window.findChild<AcceptedWords *>(u"acceptedWords"_qs);
    tabs->setCurrentWidget(accepted);
    // Depends on the doubts accepted in the import dialog above; without those clicks the page
    // would have nothing to show or take back.
    QVERIFY(accepted->entries().rowCount() > 0);
    collect(&window);
    QTest::mouseClick(window.findChild<QPushButton *>(u"takeBackButton"_qs), Qt::LeftButton);
    window.findChild<QAction *>(u"guideAction"_qs)->trigger();
    m_texts << window.findChild<GuideWindow *>(u"guideWindow"_qs)->windowTitle();
    // Notices and questions pile up over the whole walk, so they are added last.
    m_texts << fixture.notices << dialogs.questions;

    QVERIFY(fixture.notices.size() >= 1);
    QVERIFY(!dialogs.questions.isEmpty());
    // The walk reached the findings, their buttons and the lines as the pupil sees them.
    const auto shows = [this](const QString &piece) {
        return std::any_of(m_texts.cbegin(), m_texts.cend(), [&piece](const QString &t) { return t.contains(piece); });
    };
    // Each piece belongs to one state the walk should have reached. Without this, a step that
    // quietly opened nothing would leave fewer texts, and the loop below would pass all the more
    // easily.
    for (const QString &piece :
         {u"больше одной пары скобок"_qs, u"Принять"_qs, u"✔ О"_qs, u"выберите группу"_qs, u"длинно для списка тем"_qs,
          u"сократите название на"_qs, u"ударная"_qs, u"нет в словаре"_qs})
        QVERIFY2(shows(piece), qPrintable(piece));
    // Each text is copied because the work folder's path is replaced in it; the path's Latin
    // letters would otherwise be reported as foreign.
    for (QString text : std::as_const(m_texts)) {
        // Folders are the teacher's own names.
        text.replace(root, u"ПАПКА"_qs);
        const QString what = foreign(text, m_ruleCodes);
        QVERIFY2(what.isEmpty(), qPrintable(what + u": "_qs + text));
    }
}

QTEST_MAIN(TstTeacherTexts)
#include "tst_teachertexts.moc"
