// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/training/reveal_timer.h"

#include <QTimer>
#include <optional>

#include "platform/messages.h"
#include "training/learning.h"

namespace vocanto {

void StartRevealTimer(QTimer& timer, std::int32_t learningDelay, Messages& messages) {
  if (const std::optional<std::int32_t> period = RevealTimerPeriod(learningDelay))
    timer.start(*period);
  if (!timer.isActive()) {
    // The card stays on display, but its hidden text is not revealed.
    messages.Show(kOutOfTimers, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
}

}  // namespace vocanto
