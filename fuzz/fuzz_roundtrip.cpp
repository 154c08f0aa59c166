// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever score records the program writes read back as the same numbers:
// whole score files through writeScoreFile, and records of one to three
// integers of either width through the record writer and reader.
#include "common.h"

#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"

#include <cstring>

using namespace storage;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enterScratchDirectory();
    return 0;
}

namespace
{
template <typename T> T take(const uint8_t *&data, size_t &size)
{
    T value{};
    const size_t n = std::min(sizeof(T), size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t *const start = data;
    const size_t total = size;

    QList<ScoreRecord> records;
    while (size > 0) {
        const qint16 score = take<qint16>(data, size);
        const qint32 time = take<qint32>(data, size);
        records.append({score, time});
    }
    const QString name = QStringLiteral("Маша.dat");
    FUZZ_CHECK(writeScoreFile(name, records) == FileStatus::Ok);
    const ScoreFile file = readScoreFile(name, int(records.size()));
    FUZZ_CHECK(file.records == records);
    FUZZ_CHECK(!file.missing && file.shortBy == 0 && file.unreadable() == 0);
    // A longer topic list finds the records it lacks as 0 0.
    FUZZ_CHECK(readScoreFile(name, int(records.size()) + 1).shortBy == 1);

    // The same bytes as records of mixed shape: a leading byte gives the
    // number of items (1 to 3) and the width of each.
    data = start;
    size = total;
    struct Item
    {
        bool wide;
        qint32 value;
    };
    QList<QList<Item>> shaped;
    RecordWriter writer;
    while (size > 0) {
        const uint8_t shape = take<uint8_t>(data, size);
        QList<Item> items;
        for (int i = 0; i < shape % 3 + 1; ++i) {
            const bool wide = shape >> (2 + i) & 1;
            items.append({wide, wide ? take<qint32>(data, size) : take<qint16>(data, size)});
        }
        switch (items.size()) {
        case 1:
            FUZZ_CHECK(writer.PrintRecord({qint64(items[0].value)}));
            break;
        case 2:
            FUZZ_CHECK(writer.PrintRecord({qint64(items[0].value), qint64(items[1].value)}));
            break;
        default:
            FUZZ_CHECK(writer.PrintRecord({qint64(items[0].value), qint64(items[1].value), qint64(items[2].value)}));
        }
        shaped.append(items);
    }
    SequentialReader reader(writer.bytes());
    for (const QList<Item> &items : shaped) {
        for (const Item &item : items) {
            if (item.wide) {
                const Field<qint32> field = reader.ReadField<qint32>();
                FUZZ_CHECK(field.ok() && field.value == item.value);
            } else {
                const Field<qint16> field = reader.ReadField<qint16>();
                FUZZ_CHECK(field.ok() && field.value == item.value);
            }
        }
    }
    FUZZ_CHECK(reader.AtEndOfFile());
    return 0;
}
