// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the teacher's command-line tools share: the language of their messages
// and how a line of text reaches the terminal.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdio>

class QCoreApplication;

namespace tools
{

// The locale whose language messages are shown in, named as POSIX chooses it:
// the first set of LC_ALL, LC_MESSAGES and LANG, and GNU's LANGUAGE before them
// unless that is C. Read from the variables themselves, since a locale counts
// even where it is not generated (and the C library then falls back to C).
QString messageLocaleName(const QString &language, const QString &all, const QString &messages, const QString &lang);
QLocale messageLocale();

// Where the translations are looked for: beside the installed program's
// prefix, then in the build tree it was built in.
QStringList translationFolders();

// Installs the translation NAME_LANGUAGE.qm of the locale (a window whose
// texts are all Russian passes Russian), from the first folder that has one;
// false when none has (English stays).
bool installTranslation(QCoreApplication &application, const QString &name, const QLocale &locale = messageLocale());

// Writes the line in UTF-8 with its line end, in one piece. A control
// character would act on the terminal (a name or a word list may hold any),
// so it shows as U+FFFD. False when not all of it could be written.
bool printLine(FILE *stream, const QString &line);

// Writes the bytes as they are (a table, a CSV file) to the stream's
// descriptor, after what stdio still holds of it. A pipe with no reader or a
// file past its size limit refuses them without ending the program: false then.
bool writeBytes(FILE *stream, const QByteArray &bytes);

} // namespace tools
