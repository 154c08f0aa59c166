// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commandline.h"

#include "tools/toolmessages.h"
#include "tools/version.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace tools
{

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    // Gives a plain struct a static tr() with the context CommandLine, so the messages need no
    // QObject.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

CommandLine::CommandLine(const QList<QCommandLineOption> &options, const QStringList &versionNames)
    : m_options(options)
    , m_versionNames(versionNames)
{
    // Help and the version go into m_options as well as the parser, because parse() looks names up
    // in m_options itself.
    m_options.append(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    m_options.append(QCommandLineOption(versionNames));
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOptions(m_options);
}

// Goes over the arguments twice: m_parser collects values and positional arguments, then the loop
// finds the first thing that decides the outcome. The outcome and argument are reset first, so
// nothing of an earlier call remains for answer().
CommandLine::Outcome CommandLine::parse(const QStringList &arguments)
{
    m_argument.clear();
    // Qt gathers the values; what it finds wrong is looked for again below,
    // in the order written, since Qt reports the problems without it.
    m_parser.parse(arguments);
    m_outcome = Outcome::Run;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--")
            break;
        // A lone "-" is a positional argument, not an option.
        if (!argument.startsWith(u'-') || argument == u"-")
            continue;
        // From "--out=a=b" this leaves "out=a=b": the name is "out", the part before the first
        // "=", and the value counts as joined even when nothing follows the "=".
        const QString written = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        const QString name = written.section(u'=', 0, 0);
        const bool joinedValue = written.contains(u'=');
        const auto option = std::find_if(m_options.cbegin(), m_options.cend(),
                                         [&name](const QCommandLineOption &o) { return o.names().contains(name); });
        const bool takesValue = option != m_options.cend() && !option->valueName().isEmpty();
        // The test for cend() comes first, here and in takesValue, since the iterator may be
        // dereferenced only after a match. A switch given a value ends here too, so "--help=x" is
        // an unknown option and not a request for help.
        if (option == m_options.cend() || (joinedValue && !takesValue)) {
            m_argument = argument;
            return m_outcome = Outcome::UnknownOption;
        }
        if (option->names().contains(u"help"))
            return m_outcome = Outcome::Help;
        // The whole list of names is compared, because the caller chooses what the version option
        // is called.
        if (option->names() == m_versionNames)
            return m_outcome = Outcome::Version;
        // A separate value is stepped over whatever it looks like: in "--out --help", with "out"
        // taking a value, "--help" is that value and asks for nothing.
        if (takesValue && !joinedValue) {
            if (i + 1 == arguments.size()) {
                m_argument = argument;
                return m_outcome = Outcome::MissingValue;
            }
            ++i;
        }
    }
    return m_outcome;
}

QString CommandLine::missingValue(const QString &option)
{
    return Text::tr("option %1 needs a value after it").arg(option);
}

QString CommandLine::noFolder(const QString &folder)
{
    return Text::tr("no folder %1").arg(folder);
}

QString CommandLine::oneFolderOnly(const QString &second)
{
    return Text::tr("one folder only, not also %1").arg(second);
}

// Turns the outcome of the last parse() into output and an exit status: 0 after help or the
// version, 2 after a mistake. An empty optional tells the caller to go on.
std::optional<int> CommandLine::answer(const QString &program, const QString &usage, const QString &help,
                                       const QString &unknownText) const
{
    switch (m_outcome) {
    case Outcome::Run:
        return std::nullopt;
    case Outcome::Help:
        return showHelp(usage, help);
    case Outcome::Version:
        return showVersion(program);
    case Outcome::UnknownOption:
        return refuseCommandLine(program, unknownText.arg(m_argument), usage);
    case Outcome::MissingValue:
        return refuseCommandLine(program, missingValue(m_argument), usage);
    }
    return std::nullopt;
}

// The parser lists an option once for each time it was given, under the name used. With the names
// "o" and "out", "-o a --out b" therefore counts 2.
qsizetype CommandLine::count(const QCommandLineOption &option) const
{
    const QStringList found = m_parser.optionNames();
    return std::count_if(found.cbegin(), found.cend(),
                         [&option](const QString &name) { return option.names().contains(name); });
}

int showVersion(const QString &program)
{
    printLine(stdout, program + u' ' + QString::fromUtf8(BUKVOPLET_VERSION));
    return 0;
}

int showHelp(const QString &usage, const QString &help)
{
    printLine(stdout, usage + u'\n' + help);
    return 0;
}

int refuseCommandLine(const QString &program, const QString &why, const QString &usage)
{
    // With no reason given, the usage line stands alone, without a bare program name and colon
    // above it.
    if (!why.isEmpty())
        printLine(stderr, program + u": "_qs + why);
    printLine(stderr, usage);
    return 2;
}

} // namespace tools
