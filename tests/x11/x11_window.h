// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the X server holds for a window of the tests: its title, as the window manager reads it.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

namespace vocanto::testing {

// The window's _NET_WM_NAME (UTF-8), or "<none>" when it has none.
std::string X11WindowName(const QWidget& window);

// Whether the window manager stacks `upper`'s frame above `lower`'s (false when either is not
// on the screen).
bool X11StackedAbove(const QWidget& upper, const QWidget& lower);

// Where the window manager's frame around the window stands on the screen, in the screen's
// pixels (an empty rectangle when the window is not on the screen).
QRect X11FrameRect(const QWidget& window);

}  // namespace vocanto::testing
