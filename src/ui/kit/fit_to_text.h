// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fixed-geometry dialogs laid out in dialog units: controls whose text needs more room in the
// user's font than their place gives them.
#pragma once

#include <vector>

class QWidget;

namespace vocanto {

// Widens `controls` to their texts' width when they are narrower, and the widgets `around`
// (the frame round them, the buttons of the same column, the dialog itself) by as much, so
// that no caption is cut off.
void WidenToFitTexts(const std::vector<QWidget*>& controls, const std::vector<QWidget*>& around);

// In a dialog of fixed geometry: widens the `labels` of one column to their texts (translated
// texts are often longer), moves every control right of them by as much and widens the dialog.
void WidenLabelColumn(QWidget* dialog, const std::vector<QWidget*>& labels);

}  // namespace vocanto
