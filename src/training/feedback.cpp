// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/feedback.h"

#include "platform/clock.h"

namespace vocanto {

std::string_view PraisePhrase(const Clock& clock) {
  static constexpr std::string_view kPhrases[] = {
      "Great, that was correct!",
      "Your answer was super!",
      "Tremendous!",
      "That was great!",
      "Best wishes!",
      "100% correct!",
      "Keep it up!",
      "Success!",
      "Congratulations!",
      "Correct answer!",
      "That was super!",
      "Great!",
      "Very good!",
      "Super!",
  };
  const int seconds = clock.SecondsOfMinute();
  return kPhrases[static_cast<unsigned>(seconds < 0 ? 0 : seconds) % 14];
}

}  // namespace vocanto
