// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How every program of the package starts: Qt's messages as a user should see them.

// While it lives, a fatal message from Qt ends the program with exit status 1
// and the message on standard error, in place of abort() and its core dump.
// Meant for the window system's start: without a display Qt gives up inside
// QApplication, which is no crash of the program.
class PlainEndOnFatal
{
public:
    PlainEndOnFatal();
    ~PlainEndOnFatal();
    PlainEndOnFatal(const PlainEndOnFatal &) = delete;
    PlainEndOnFatal &operator=(const PlainEndOnFatal &) = delete;
};

// Drops the one notice Qt gives on every start where XDG_RUNTIME_DIR is unset
// (a root shell, a build machine), which no user asked for: Qt makes a folder
// of its own then, as it should. Every other message goes on as before. Call
// it first in main.
void quietenRuntimeDirNotice();
