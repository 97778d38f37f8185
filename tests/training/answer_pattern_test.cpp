// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/answer_pattern.h"

#include <gtest/gtest.h>

#include "store/cards.h"

namespace vocanto {
namespace {

// Checks that the pattern keeps just the separators of the asked text, each between two blanks:
// "he/she" gives " / ". AnswerPattern also leaves its result in the card, where GetAnswerPattern
// finds it.
TEST(AnswerPattern, KeepsOnlyTheSeparators) {
  const struct {
    const char* asked;
    const char* pattern;
  } cases[] = {
      {"house", ""},
      {"he/she", " / "},
      {"(to) go, went", " (  )  , "},
      {"a(b)c,d/e", " (  )  ,  / "},
      {"", ""},
  };
  for (const auto& c : cases) {
    TCards card(1);
    card.SetForeignText(c.asked);
    EXPECT_EQ(AnswerPattern(card, Direction::foreign), c.pattern) << c.asked;
    EXPECT_EQ(card.GetAnswerPattern(), c.pattern);
  }
}

TEST(AnswerPattern, BuildingItKeepsTheTextsInPlace) {
  TCards card(1);
  card.SetTexts("car / auto", "Auto", "");
  // A view into the card, taken before the pattern is built, so moving the text would leave it
  // dangling.
  const std::string_view asked = card.AskedText(Direction::foreign);
  AnswerPattern(card, Direction::foreign);
  EXPECT_EQ(asked, "car / auto");  // still valid: the sanitizer build checks the memory
  // The copy must carry the stored pattern too.
  const TCards copy = card;
  EXPECT_EQ(copy.GetAnswerPattern(), " / ");
}

}  // namespace
}  // namespace vocanto
