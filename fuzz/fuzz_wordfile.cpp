// SPDX-License-Identifier: GPL-3.0-or-later
// The word file loader on arbitrary bytes, as the test window loads a topic.
#include "common.h"

#include "quiz/quiztexts.h"
#include "rules/lettergroups.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/wordfile.h"

using namespace storage;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QStringLiteral("0001.dat");
    writeFile(name, bytesOf(data, size));
    const WordFile file = readWordFile(name);
    // The test window starts on a file exactly when it has no refusal for it.
    FUZZ_CHECK(quiz::wordFileRefusal(name, file).isEmpty() == (file.status == FileStatus::Ok));
    switch (file.status) {
    case FileStatus::Ok:
        FUZZ_CHECK(file.records.size() <= MaxCount);
        for (const WordRecord &record : file.records) {
            // What the test window turns into numbers when it shows the word,
            // and the letter group row it looks up then and at each answer.
            const std::optional<qint16> group = wordNumber(record.group);
            const std::optional<qint16> button = wordNumber(record.button);
            FUZZ_CHECK(group.has_value() && button.has_value());
            if (const LetterGroupRow *row = letterGroupRow(*group)) {
                for (const char16_t *caption : row->captions)
                    FUZZ_CHECK(caption != nullptr);
            }
            for (qint16 pressed = 1; pressed <= 3; ++pressed)
                FUZZ_CHECK(!recordedLetter(*group, pressed) || letterGroupRow(*group));
            FUZZ_CHECK(!recordedLetter(*group, *button) || (*button >= 1 && *button <= 3));
        }
        break;
    case FileStatus::PastEnd:
    case FileStatus::Unreadable:
    case FileStatus::OutOfRange:
        // A refused file gives no words at all, and says where it went wrong.
        FUZZ_CHECK(file.records.isEmpty());
        FUZZ_CHECK(file.line >= 1 && file.line <= size + 1);
        break;
    default:
        FUZZ_CHECK(false);
    }
    return 0;
}
