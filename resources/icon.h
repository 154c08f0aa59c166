// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace artwork
{

// The program's icon at any size from 16 pixels up; a null image below. It is
// drawn in memory at start rather than decoded from a file, which would first
// make Qt look through its image format plugins.
QImage icon(int size);
// The same drawing as a scalable SVG.
QByteArray iconSvg();

// The sizes installed for the desktop's menus and software centres.
inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

} // namespace artwork
