// SPDX-License-Identifier: GPL-3.0-or-later
// The score file reader on arbitrary bytes, for as many records as the topic
// list asks; what it gives, and what it could not read, must survive the save
// that "ОК" makes.
#include "common.h"

#include "storage/filestatus.h"
#include "storage/scorefile.h"

using namespace storage;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // First two bytes: the number of topic lines.
    const int count = (data[0] | data[1] << 8) % 128;
    const QString name = QStringLiteral("Маша.dat");
    writeFile(name, bytesOf(data + 2, size - 2));

    const ScoreFile file = readScoreFile(name, count);
    FUZZ_CHECK(file.status == FileStatus::Ok);
    FUZZ_CHECK(!file.missing);
    FUZZ_CHECK(file.records.size() == count);
    FUZZ_CHECK(file.shortBy >= 0 && file.shortBy + file.unreadable() <= count);
    // Records past the end of the file are the last ones, each 0 0.
    for (int k = count - file.shortBy; k < count; ++k)
        FUZZ_CHECK(file.records[k] == ScoreRecord{});

    // Saved with the records it could not read kept in their own text, it
    // reads back the same, those records included.
    FUZZ_CHECK(writeScoreFile(name, file.records, file.unreadableText) == FileStatus::Ok);
    const ScoreFile kept = readScoreFile(name, count);
    FUZZ_CHECK(kept.records == file.records);
    FUZZ_CHECK(kept.unreadableText == file.unreadableText);
    FUZZ_CHECK(kept.shortBy == 0);

    FUZZ_CHECK(writeScoreFile(name, file.records) == FileStatus::Ok);
    const ScoreFile again = readScoreFile(name, count);
    FUZZ_CHECK(again.records == file.records);
    FUZZ_CHECK(again.shortBy == 0 && again.unreadable() == 0);
    return 0;
}
