// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The timer after which the learn and the oral training dialogs reveal the hidden text of the
// card on display. Its period is the rule of training/learning.h.
#pragma once

#include <cstdint>

class QTimer;

namespace vocanto {

class Messages;

// Starts `timer` for the learning delay. A delay that gives no period leaves the text hidden,
// and the learner is told "Out of Timers".
void StartRevealTimer(QTimer& timer, std::int32_t learningDelay, Messages& messages);

}  // namespace vocanto
