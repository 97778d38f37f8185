// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/feedback.h"

#include "platform/clock.h"
#include "platform/translation.h"

namespace vocanto {

// Picks the praise from the clock alone, so two right answers within the same second get the same
// phrase.
std::string_view PraisePhrase(const Clock& clock) {
  static constexpr std::string_view kPhrases[] = {
      N_("Great, that was correct!"),
      N_("Your answer was super!"),
      N_("Tremendous!"),
      N_("That was great!"),
      N_("Best wishes!"),
      // xgettext:no-c-format
      N_("100% correct!"),
      N_("Keep it up!"),
      N_("Success!"),
      N_("Congratulations!"),
      N_("Correct answer!"),
      N_("That was super!"),
      N_("Great!"),
      N_("Very good!"),
      N_("Super!"),
  };
  const int seconds = clock.SecondsOfMinute();
  // The divisor must match the number of phrases above. Second 37 gives 37 % 14 = 9, "Correct
  // answer!"; a negative second counts as 0.
  return kPhrases[static_cast<unsigned>(seconds < 0 ? 0 : seconds) % 14];
}

}  // namespace vocanto
