// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/spin_value.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

using Key = SpinValue::Key;
using Scroll = SpinValue::Scroll;

// Sets the fields directly, without going through SetValue, so a case can begin at any value,
// including minimum - 1, the place of "All".
SpinValue spin(std::int32_t minimum, std::int32_t maximum, std::int32_t value) {
  SpinValue s;
  s.minimum = minimum;
  s.maximum = maximum;
  s.value = value;
  return s;
}

// A step past an end wraps only if the value already stands on that end; otherwise it is held
// there. In the range 1..7, setting 8 from 7 gives 0, but setting 17 from 5 gives 7.
TEST(SpinValue, SetValueWrapsOnlyFromTheEnds) {
  const struct {
    std::int32_t value;
    std::int64_t set;
    std::int32_t result;
  } cases[] = {
      {7, 8, 0},                // at the maximum, past it: "All"
      {7, 99, 0},               // however far
      {0, -1, 7},               // at "All", below it: the maximum
      {0, -50, 7}, {5, 17, 7},  // not at the maximum: held there
      {3, -5, 0},               // not at "All": held there
      {3, 5, 5},   {0, 0, 0},  {7, 7, 7},
  };
  for (const auto& c : cases) {
    SpinValue s = spin(1, 7, c.value);
    s.SetValue(c.set);
    EXPECT_EQ(s.value, c.result) << c.value << " set " << c.set;
  }
}

TEST(SpinValue, ShowsAllBelowTheMinimumAndTheNumberOtherwise) {
  EXPECT_EQ(SpinValue().Text(), "All");  // the start: 0..100, value -1
  EXPECT_EQ(spin(1, 7, 0).Text(), "All");
  EXPECT_EQ(spin(1, 7, 1).Text(), "1");
  // "All" is tied to the minimum and not to a sign: with the minimum -5, the value -5 is still a
  // number.
  EXPECT_EQ(spin(-5, 7, -5).Text(), "-5");
  SpinValue s = spin(3, 7, 5);
  // SetAll goes to one below the minimum, here 3 - 1 = 2.
  s.SetAll();
  EXPECT_EQ(s.value, 2);
}

TEST(SpinValue, KeysAndScrollActionsStepByTheirSizes) {
  // Up raises the value, home goes to the maximum and end to the minimum, as do bottom and top. A
  // page covers this whole range: from 1 it is held at 7, from 7 down it is held at 0, and only
  // the next page down wraps to 7.
  const struct {
    std::int32_t value;
    Key key;
    Scroll scroll;
    std::int32_t result;
  } cases[] = {
      {3, Key::up, Scroll::lineUp, 4},         {3, Key::down, Scroll::lineDown, 2},
      {1, Key::pageUp, Scroll::pageUp, 7},     {7, Key::pageUp, Scroll::pageUp, 0},
      {7, Key::pageDown, Scroll::pageDown, 0}, {0, Key::pageDown, Scroll::pageDown, 7},
      {3, Key::home, Scroll::bottom, 7},       {3, Key::end, Scroll::top, 1},
      {0, Key::end, Scroll::top, 1},           {7, Key::up, Scroll::lineUp, 0},
      {0, Key::down, Scroll::lineDown, 7},
  };
  for (const auto& c : cases) {
    // Two objects start from the same value, so the key and its scroll action are each measured
    // alone.
    SpinValue pressed = spin(1, 7, c.value), scrolled = spin(1, 7, c.value);
    pressed.Press(c.key);
    scrolled.ScrollBy(c.scroll);
    EXPECT_EQ(pressed.value, c.result) << c.value << " key " << static_cast<int>(c.key);
    EXPECT_EQ(scrolled.value, c.result) << c.value << " scroll " << static_cast<int>(c.scroll);
  }
  SpinValue s = spin(1, 7, 2);
  // The second argument is the position of the thumb. It follows the same rule as SetValue: 40
  // from 5 is held at 7 and does not wrap to "All".
  s.ScrollBy(Scroll::thumbReleased, 5);
  EXPECT_EQ(s.value, 5);
  s.ScrollBy(Scroll::thumbReleased, 40);
  EXPECT_EQ(s.value, 7);
}

}  // namespace
}  // namespace vocanto
