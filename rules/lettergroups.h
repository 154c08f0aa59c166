// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// What the three choice buttons offer for one letter group: their captions,
// whether the third can be pressed, and the text each press records.
struct LetterGroupRow
{
    std::array<const char16_t *, 3> captions;
    bool thirdEnabled;
    std::array<const char16_t *, 3> records; // null: the press records nothing
};

// Groups 1 to 11, one row each.
inline constexpr std::array<LetterGroupRow, 11> LetterGroups{{
    {{u"А", u"О", u"нету"}, false, {u"а", u"о", nullptr}},
    {{u"Е", u"И", u"Я"}, true, {u"е", u"и", u"я"}},
    {{u"О", u"Е", u"нету"}, false, {u"о", u"е", nullptr}},
    {{u"У", u"Ю", u"И"}, true, {u"у", u"ю", u"и"}},
    {{u"И", u"Ы", u"нету"}, false, {u"и", u"ы", nullptr}},
    {{u"Е", u"Э", u"нету"}, false, {u"е", u"э", nullptr}},
    {{u"Ь", u"Ъ", u"отсутствует"}, true, {u"ь", u"ъ", u"отсутствует"}},
    {{u"З", u"С", u"нету"}, false, {u"з", u"с", nullptr}},
    {{u"СС", u"С", u"нету"}, false, {u"сс", u"с", nullptr}},
    {{u"Е", u"А", u"О"}, true, {u"е", u"а", u"о"}},
    {{u"СС", u"С", u"нету"}, false, {u"сс", u"с", nullptr}},
}};

// The row of a group, or nothing for a number outside 1 to 11.
inline const LetterGroupRow *letterGroupRow(qint16 group)
{
    return group >= 1 && group <= qint16(LetterGroups.size()) ? &LetterGroups[group - 1] : nullptr;
}

// What button 1 to 3 records for a group, or nothing.
inline std::optional<QString> recordedLetter(qint16 group, qint16 button)
{
    const LetterGroupRow *row = letterGroupRow(group);
    if (!row || button < 1 || button > 3 || !row->records[button - 1])
        return std::nullopt;
    return QString::fromUtf16(row->records[button - 1]);
}
