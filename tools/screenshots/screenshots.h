// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders every window of the program to PNG files, for looking at it without a desktop.
#pragma once

#include <QString>

namespace vocanto {

class Global;

// Makes a sample data directory, starts the program on it and writes DIR/NAME.png for the
// main window and each dialog. False when a picture could not be written.
bool RenderScreenshots(Global& global, const QString& dir);

}  // namespace vocanto
