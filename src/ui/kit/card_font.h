// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 60-byte font record of a card file as the QFont that shows it, on this screen.
#pragma once

#include <QFont>

#include "store/font_record.h"

namespace vocanto {

// The font a 60-byte font record describes on this screen; a face the system lacks falls back
// to a sans-serif, a size out of reason to the nearest sensible one.
QFont CardFont(const FontRecord& record);
// The screen's resolution, which turns point sizes into the record's pixel heights.
int ScreenDotsPerInch();

}  // namespace vocanto
