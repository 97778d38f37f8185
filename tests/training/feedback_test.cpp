// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/feedback.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace vocanto {
namespace {

// Checks that PraisePhrase takes its wording from the clock's seconds. The cases fit a cycle of 14
// phrases: 0, 14, 28, 42 and 56 all give entry 0, 59 gives entry 3 (59 - 56), and 13 is the last
// entry.
TEST(PraisePhrase, FollowsTheSecondsOfTheMinute) {
  const struct {
    int seconds;
    const char* phrase;
  } cases[] = {{0, "Great, that was correct!"},
               {14, "Great, that was correct!"},
               {28, "Great, that was correct!"},
               {42, "Great, that was correct!"},
               {56, "Great, that was correct!"},
               {59, "That was great!"},
               {13, "Super!"},
               {5, "100% correct!"}};
  for (const auto& c : cases) {
    const FixedClock clock(Date{2026, 12, 22}, c.seconds);
    EXPECT_EQ(PraisePhrase(clock), c.phrase) << c.seconds;
  }
}

}  // namespace
}  // namespace vocanto
