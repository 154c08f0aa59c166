// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes read as a file: a sequence of lines, text fields and 16- and
// 32-bit fields until the end, the order of the reads taken from the input.
#include "common.h"

#include "storage/filestatus.h"
#include "storage/textfile.h"

#include <limits>

using namespace storage;

namespace
{
bool holdsLineEnd(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A 16-bit read and a 32-bit read of the same field must agree where both fit.
void readNumber(SequentialReader &reader)
{
    SequentialReader wide = reader;
    const Field<qint16> narrow = reader.ReadField<qint16>();
    const Field<qint32> full = wide.ReadField<qint32>();
    FUZZ_CHECK(reader.AtEndOfFile() == wide.AtEndOfFile());
    FUZZ_CHECK(reader.lineNumber() == wide.lineNumber());
    switch (narrow.status) {
    case FileStatus::Ok:
        FUZZ_CHECK(full.ok() && full.value == narrow.value);
        break;
    case FileStatus::OutOfRange:
        FUZZ_CHECK(narrow.value == 0);
        FUZZ_CHECK(full.status == FileStatus::OutOfRange || full.value < std::numeric_limits<qint16>::min()
                   || full.value > std::numeric_limits<qint16>::max());
        break;
    case FileStatus::PastEnd:
        // Only blanks and line ends were left, and they are gone now.
        FUZZ_CHECK(full.status == FileStatus::PastEnd && reader.AtEndOfFile());
        break;
    default:
        FUZZ_CHECK(false);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte: how many of the following bytes are the reads to make, in turn.
    const size_t opCount = std::min<size_t>(data[0] % 8 + 1, size - 1);
    const uint8_t *ops = data + 1;
    const QByteArray bytes = bytesOf(data + 1 + opCount, size - 1 - opCount);

    SequentialReader reader(bytes);
    // Every byte is one character in this code page; a read that does not hit
    // the end consumes at least one, so the loop ends within that many reads.
    const qsizetype length = decode(bytes).size();
    FUZZ_CHECK(length == bytes.size());
    FUZZ_CHECK(reader.AtEndOfFile() == bytes.isEmpty());

    qsizetype reads = 0;
    int line = reader.lineNumber();
    FUZZ_CHECK(line == 1);
    while (!reader.AtEndOfFile()) {
        FUZZ_CHECK(++reads <= length);
        const bool blankLeft = reader.onlyBlankLeft();
        const uint8_t op = opCount == 0 ? 0 : ops[(reads - 1) % opCount] % 4;
        switch (op) {
        case 0: {
            const Field<QString> text = reader.ReadLine();
            FUZZ_CHECK(text.ok());
            FUZZ_CHECK(!holdsLineEnd(text.value));
            break;
        }
        case 1: {
            const Field<QString> text = reader.ReadField<QString>();
            FUZZ_CHECK(text.ok());
            break;
        }
        case 2:
            readNumber(reader);
            break;
        case 3: {
            const Field<qint32> number = reader.ReadField<qint32>();
            FUZZ_CHECK(number.status != FileStatus::PastEnd || blankLeft);
            break;
        }
        }
        const int next = reader.lineNumber();
        FUZZ_CHECK(next >= line);
        line = next;
    }
    // At the end every read says so, and none moves.
    FUZZ_CHECK(reader.onlyBlankLeft());
    FUZZ_CHECK(reader.ReadLine().status == FileStatus::PastEnd);
    FUZZ_CHECK(reader.ReadField<QString>().status == FileStatus::PastEnd);
    FUZZ_CHECK(reader.ReadField<qint16>().status == FileStatus::PastEnd);
    FUZZ_CHECK(reader.ReadField<qint32>().status == FileStatus::PastEnd);
    FUZZ_CHECK(reader.lineNumber() == line);
    return 0;
}
