// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's accepted words on arbitrary bytes: read as the checker reads
// them, an entry added and one taken back as the teacher's window does.
#include "common.h"

#include "storage/allowlist.h"
#include "storage/safefile.h"

using namespace storage;

namespace
{
bool sameEntries(const QList<AllowEntry> &a, const QList<AllowEntry> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const AllowEntry &x, const AllowEntry &y) {
        return x.entry == y.entry && x.reason == y.reason;
    });
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf16(AllowListFileName);
    const QByteArray bytes = bytesOf(data, size);
    writeFile(name, bytes);
    const AllowListFile list = readAllowList(name);
    FUZZ_CHECK(list.status == TextRead::Read || list.status == TextRead::NotUtf8);
    int line = 0;
    for (const AllowEntry &entry : list.entries) {
        // In the order of the file, each a line of its own that is neither blank nor a comment.
        FUZZ_CHECK(entry.line > line && entry.line <= qsizetype(size) + 1);
        line = entry.line;
        FUZZ_CHECK(!entry.entry.startsWith(u'#') && entry.entry == entry.entry.trimmed());
        FUZZ_CHECK(entry.reason == entry.reason.trimmed());
        FUZZ_CHECK(!entry.entry.contains(u'\n') && !entry.entry.contains(u'\r'));
    }
    if (list.status != TextRead::Read)
        return 0;

    // Taking an entry back leaves every other one as it was; but a byte-order
    // mark further on (which no editor writes there) becomes the one the
    // reader skips once the lines before it go.
    if (!list.entries.isEmpty() && bytes.indexOf(Utf8ByteOrderMark, 1) < 0) {
        const QString gone = list.entries.first().entry;
        FUZZ_CHECK(takeBackAllowEntry(QStringLiteral("."), gone) == AllowListChange::Done);
        QList<AllowEntry> left = list.entries;
        left.removeIf([&](const AllowEntry &entry) { return entry.entry == gone; });
        const AllowListFile after = readAllowList(name);
        FUZZ_CHECK(after.status == TextRead::Read && sameEntries(after.entries, left));
    }

    // An added entry comes last, after all that were there.
    writeFile(name, bytes);
    FUZZ_CHECK(addAllowEntry(QStringLiteral("."), QStringLiteral("смайлик"), QStringLiteral("учитель"))
               == AllowListChange::Done);
    const AllowListFile added = readAllowList(name);
    QList<AllowEntry> expected = list.entries;
    expected.append({QStringLiteral("смайлик"), QStringLiteral("учитель"), 0});
    FUZZ_CHECK(added.status == TextRead::Read && sameEntries(added.entries, expected));
    return 0;
}
