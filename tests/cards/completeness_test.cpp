// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/completeness.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

// Pins down which texts count as blank and, from that, which cards count as complete: space,
// comma, slash, tab and line feed carry no content, whereas a carriage return or a NUL does.
TEST(IsBlankCardText, OnlyTheFiveBlanks) {
  const struct {
    std::string_view text;
    bool blank;
  } cases[] = {
      {"", true},      {" , / ", true},  {"\t\n", true},
      {"\r\n", false}, {"a", false},     {"7", false},
      {"-", false},    {"  x  ", false}, {std::string_view("\0", 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBlankCardText(c.text), c.blank) << c.text;
}

// One blank side is enough to make a card incomplete; a lone carriage return passes as text.
TEST(IsCompleteCard, NeedsBothTexts) {
  const struct {
    std::string_view foreign, mother;
    bool complete;
  } cases[] = {
      {"casa", "house", true}, {" / ", "house", false}, {"casa", "\t", false},
      {"", "", false},         {"\r", "-", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsCompleteCard(c.foreign, c.mother), c.complete) << c.foreign << "|" << c.mother;
}

}  // namespace
}  // namespace vocanto
