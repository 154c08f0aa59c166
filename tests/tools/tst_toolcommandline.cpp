// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commandline.h"

#include <QTest>

// How every program reads its command line: the first request or mistake
// written decides, and a wrong option is named as it was written.
class TstToolCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
};

using Outcome = tools::CommandLine::Outcome;
// Lets an Outcome travel in a QVariant, as the data table's columns and QFETCH need; it has to
// come before their first use.
Q_DECLARE_METATYPE(Outcome)

void TstToolCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("argument");       // the option named, for a mistake
    QTest::addColumn<QStringList>("positional"); // for Run
    QTest::addColumn<QString>("title");          // the value of --title, for Run

    QTest::newRow("nothing") << QStringList() << Outcome::Run << QString() << QStringList() << QString();
    // --title takes the argument after it, so only "dir" is left as positional.
    QTest::newRow("a folder and a value") << QStringList{u"--title"_qs, u"Тема"_qs, u"dir"_qs} << Outcome::Run
                                          << QString() << QStringList{u"dir"_qs} << u"Тема"_qs;
    QTest::newRow("a value joined by =") << QStringList{u"--title=Тема"_qs} << Outcome::Run << QString()
                                         << QStringList() << u"Тема"_qs;
    // The argument after --title is its value whatever it looks like; --csv is not read as a
    // switch here.
    QTest::newRow("a value that looks like an option")
        << QStringList{u"--title"_qs, u"--csv"_qs} << Outcome::Run << QString() << QStringList() << u"--csv"_qs;
    // Read as the one name "title", not as a row of one-letter options.
    QTest::newRow("a single dash starts a long option")
        << QStringList{u"-title"_qs, u"x"_qs} << Outcome::Run << QString() << QStringList() << u"x"_qs;
    QTest::newRow("a lone dash is an argument")
        << QStringList{u"-"_qs} << Outcome::Run << QString() << QStringList{u"-"_qs} << QString();
    // The -- itself is dropped and does not show among the positional arguments.
    QTest::newRow("nothing after -- is an option")
        << QStringList{u"--"_qs, u"--bogus"_qs} << Outcome::Run << QString() << QStringList{u"--bogus"_qs} << QString();
    // Help and version are not among the options outcome() hands over; CommandLine knows them by
    // itself.
    QTest::newRow("--help") << QStringList{u"--help"_qs} << Outcome::Help << QString() << QStringList() << QString();
    QTest::newRow("-h") << QStringList{u"-h"_qs} << Outcome::Help << QString() << QStringList() << QString();
    QTest::newRow("--version") << QStringList{u"--version"_qs} << Outcome::Version << QString() << QStringList()
                               << QString();
    // Reading is settled at --help, so the unknown option after it is not reported.
    QTest::newRow("help before a mistake")
        << QStringList{u"--help"_qs, u"--bogus"_qs} << Outcome::Help << QString() << QStringList() << QString();
    QTest::newRow("a mistake before help") << QStringList{u"--bogus"_qs, u"--help"_qs} << Outcome::UnknownOption
                                           << u"--bogus"_qs << QStringList() << QString();
    QTest::newRow("the version before help")
        << QStringList{u"--version"_qs, u"--help"_qs} << Outcome::Version << QString() << QStringList() << QString();
    // Named whole, with its single dash and its "=1", not cut down to "bogus".
    QTest::newRow("an unknown option as written")
        << QStringList{u"-bogus=1"_qs} << Outcome::UnknownOption << u"-bogus=1"_qs << QStringList() << QString();
    // --csv is known but takes no value, so the whole argument counts as an unknown option.
    QTest::newRow("a switch given a value")
        << QStringList{u"--csv=1"_qs} << Outcome::UnknownOption << u"--csv=1"_qs << QStringList() << QString();
    // The "dir" read before the mistake doesn't save the outcome.
    QTest::newRow("a value missing at the end") << QStringList{u"dir"_qs, u"--title"_qs} << Outcome::MissingValue
                                                << u"--title"_qs << QStringList() << QString();
    // Here --help comes first of all as the value of --title, so it is no request.
    QTest::newRow("help taken as a value")
        << QStringList{u"--title"_qs, u"--help"_qs} << Outcome::Run << QString() << QStringList() << u"--help"_qs;
}

void TstToolCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);
    QFETCH(QString, argument);
    QFETCH(QStringList, positional);
    QFETCH(QString, title);

    const QCommandLineOption csv(u"csv"_qs);
    // The value name, NAME, is what makes this option take a value; csv has none and is a plain
    // switch. The empty braces are the description.
    const QCommandLineOption titleOption(u"title"_qs, {}, u"NAME"_qs);
    tools::CommandLine commandLine({csv, titleOption});
    // The program's name goes first, as in the arguments Qt hands over. It must be skipped: the
    // row "nothing" expects no positional arguments.
    QCOMPARE(commandLine.parse(QStringList{u"program"_qs} + arguments), outcome);
    // Checked in every row: empty unless the outcome is a mistake.
    QCOMPARE(commandLine.argument(), argument);
    // After help, version or a mistake the last two columns are only fillers and are not compared.
    if (outcome == Outcome::Run) {
        QCOMPARE(commandLine.positionalArguments(), positional);
        // An option that was not given has an empty value.
        QCOMPARE(commandLine.value(titleOption), title);
    }
}

// Only a QCoreApplication is made, so the test needs no display.
QTEST_GUILESS_MAIN(TstToolCommandLine)
#include "tst_toolcommandline.moc"
