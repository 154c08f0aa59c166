// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/programstart.h"

#include "tools/toolmessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace
{

// Kept for two uses: messages that are not fatal are passed on to it, and the destructor puts it
// back. There is one such variable for the process, so lifetimes of PlainEndOnFatal must not
// overlap.
QtMessageHandler previousHandler = nullptr;

void endPlainlyOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    tools::printLine(stderr, u"bukvoplet: "_qs + message);
    // Ends at once, without static destructors or exit handlers. The message is already out, as
    // printLine() writes to the descriptor and leaves nothing in a stdio buffer.
    std::_Exit(1);
}

} // namespace

PlainEndOnFatal::PlainEndOnFatal()
{
    previousHandler = qInstallMessageHandler(endPlainlyOnFatal);
}

PlainEndOnFatal::~PlainEndOnFatal()
{
    qInstallMessageHandler(previousHandler);
}

namespace
{
QtMessageHandler nextHandler = nullptr;

void dropRuntimeDirNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    nextHandler(type, context, message);
}
} // namespace

void quietenRuntimeDirNotice()
{
    nextHandler = qInstallMessageHandler(dropRuntimeDirNotice);
}
