// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows follow the desktop's palette: under a dark one the picture background, the texts
// on it and the charts turn dark as the desktop's own windows do.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>

namespace vocanto {

// A palette is dark when its window colour is darker than its text.
bool IsDarkPalette(const QPalette& palette);
// The background tile for a palette: the picture itself under a light palette; under a dark
// one the same pattern over the palette's window colour.
QPixmap WindowTexture(const QPixmap& picture, const QPalette& palette);
// A colour for text over the texture, readable under either palette.
QColor TextOnTexture(const QPalette& palette);
// The dark palette the program's tests and screenshots use for a dark desktop.
QPalette DarkDesktopPalette();

}  // namespace vocanto
