// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks of a window as it shows: that it fits on its screen and nothing in it is cut off, and
// that a screen reader finds a name and a role on every control.
#pragma once

#include <QStringList>

class QWidget;

namespace vocanto {

// The window's frame inside the screen's free area; each control inside its parent; each text
// in the room its control gives it (measured with the control's font). One line per fault.
QStringList LayoutProblems(const QWidget& window);

// Every control of the window's accessibility tree (as Qt gives it to the screen readers) with
// a role and a name. One line per fault.
QStringList AccessibilityProblems(const QWidget& window);

}  // namespace vocanto
