// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace artwork
{

// The program's icon at 16 or 32 pixels; a null image at any other size. It is
// drawn in memory at start rather than decoded from a file, which would first
// make Qt look through its image format plugins.
QImage icon(int size);

} // namespace artwork
