// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's fix of one word made by another process, which the fault shim
// can hold in the middle of it:
//
//   wordchange FOLDER WORDFILE SHOWN WORD
//
// replaces the first record of WORDFILE in FOLDER by WORD, the records shown
// read from the file SHOWN (a copy, so that reading them meets no fault).
// Exit status: the storage::TopicChange of the change.
#include "storage/topicfiles.h"
#include "storage/wordfile.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5)
        return 100;
    const storage::WordFile shown = storage::readWordFile(arguments[3]);
    return int(storage::changeWordRecord(arguments[1], arguments[2], shown.records, 0, arguments[4]));
}
