// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The trainer's windows are designed in twips, 15 to a pixel at 96 dpi, and
// drawn in one face; the tools measure texts in the same face.
namespace design
{

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

// The face every control is drawn in; an embedded look-alike stands in where the
// system lacks it, and the system's plain face where the build has none.
inline constexpr char FaceName[] = "Comic Sans MS";

// Registers the embedded faces once; call before the first window is built.
void loadFonts();
// Asked for by the standing-in face's own name once the fonts are loaded: by a
// name the system lacks, Qt would work out fallback lists for every font and
// script before the first text is laid out.
QFont font(qreal points, bool bold = false);
// Whether the controls draw in the design face or its embedded look-alike,
// rather than the system's plain face; needs a QGuiApplication.
bool hasDesignFace();
// The family of the embedded stand-in face, which has every Cyrillic letter;
// empty where the build embeds none. Needs a QGuiApplication.
QString embeddedFaceFamily();

} // namespace design
