// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/icon.h"

#include <QList>

#include <iterator>
#include <vector>

namespace
{

// The icon is pixel art: one letter per pixel, one palette of at most 16 entries
// shared by both sizes, the first of them transparent.
struct Ink
{
    char letter;
    QRgb colour;
};

const Ink Palette[] = {
    {'.', qRgba(0, 0, 0, 0)},   // background
    {'k', qRgb(0, 0, 0)},       // outlines
    {'r', qRgb(220, 30, 30)},   // cover
    {'R', qRgb(128, 0, 0)},     // cover edge
    {'w', qRgb(255, 255, 255)}, // paper
    {'l', qRgb(120, 160, 230)}, // ruling
    {'e', qRgb(192, 192, 192)}, // paper bending into the spine
    {'n', qRgb(0, 0, 128)},     // ink and the pen's cap
    {'m', qRgb(128, 128, 128)}, // nib
    {'y', qRgb(255, 220, 0)},   // pen
    {'o', qRgb(200, 120, 0)},   // pen in shade
    {'s', qRgb(255, 200, 160)}, // hand
    {'S', qRgb(210, 140, 100)}, // hand in shade
    {'u', qRgb(60, 90, 220)},   // sleeve
    {'U', qRgb(30, 40, 140)},   // sleeve in shade
};

// clang-format off
const std::vector<const char *> Icon32 = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...............................k",
    "..............................kn",
    ".............................kyo",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkyok",
    "krrrrrrrrrrrrrrrrrrrrrrrrrrkyok.",
    "krkkkkkkkkkkkkkkkkkkkkkkkkkyok..",
    "krkwwwwwwwwwwekkewwwwwwwwkyokk..",
    "krkwnnwnnwnnwekkewnnwnnwkyokrk..",
    "krkllllllllllekkellllllkyokkrk..",
    "krkwwwwwwwwwwekkewwwwwkykkkkrk..",
    "krkwnnnwnwnwwekkewnnnkykssSkkk..",
    "krkllllllllllekkelllkykSSsssSk..",
    "krkwwwwwwwwwwekkewwkyksssssssSk.",
    "krkwnnnwnnnwwekkennmwksssssssSk.",
    "krkllllllllllekkelllllkSSssssSk.",
    "krkwwwwwwwwwwekkewwwwksssssssSk.",
    "krkwnnwnnwnnwekkewwwwwksSSsssSk.",
    "krkllllllllllekkellllllkSssssSk.",
    "krkwwwwwwwwwwekkewwwwwwkkksssSk.",
    "krkwnnnwnnnwwekkewwwwwwwwwksssSk",
    "krkllllllllllekkelllllllllksssSk",
    "krkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "krrrrrrrrrrrrrkkrrrrrrrrrrkUuuuu",
    "kRRRRRRRRRRRRRRRRRRRRRRRRRkUuuuu",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkUuuuu",
    "..........................kUuuuu",
    "..........................kUuuu.",
};
// clang-format on

// clang-format off
const std::vector<const char *> Icon16 = {
    "................",
    "................",
    "..............ky",
    ".............kyo",
    "kkkkkkkkkkkkkyok",
    "krwwwwwkwwwkyork",
    "krnnwnnknwkyowrk",
    "krlllllklkyollrk",
    "krnwnnnkwmksssk.",
    "krlllllklkssSssk",
    "krnnwnwkwksssSsk",
    "krlllllkllkssSsk",
    "krwwwwwkwwwkssSk",
    "krrrrrrkrrrrkuuk",
    "kRRRRRRRRRRRkUuk",
    ".kkkkkkkkkkkkUu.",
};
// clang-format on

QImage pixelArt(const std::vector<const char *> &rows)
{
    const int size = int(rows.size());
    QImage image(size, size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Ink &ink : Palette)
        table.append(ink.colour);
    image.setColorTable(table);
    for (int y = 0; y < size; ++y) {
        if (int(qstrlen(rows[y])) != size)
            qFatal("icon row %d is not %d pixels wide", y, size);
        for (int x = 0; x < size; ++x) {
            int index = -1;
            for (int i = 0; i < int(std::size(Palette)); ++i)
                if (Palette[i].letter == rows[y][x])
                    index = i;
            if (index < 0)
                qFatal("icon row %d has an unknown colour '%c'", y, rows[y][x]);
            image.setPixel(x, y, uint(index));
        }
    }
    return image;
}

} // namespace

namespace artwork
{

QImage icon(int size)
{
    if (size == 16)
        return pixelArt(Icon16);
    if (size == 32)
        return pixelArt(Icon32);
    return {};
}

} // namespace artwork
