// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/answer_check.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

TEST(CountUnmatchedAlternatives, JudgesAnswers) {
  const struct {
    const char* expected;
    const char* typed;
    bool right;
  } cases[] = {
      {"Haus", "Haus", true},
      {"Haus", "haus", false},
      {"to go (went, gone)", "to go went gone", true},
      {"to go (went, gone)", "to go (went,gone)", true},
      {"to go (went, gone)", "  to   go went  gone ", true},
      {"car / auto", "auto", true},
      {"car / auto", "auto/car", true},
      {"car / auto", "auto/auto", true},
      {"car / auto", "car/bus", false},
      {"car / auto", "", false},
      {"car / auto", " / ", false},
      {"car / auto", "/car", false},  // the empty first alternative matches nothing
      {"car / auto", "car/", true},   // empty alternatives at the end do not count
      {"<der> Hund", "der Hund", true},
      {"der Hund", "<der> Hund", false},  // only the card's text skips the marks
      {"()", "()", false},                // no alternative at all
      {"a,b", "a b", true},
      // Line breaks in either text separate words as blanks do.
      {"to go\nwent", "to go went", true},
      {"to go\r\nwent", "to go went", true},
      {"der\rHund", "der Hund", true},
      {"to go (went,\ngone)", "to go went gone", true},
      {"Haus\n", "Haus", true},
      {"\nHaus / car", "car", true},
      {"Haus", "Haus\r\n", true},
      {"der Hund", "der\nHund", true},
      {"der\nHund", "derHund", false},  // a separator, not a character to leave out
      {"\r\n", "\r\n", false},          // line breaks alone are no alternative
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountUnmatchedAlternatives(c.expected, c.typed) == 0, c.right)
        << '"' << c.expected << "\" <- \"" << c.typed << '"';
  }
  EXPECT_EQ(CountUnmatchedAlternatives("a/b", "x/y/a"), 2);
}

// The pieces written out: an unmatched alternative in [brackets], a matched one in {braces}.
std::string marked(const std::vector<AnswerPiece>& pieces) {
  std::string out;
  for (const AnswerPiece& p : pieces) {
    if (p.kind == AnswerPiece::Kind::unmatched)
      out += "[" + p.text + "]";
    else if (p.kind == AnswerPiece::Kind::matched)
      out += "{" + p.text + "}";
    else
      out += p.text;
  }
  return out;
}

TEST(MarkTypedAlternatives, MarksTheAlternativesThatMatchNothing) {
  const struct {
    const char* expected;
    const char* typed;
    const char* marked;
  } cases[] = {
      {"car / auto", "car/bus", "{car}/[bus]"},
      {"car / auto", " auto , / bus (x) ", " {auto} , / [bus (x]) "},
      {"car / auto", "/car", "[]/{car}"},    // the empty first alternative
      {"car / auto", "car/ /", "{car}/ /"},  // empty ones at the end do not count
      {"car / auto", " / ", " / "},          // no alternative at all
      {"", "", ""},                          //
      {"()", "Haus/x", "[Haus]/[x]"},        // nothing to match: every one is wrong
      {"to go (went, gone)", "to go went", "[to go went]"},
      {"der\nHund", "der Hund/Katze", "{der Hund}/[Katze]"},
      {"<der> Hund", "<der> Hund", "[<der> Hund]"},
  };
  for (const auto& c : cases) {
    const std::vector<AnswerPiece> pieces = MarkTypedAlternatives(c.expected, c.typed);
    EXPECT_EQ(marked(pieces), c.marked) << '"' << c.expected << "\" <- \"" << c.typed << '"';
    std::string whole;
    long unmatched = 0;
    for (const AnswerPiece& p : pieces) {
      whole += p.text;
      unmatched += p.kind == AnswerPiece::Kind::unmatched ? 1 : 0;
    }
    EXPECT_EQ(whole, c.typed);
    if (!SplitAlternatives(c.expected, true).empty() &&
        !SplitAlternatives(c.typed, false).empty()) {
      EXPECT_EQ(unmatched, CountUnmatchedAlternatives(c.expected, c.typed)) << c.typed;
    }
  }
}

TEST(MarkTypedAlternatives, WhatTheCheckDoesNotReadIsLeftUnmarked) {
  std::string many;
  for (int i = 0; i < 81; ++i) many += "x/";
  const std::vector<AnswerPiece> pieces = MarkTypedAlternatives("y", many);
  ASSERT_EQ(pieces.size(), 2 * kMaxAlternatives);
  EXPECT_EQ(pieces.back(), (AnswerPiece{"/x/", AnswerPiece::Kind::other}));  // from the 81st on

  const std::string longText = std::string(1024, 'a') + "bc/a";
  EXPECT_EQ(marked(MarkTypedAlternatives("a", longText)), "[" + std::string(1024, 'a') + "b]c/a");
}

TEST(SplitAlternatives, StopsAtTheLimits) {
  std::string many;
  for (int i = 0; i < 100; ++i) many += "w/";
  EXPECT_EQ(SplitAlternatives(many, false).size(), kMaxAlternatives);
  const std::string longText = std::string(1025, 'a') + "b";
  const auto cut = SplitAlternatives(longText, false);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0], std::string(1025, 'a'));
}

}  // namespace
}  // namespace vocanto
