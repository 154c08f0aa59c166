// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How every program of the package reads its command line and answers
// --help, --version and a command line it cannot take.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tools
{

// A program's options, read by QCommandLineParser, with the program's own
// messages in place of Qt's. A single dash starts a long option too, so that
// every option is one argument and a wrong one can be named as it was written.
class CommandLine
{
public:
    enum class Outcome
    {
        Run, // no request but the program's work, and no option it cannot take
        Help,
        Version,
        UnknownOption, // argument() is the option as written (a value given to a switch included)
        MissingValue,  // argument() is the last argument, an option whose value is not there
    };

    // The options besides -h, --help and the version's, which versionNames name.
    explicit CommandLine(const QList<QCommandLineOption> &options,
                         const QStringList &versionNames = {QStringLiteral("version")});

    // Reads the arguments, the program's name first. Of a request for help
    // or for the version, an unknown option and a missing value, the first
    // written decides, as a reader of the command line would take it.
    Outcome parse(const QStringList &arguments);
    QString argument() const { return m_argument; }

    // What is said of an option written without the value it needs.
    static QString missingValue(const QString &option);
    // What is said of a folder named on the command line that is not there,
    // and of a second folder where one is taken.
    static QString noFolder(const QString &folder);
    static QString oneFolderOnly(const QString &second);

    // Answers what parse() found, unless it is Run: the help (usage, then
    // help), the version, or the mistake told after the program's name (an
    // unknown option by unknownText, with %1 for it and the options listed),
    // with the usage line. The status to end with; nothing when the program
    // goes on.
    std::optional<int> answer(const QString &program, const QString &usage, const QString &help,
                              const QString &unknownText) const;

    const QCommandLineParser &parser() const { return m_parser; }
    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    // How often the option was given.
    qsizetype count(const QCommandLineOption &option) const;
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

private:
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
    QStringList m_versionNames;
    Outcome m_outcome = Outcome::Run;
    QString m_argument;
};

// "PROGRAM VERSION" on standard output; the status to end with, 0.
int showVersion(const QString &program);
// The usage line and the help under it on standard output; 0.
int showHelp(const QString &usage, const QString &help);
// On standard error, "PROGRAM: WHY" (none where why is empty) and the usage
// line; the status of a command line that cannot be run, 2.
int refuseCommandLine(const QString &program, const QString &why, const QString &usage);

} // namespace tools
