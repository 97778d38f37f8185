// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/compartment_move.h"

#include <gtest/gtest.h>

#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// Every counter starts at 10, so that a count taken from a value shows as 9.
CompartmentCounters tens() {
  CompartmentCounters counters;
  counters.fill(10);
  return counters;
}

TEST(MoveCompartmentCount, CountsOnlyValuesFrom0To11) {
  const struct {
    std::int32_t from, to;
    int lost, gained;  // the counter indices that change, -1 for none
  } cases[] = {
      {0, 1, 0, 1},     {4, 5, 4, 5},   {11, 7, 11, 7},      // within a direction's range
      {6, 6, -1, -1},                                        // the same value: no change
      {-1, 0, -1, 0},   {12, 3, -1, 3}, {-128, 11, -1, 11},  // from outside: counted in
      {5, -1, 5, -1},   {9, 12, 9, -1}, {0, 100000, 0, -1},  // to outside: counted out
      {-5, 12, -1, -1},                                      // outside to outside: never counted
  };
  for (const auto& c : cases) {
    TestState s;
    s.global.counters = tens();
    MoveCompartmentCount(s.global, c.from, c.to);
    CompartmentCounters expected = tens();
    if (c.lost >= 0) --expected[static_cast<std::size_t>(c.lost)];
    if (c.gained >= 0) ++expected[static_cast<std::size_t>(c.gained)];
    EXPECT_EQ(s.global.counters, expected) << c.from << " -> " << c.to;
  }
}

TEST(CompartmentCounts, ACardComingAndGoing) {
  TestState s;
  Global& g = s.global;
  g.counters = tens();
  CountNewCardIn(g);
  CompartmentCounters expected = tens();
  ++expected[0];
  ++expected[6];
  EXPECT_EQ(g.counters, expected);

  TCards card(DayNumber{2450000});
  card.SetForeignSet(ScheduleSet{2450000, 3, 0});
  card.SetMotherSet(ScheduleSet{2450000, 40, 0});  // a damaged value, never counted
  CountCardOut(g, card);
  --expected[3];
  EXPECT_EQ(g.counters, expected);

  CountCardsIn(g, 8, 5);
  CountCardsIn(g, 12, 5);
  CountCardsIn(g, -1, 5);
  expected[8] += 5;
  EXPECT_EQ(g.counters, expected);

  ClearCompartmentCounts(g);
  EXPECT_EQ(g.counters, CompartmentCounters{});
}

}  // namespace
}  // namespace vocanto
