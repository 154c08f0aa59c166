// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "checker/dictionary.h"
#include "checker/import.h"
#include "checker/rules.h"
#include "checker/stress.h"
#include "tools/commandline.h"
#include "tools/programstart.h"
#include "tools/toolmessages.h"

#include <QCommandLineOption>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace
{

// The messages of this file, one context for the translators.
struct Text
{
    // This context is CheckContent, while linechecks.cpp and recordrules.cpp use ContentCheck. Qt
    // finds a translation by context and source text, so the two names cannot be swapped or merged
    // without moving the translations.
    Q_DECLARE_TR_FUNCTIONS(CheckContent)
};

// Name has to stay above Program: constants of one file are initialised in the order they are
// defined, and Program is built from Name.
const QString Name = u"bukvoplet-checkcontent"_qs;
const QString Program = Name + u": "_qs; // in front of every error

// The text is looked up when the function runs, so a call must come after installTranslation() in
// main(). As a constant like Name it would be fixed before any translation was loaded.
QString usage()
{
    return Text::tr("usage: bukvoplet-checkcontent FOLDER\n"
                    "       bukvoplet-checkcontent --import FILE --title TITLE [--rule RULE] [--code CODE] FOLDER");
}

QString help()
{
    return Text::tr("Checks the topics of FOLDER (its topic list and their word files) as the trainer reads them;\n"
                    "with --import, adds the word list FILE to FOLDER as a new topic once all of it passes.\n"
                    "\n"
                    "  --import FILE   the word list, a word per line with the missing letters in brackets,\n"
                    "                  as к(о)рова, or as word,group,button; UTF-8 or Windows-1251\n"
                    "  --title TITLE   the new topic's title\n"
                    "  --rule RULE     the rule it drills, by its name as the topic list shows it or by its code\n"
                    "  --code CODE     its four-character code; by default the next free number\n"
                    "  --help          print this help and exit\n"
                    "  --version       print the version and exit\n"
                    "\n"
                    "Exit status: 0 when all is well, 1 when something is wrong or the list is refused,\n"
                    "2 when the program cannot run.");
}

} // namespace

// bukvoplet-checkcontent FOLDER: checks FOLDER/test.dat and its word files.
// With --import: adds a word list to FOLDER as a new topic, when it passes.
int main(int argc, char *argv[])
{
    quietenRuntimeDirNotice();
    // Titles are measured in the trainer's face, which needs a platform but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor chooses the platform plugin from QT_QPA_PLATFORM, so the variable must be
    // set before this line. A value already in the environment is kept.
    QGuiApplication application(argc, argv);
    tools::installTranslation(application, u"bukvoplet-tools"_qs);
    const QCommandLineOption importOption(u"import"_qs, {}, u"FILE"_qs);
    const QCommandLineOption titleOption(u"title"_qs, {}, u"TITLE"_qs);
    const QCommandLineOption ruleOption(u"rule"_qs, {}, u"RULE"_qs);
    const QCommandLineOption codeOption(u"code"_qs, {}, u"CODE"_qs);
    tools::CommandLine commandLine({importOption, titleOption, ruleOption, codeOption});
    commandLine.parse(QCoreApplication::arguments());
    // A status here means the command line has been dealt with, and the program ends with it
    // before any folder or dictionary is touched. Without one, the work goes on below.
    if (const std::optional<int> status = commandLine.answer(
            Name, usage(), help(),
            Text::tr("unknown option '%1'; the options are --import, --title, --rule, --code, --help and --version")))
        return *status;
    checker::ImportRequest request;
    request.file = commandLine.value(importOption);
    request.title = commandLine.value(titleOption);
    request.rule = commandLine.value(ruleOption);
    request.code = commandLine.value(codeOption);
    const bool importing = commandLine.isSet(importOption);
    const bool titled = commandLine.isSet(titleOption);
    const QStringList folders = commandLine.positionalArguments();
    // A title counts once its option is given, even with an empty value, which is left for
    // importTopic() to judge. A rule or code counts only when it is not empty, so an empty --rule
    // without --import still runs the plain check.
    const bool importOptions = titled || !request.rule.isEmpty() || !request.code.isEmpty();
    // Exactly one folder is needed in both modes. "--import FILE FOLDER" is refused for want of a
    // title, and "--title TITLE FOLDER" because a title means nothing without an import.
    if (folders.size() != 1 || (importing && !titled) || (!importing && importOptions))
        return tools::refuseCommandLine(Name, {}, usage());
    const QString folder = folders[0];
    if (!QDir(folder).exists()) {
        tools::printLine(stderr, Program + tools::CommandLine::noFolder(folder));
        return 2;
    }
    QString error;
    // Both modes need this dictionary and the stress below, so they are opened before the modes
    // part. A failure of either ends with status 2, which keeps "cannot run" apart from 1,
    // "something is wrong with the content".
    const auto dictionary = checker::Dictionary::open(QString::fromUtf16(checker::DefaultDictionary), &error);
    if (!dictionary) {
        tools::printLine(stderr,
                         Program
                             + Text::tr("the Russian dictionary for checking words is not installed (%1): ask the "
                                        "administrator to install it")
                                   .arg(error));
        return 2;
    }
    const auto stress = checker::Stress::open(&error);
    if (!stress) {
        tools::printLine(stderr,
                         Program
                             + Text::tr("the dictionary of stress is not installed (%1): ask the administrator to "
                                        "install it")
                                   .arg(error));
        return 2;
    }

    if (importing) {
        request.folder = folder;
        const checker::ImportResult result
            = checker::importTopic(request, checker::shippedContent(), *dictionary, *stress);
        for (const QString &refusal : result.refusals)
            tools::printLine(stderr, Program + refusal);
        // A rule that is none of those declared is a mistake in the command, not in the list.
        if (result.unknownRule)
            return tools::refuseCommandLine(Name, {}, usage());
        // The refusals have been printed by now, so only the status is left to give. The unknown
        // rule is tested first because it also calls for the usage text.
        if (!result.ok())
            return 1;
        // The count chooses the noun's form, of which Russian has three.
        const QString title = request.title.trimmed();
        // The order of the arg() calls matters, as each fills the lowest markers left: the code
        // and title take %1 and %2 together, then the line number takes %3. %n is filled earlier,
        // by tr() itself, from the count passed to it.
        tools::printLine(stdout,
                         (result.words == 1 ? Text::tr("1 word written: topic %1 «%2», line %3 of the topic list")
                                            : Text::tr("%n words written: topic %1 «%2», line %3 of the topic list",
                                                       nullptr, result.words))
                             .arg(result.code, title)
                             .arg(result.topicLine));
        return 0;
    }

    // Findings go to standard output, since they are the result asked for; standard error carries
    // only what kept the program from its work.
    const checker::Report report = checker::checkFolder(folder, *dictionary, *stress, checker::shippedContent());
    for (const checker::Problem &problem : report.problems)
        tools::printLine(stdout, checker::problemLine(problem));
    tools::printLine(stdout, checker::summaryLine(report));
    return report.ok() ? 0 : 1;
}
