// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workdir.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// The programs on PATH as a user meets them in a terminal: the launcher, the
// teacher's two tools and the teacher's window, run without a display.
class TstCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one named after it plus _data: the data slot runs first and
    // fills a table, then the test slot runs once for each row. A slot without such a partner,
    // like trainerWithoutDisplay(), runs once.
    void conventions_data();
    void conventions();
    void languages_data();
    void languages();
    void trainerWithoutDisplay();
};

namespace
{

// Turns the name used in the test rows into the path of the built program. "trainer" is a name
// used only in these tests: the trainer calls itself bukvoplet in its usage and messages, so its
// rows expect that name.
QString program(const QString &name)
{
    if (name == u"bukvoplet"_qs)
        return QString::fromUtf8(LAUNCHER_PROGRAM);
    if (name == u"trainer"_qs)
        return QString::fromUtf8(TRAINER_PROGRAM);
    if (name == u"bukvoplet-checkcontent"_qs)
        return QString::fromUtf8(CHECKCONTENT_PROGRAM);
    if (name == u"bukvoplet-teacher"_qs)
        return QString::fromUtf8(TEACHER_PROGRAM);
    // Every name not matched above ends here, not just bukvoplet-report. A misspelt program name
    // in a row would therefore run the report tool rather than fail at once.
    return QString::fromUtf8(REPORT_PROGRAM);
}

// Needs BUKVOPLET_TEST_DATA in the environment of the test. When it is unset the result starts at
// the root, for example "/checker/import/folder", and the rows that use it fail on absent files.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u'/' + name;
}

struct Run
{
    // Stays -1 when the program did not start, crashed or ran out of time. The rows expect 0 or 2
    // and trainerWithoutDisplay() expects 1, so such a run cannot pass for a normal exit.
    int exitCode = -1;
    QString out;
    QString err;
};

// No display of any kind, a home of the test's own, and the locale variables given.
Run run(const QString &name, const QStringList &arguments, const QStringList &locale, const QString &home)
{
    // Starts from a copy of the test's own environment, because the programs may still need things
    // such as library paths from it. The test process itself is not changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a test runner may set it to a platform that needs no
    // display. The locale variables go so that the row's settings alone decide the language, and
    // XDG_DATA_HOME so that it cannot lead data away from the given home.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                 "LANG", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(u"HOME"_qs, home);
    // Splits at the first "=" and keeps the rest whole: "LANGUAGE=ru:en" sets LANGUAGE to "ru:en".
    // This comes after the removal above, which would otherwise wipe the row's settings. An empty
    // list leaves the program with no locale variable from the list above.
    for (const QString &setting : locale)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The arguments go to the program as they are, without a shell, so spaces and Cyrillic need no
    // quoting. No working directory is set, so the program runs in that of the test.
    process.start(program(name), arguments);
    // Waits at most 60 seconds. A failed start also makes waitForFinished() return false, and a
    // program ended by a signal has another exit status than NormalExit. All these give the
    // default Run, with -1 and two empty texts.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Read after the program has ended, so both texts are complete. The order of the values must
    // follow the order of the fields in Run.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

void TstCommandLine::conventions_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // how standard output begins
    QTest::addColumn<QString>("err"); // a line standard error begins or holds

    const QString version = QString::fromUtf8(PROJECT_VERSION);
    for (const QString &name :
         {u"bukvoplet"_qs, u"bukvoplet-checkcontent"_qs, u"bukvoplet-report"_qs, u"bukvoplet-teacher"_qs}) {
        // The space at the end matters, because the test compares beginnings: "usage: bukvoplet"
        // alone would also match the usage line of bukvoplet-report or bukvoplet-teacher.
        const QString usage = u"usage: "_qs + name + u' ';
        // Adds a row called, for example, "bukvoplet-report -h" and already fills its first column
        // with the program name. The caller must stream the other four in the order of the
        // columns: arguments, exit code, output, error.
        const auto row = [&name](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(name), what) << name;
        };
        row("--help") << QStringList{u"--help"_qs} << 0 << usage << QString();
        row("-h") << QStringList{u"-h"_qs} << 0 << usage << QString();
        row("--version") << QStringList{u"--version"_qs} << 0 << name + u' ' + version + u'\n' << QString();
        // Bad usage exits with 2 and writes to standard error alone; help and version exit with 0
        // and write to standard output alone. An empty string in a column means that the stream
        // must stay silent.
        row("a bad option") << QStringList{u"--colour"_qs} << 2 << QString() << usage;
    }
    QTest::newRow("bukvoplet-teacher with two folders")
        << u"bukvoplet-teacher"_qs << QStringList{u"a"_qs, u"b"_qs} << 2 << QString() << u"usage: bukvoplet-teacher "_qs;
    QTest::newRow("bukvoplet with an argument")
        << u"bukvoplet"_qs << QStringList{u"folder"_qs} << 2 << QString() << u"usage: bukvoplet "_qs;
    QTest::newRow("bukvoplet --help speaks of its own --folder, a class folder")
        << u"bukvoplet"_qs << QStringList{u"--help"_qs} << 0
        << u"usage: bukvoplet [--folder DIR] [--update-only] [--help | --version]\n"
           "Starts Буквоплёт, a trainer for Russian orthography, in the class folder DIR,\n"_qs
        << QString();
    // The rows for the trainer cannot come from the loop above, which expects each program to
    // print the name it was started by.
    QTest::newRow("the trainer itself, --help")
        << u"trainer"_qs << QStringList{u"--help"_qs} << 0 << u"usage: bukvoplet "_qs << QString();
    QTest::newRow("the trainer itself, --version")
        << u"trainer"_qs << QStringList{u"--version"_qs} << 0 << u"bukvoplet "_qs + version + u'\n' << QString();
    QTest::newRow("the trainer itself, a bad option")
        << u"trainer"_qs << QStringList{u"--colour"_qs} << 2 << QString() << u"usage: bukvoplet "_qs;
    // A request for help wins even after a complete --pdf option. As the test also wants an empty
    // folder afterwards, an out.pdf written there would fail this row.
    QTest::newRow("bukvoplet-report --pdf, then --help")
        << u"bukvoplet-report"_qs << QStringList{u"--pdf"_qs, u"out.pdf"_qs, u"--help"_qs} << 0
        << u"usage: bukvoplet-report "_qs << QString();
}

// Each prints and ends on its own, starts no window (there is no display to
// start one on) and leaves the learner's folder unmade.
void TstCommandLine::conventions()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // One fresh folder for each row; it serves as the home of the program too, so anything written
    // there shows up in the last check.
    WorkDir dir;
    // LANG=C fixes the language to English, which the expected texts are written in.
    const Run result = run(program, arguments, {u"LANG=C"_qs}, dir.path());
    QCOMPARE(result.exitCode, exitCode);
    // An expected text is only a beginning, so help may grow below it, but an empty one demands no
    // output at all.
    QVERIFY2(out.isEmpty() ? result.out.isEmpty() : result.out.startsWith(out), qPrintable(result.out));
    // The usage line may come after a message. For "bukvoplet: unknown option ...", then a new
    // line and "usage: bukvoplet ...", the first test fails and the second finds the usage right
    // after the line break.
    QVERIFY2(err.isEmpty() ? result.err.isEmpty() : (result.err.startsWith(err) || result.err.contains(u'\n' + err)),
             qPrintable(result.err));
    // Hidden entries are listed as well, since a program may well keep its data under a dot folder
    // in the home.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TstCommandLine::languages_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments"); // a FOLDER argument is the working directory
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QStringList russian{u"LANG=ru_RU.UTF-8"_qs};
    const QString missing = fixture(u"checker/missing-word-file"_qs);
    // The folder stands at index 4, behind two options with their values. The unknown rule row
    // below relies on these positions.
    const QStringList import{u"--import"_qs, fixture(u"checker/import/lists/utf8-lf.txt"_qs), u"--title"_qs, u"Тема"_qs,
                             u"FOLDER"_qs};
    QTest::newRow("checker, Russian") << u"bukvoplet-checkcontent"_qs << QStringList{missing} << russian
                                      << u"test.dat:2: нет файла слов 0002.dat\nпрошли проверку: 2, не прошли: 1\n"_qs
                                      << QString();
    QTest::newRow("checker, C") << u"bukvoplet-checkcontent"_qs << QStringList{missing} << QStringList{u"LANG=C"_qs}
                                << u"test.dat:2: word file 0002.dat is missing\n2 passed, 1 failed\n"_qs << QString();
    // With no locale variable at all the checker speaks English, just as under C.
    QTest::newRow("checker, no locale set") << u"bukvoplet-checkcontent"_qs << QStringList{missing} << QStringList{}
                                            << u"test.dat:2: word file 0002.dat is missing\n"_qs << QString();
    QTest::newRow("checker's error, Russian")
        << u"bukvoplet-checkcontent"_qs << QStringList{u"/nonexistent"_qs} << russian << QString()
        << u"bukvoplet-checkcontent: нет папки /nonexistent\n"_qs;
    // Three words need the Russian form "слова", where one would take "слово" and five "слов". The
    // row therefore checks the choice of plural and not only the translation.
    QTest::newRow("import, Russian, a plural")
        << u"bukvoplet-checkcontent"_qs << import << russian
        << u"записано 3 слова: тема 0003 «Тема», строка 3 списка тем\n"_qs << QString();
    QTest::newRow("import, C") << u"bukvoplet-checkcontent"_qs << import << QStringList{u"LANG=C"_qs}
                               << u"3 words written: topic 0003 «Тема», line 3 of the topic list\n"_qs << QString();
    QStringList unknownRule = import;
    // Index 4 is where the folder stood, so the option and then its value slip in before it and
    // the folder remains the last argument.
    unknownRule.insert(4, u"--rule"_qs);
    unknownRule.insert(5, u"Чередование"_qs);
    QTest::newRow("an unknown rule, Russian: the rules by their names")
        << u"bukvoplet-checkcontent"_qs << unknownRule << russian << QString()
        << u"bukvoplet-checkcontent: нет правила «Чередование»; есть правила: «Безударные а/о в корне», «Безударные "
           u"е/и/я в корне»"_qs;
    QTest::newRow("the launcher's help, Russian")
        << u"bukvoplet"_qs << QStringList{u"--help"_qs} << russian
        << u"использование: bukvoplet [--folder ПАПКА] [--update-only] [--help | --version]\n"
           u"Запускает Буквоплёт, тренажёр русской орфографии, в папке класса ПАПКА,\n"_qs
        << QString();
    // LANGUAGE is a list parted by colons and outranks LANG here: ru comes first in it, so the
    // help is Russian although LANG asks for British English.
    QTest::newRow("the launcher's help, LANGUAGE first")
        << u"bukvoplet"_qs << QStringList{u"-h"_qs} << QStringList{u"LANGUAGE=ru:en"_qs, u"LANG=en_GB.UTF-8"_qs}
        << u"использование: bukvoplet "_qs << QString();
    QTest::newRow("the launcher's help, LC_ALL=C wins")
        << u"bukvoplet"_qs << QStringList{u"--help"_qs} << QStringList{u"LC_ALL=C"_qs, u"LANG=ru_RU.UTF-8"_qs}
        << u"usage: bukvoplet "_qs << QString();
    QTest::newRow("a bad option to the launcher, Russian, named as written")
        << u"bukvoplet"_qs << QStringList{u"--bogus"_qs} << russian << QString()
        << u"bukvoplet: неизвестный ключ --bogus; есть ключи --folder ПАПКА, --update-only, --help и --version\n"
           u"использование: bukvoplet [--folder ПАПКА]"_qs;
    // The option is given back exactly as typed, with its single dash and its "=1", not cut at the
    // equals sign.
    QTest::newRow("a bad option to the launcher, C")
        << u"bukvoplet"_qs << QStringList{u"-bogus=1"_qs} << QStringList{u"LANG=C"_qs} << QString()
        << u"bukvoplet: unknown option -bogus=1; the options are --folder DIR, --update-only, --help and --version\n"
           u"usage: bukvoplet [--folder DIR]"_qs;
    QTest::newRow("--folder without its folder, Russian")
        << u"bukvoplet"_qs << QStringList{u"--folder"_qs} << russian << QString()
        << u"bukvoplet: после ключа --folder нужна папка\nиспользование: bukvoplet "_qs;
    QTest::newRow("the trainer's help, Russian") << u"trainer"_qs << QStringList{u"--help"_qs} << russian
                                                 << u"использование: bukvoplet [--folder ПАПКА]"_qs << QString();
    QTest::newRow("a value missing, to the trainer")
        << u"trainer"_qs << QStringList{u"--content"_qs} << russian << QString()
        << u"bukvoplet: после ключа --content нужно значение\n"_qs;
    QTest::newRow("a bad option to the teacher's window, Russian")
        << u"bukvoplet-teacher"_qs << QStringList{u"--bogus"_qs} << russian << QString()
        << u"bukvoplet-teacher: неизвестный ключ --bogus; есть ключи --help и --version\nиспользование: "_qs;
    QTest::newRow("a bad option to the report, Russian")
        << u"bukvoplet-report"_qs << QStringList{u"--bogus"_qs} << russian << QString()
        << u"bukvoplet-report: неизвестный ключ --bogus; есть ключи --csv, --pdf ФАЙЛ, --title НАЗВАНИЕ, --help и "
           u"--version\nиспользование: bukvoplet-report "_qs;
    QTest::newRow("the report's --pdf without its file")
        << u"bukvoplet-report"_qs << QStringList{u"--pdf"_qs} << QStringList{u"LANG=C"_qs} << QString()
        << u"bukvoplet-report: option --pdf needs a value after it\nusage: bukvoplet-report "_qs;
    QTest::newRow("the report's --csv twice")
        << u"bukvoplet-report"_qs << QStringList{u"--csv"_qs, u"--csv"_qs} << QStringList{u"LANG=C"_qs} << QString()
        << u"bukvoplet-report: option --csv is given twice\n"_qs;
    QTest::newRow("a bad option to the checker, Russian")
        << u"bukvoplet-checkcontent"_qs << QStringList{u"--bogus"_qs} << russian << QString()
        << u"bukvoplet-checkcontent: неизвестный ключ «--bogus»; есть ключи --import"_qs;
    QTest::newRow("LC_ALL=C wins over LANG") << u"bukvoplet-checkcontent"_qs << QStringList{u"/nonexistent"_qs}
                                             << QStringList{u"LC_ALL=C"_qs, u"LANG=ru_RU.UTF-8"_qs} << QString()
                                             << u"bukvoplet-checkcontent: no folder /nonexistent\n"_qs;
    // Together with the rows for LC_ALL this fixes the order LC_ALL, LC_MESSAGES, LANG. Here
    // LC_MESSAGES asks for Russian while LANG=C.UTF-8 alone would give English, as the next row
    // shows.
    QTest::newRow("LC_MESSAGES wins over LANG") << u"bukvoplet-report"_qs << QStringList{u"/nonexistent"_qs}
                                                << QStringList{u"LC_MESSAGES=ru_RU.UTF-8"_qs, u"LANG=C.UTF-8"_qs}
                                                << QString() << u"bukvoplet-report: нет папки /nonexistent\n"_qs;
    QTest::newRow("report, C") << u"bukvoplet-report"_qs << QStringList{u"/nonexistent"_qs}
                               << QStringList{u"LANG=C.UTF-8"_qs} << QString()
                               << u"bukvoplet-report: no folder /nonexistent\n"_qs;
    QTest::newRow("report's help, Russian")
        << u"bukvoplet-report"_qs << QStringList{u"--help"_qs} << russian
        << u"использование: bukvoplet-report [--csv | --pdf ФАЙЛ] [--title НАЗВАНИЕ] [ПАПКА]\n"_qs << QString();
}

// The tools speak the language of the message locale, whether or not the
// system has that locale generated.
void TstCommandLine::languages()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(QString, out);
    QFETCH(QString, err);

    WorkDir dir;
    const QString folder = fixture(u"checker/import/folder"_qs);
    // Works on a copy because the import rows write into the folder, and the fixture must stay the
    // same for the next row. QFile::copy() refuses to overwrite, so the working directory must not
    // hold these names yet.
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QVERIFY(QFile::copy(folder + u'/' + name, name));
    // Replaces the text wherever it occurs inside an argument, with case respected. No other
    // argument, fixture paths included, may contain FOLDER in capitals.
    arguments.replaceInStrings(u"FOLDER"_qs, dir.path());
    const Run result = run(program, arguments, locale, dir.path());
    // Here an empty expected output checks nothing, as every text starts with the empty string,
    // whereas an empty expected error demands silence. The exit code is not compared, but each row
    // names text for one of the streams, so a run that broke off with both empty still fails.
    QVERIFY2(result.out.startsWith(out), qPrintable(result.out));
    QVERIFY2(result.err.startsWith(err) && (!err.isEmpty() || result.err.isEmpty()), qPrintable(result.err));
}

// With no display to show a window on, the trainer says so and ends, with no core dump.
void TstCommandLine::trainerWithoutDisplay()
{
    WorkDir dir;
    const Run result = run(u"trainer"_qs, {}, {u"LANG=C"_qs}, dir.path());
    // An abort by Qt for want of a platform would be a crash, which run() reports as -1. The value
    // 1 thus proves that the trainer ended by itself.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"bukvoplet: "_qs), qPrintable(result.err));
}

// The test only starts other processes and needs no display itself, so a plain QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
