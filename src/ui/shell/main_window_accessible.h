// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the main window's picture area: the five picture buttons by
// their captions (each can be pressed), and the line of today's work.
#pragma once

namespace vocanto {

// Lets the accessibility framework describe the client window by its parts; called once,
// before the first client window is made.
void InstallClientWindowAccessibility();

}  // namespace vocanto
