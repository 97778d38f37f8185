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
