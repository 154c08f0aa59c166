// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// What the program does before its first window. With --folder it makes and
// enters the learner's folder (else it works in the current one); with
// --content it first brings the shipped topics there up to date, saying on
// standard error what it kept. --update-only ends after that, printing the
// folder. Returns the status to end with, or nothing to go on to the window.
std::optional<int> prepareStart(const QStringList &arguments);

// True when the arguments ask for no window, so the program needs no display.
bool asksForNoWindow(int argc, char *argv[]);
