// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows every window of the program in turn, for pictures of it without a desktop and for the
// checks that every window fits its screen and names its controls to a screen reader.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vocanto {

class Global;

struct WindowTour {
  // The card fonts of the sample user, in points (the chooser offers 8 to 12); 0 keeps them.
  int cardFontPoints = 0;
  // Called for each window while it shows, with the name of its picture; false ends the tour
  // as failed.
  std::function<bool(QWidget& window, const QString& name)> visit;
};

// Makes a sample data directory, starts the program on it and shows the main window, the help
// window and every dialog (with its character bar) as the program opens them. False when the
// program did not start or a visit failed.
bool VisitEveryWindow(Global& global, const WindowTour& tour);

// Writes DIR/NAME.png for each window (on a real screen also DIR/screen_NAME.png, the screen
// with the window on it). False when a picture could not be written.
bool RenderScreenshots(Global& global, const QString& dir, int cardFontPoints = 0);

}  // namespace vocanto
