// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/notice.h"

#include <QString>

#include <cstdio>

// No one is there to click a message box away, so a message would stop the
// run for ever. Each goes to stderr instead, and the run fails: it measured a
// road that ends in a refusal.
namespace benchmessages
{

inline int &shown()
{
    static int count = 0;
    return count;
}

inline void report()
{
    notice::setReceiver([](QWidget *, const QString &text) {
        ++shown();
        std::fprintf(stderr, "message shown: %s\n", qPrintable(text));
    });
}

// The exit status of a run.
inline int status()
{
    return shown() == 0 ? 0 : 1;
}

} // namespace benchmessages
