// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A learning run: the walk through the selected cards, and the learning delay after which the
// hidden text of a card is revealed (set in whole seconds, kept in milliseconds).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/translation.h"
#include "state/global.h"
#include "training/scheduling.h"

namespace vocanto {

inline constexpr std::string_view kOutOfTimers = N_("Out of Timers");

// The range of the learning-delay dialog, in seconds.
inline constexpr std::int32_t kMinLearningDelaySeconds = 1;
inline constexpr std::int32_t kMaxLearningDelaySeconds = 60;

// From the card list cursor on, the next card that a learning run with this selection offers
// in the current direction; the cursor moves past it. Null when the list has ended. A learning
// run changes no card.
inline TCards* NextLearnCard(Global& g, int selection) {
  while (!g.cards.AtEnd() && !IsLearnCard(g, g.cards.At(g.cards.CursorPosition()), selection))
    g.cards.SkipCard();
  return g.cards.NextCard();
}

// The learning delay in whole seconds, rounded down, as the delay dialog shows it. A stored
// delay outside the dialog's range (only a damaged card file holds one) shows as the nearest
// end of the range.
inline std::int32_t LearningDelaySeconds(std::int32_t delayMilliseconds) {
  // Kept safe: a damaged delay shows inside the dialog's range.
  return std::clamp(delayMilliseconds / 1000, kMinLearningDelaySeconds, kMaxLearningDelaySeconds);
}

// What "OK" in the delay dialog does: the delay becomes the seconds (kept in the dialog's
// range) times 1000, and the card file is marked changed even when the value is the same.
inline void SetLearningDelay(Global& g, std::int32_t seconds) {
  g.header.learningDelay =
      std::clamp(seconds, kMinLearningDelaySeconds, kMaxLearningDelaySeconds) * 1000;
  g.cardFileChanged = true;
}

// The period of the timer that reveals the hidden text. A negative delay (only a damaged card
// file holds one) is a period no timer takes: none, and the dialog says kOutOfTimers.
inline std::optional<std::int32_t> RevealTimerPeriod(std::int32_t delayMilliseconds) {
  // Kept safe: no timer is started with a period the system refuses.
  if (delayMilliseconds < 0) return std::nullopt;
  return delayMilliseconds;
}

}  // namespace vocanto
