// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's setting: whatever the bytes, a setting taken as good names
// only folders from the root with no control character in them, and written
// back line by line it reads the same.
#include "common.h"

#include "storage/classfolder.h"
#include "tools/settingsrefusal.h"

using namespace storage;

namespace
{
bool plainFolder(const QString &folder)
{
    if (!folder.startsWith(u'/'))
        return false;
    for (const QChar c : folder) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ClassSettings read = parseClassSettings(bytesOf(data, size));
    if (read.problem != SettingsProblem::None) {
        FUZZ_CHECK(read.line >= 1);
        FUZZ_CHECK(!tools::classSettingsRefusal(read, QStringLiteral("/etc/bukvoplet.conf")).isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.folder.isEmpty() || plainFolder(read.folder));
    QByteArray again = "FOLDER = " + read.folder.toUtf8() + "\n";
    if (read.folder.isEmpty())
        again.clear();
    for (const ClassLine &line : read.classes) {
        FUZZ_CHECK(!line.group.isEmpty() && !line.group.contains(u' ') && !line.group.contains(u'\t'));
        FUZZ_CHECK(plainFolder(line.folder));
        again += "class " + line.group.toUtf8() + ' ' + line.folder.toUtf8() + "\r\n";
    }
    const ClassSettings reread = parseClassSettings(again);
    FUZZ_CHECK(reread.problem == SettingsProblem::None);
    FUZZ_CHECK(reread.folder == read.folder);
    FUZZ_CHECK(reread.classes == read.classes);
    return 0;
}
