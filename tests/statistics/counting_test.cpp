// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/counting.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

// Checks the functions that keep the daily records in TStatistics up to date. Today's record is
// days[0]; BringToToday opens it when the date changes and moves the older ones back, and
// CountAnswer and CountNewCard then add to it. A card counted before BringToToday would therefore
// land in the previous day's record.
TEST(CountAnswer, CountsByCompartmentNumber) {
  const struct {
    std::int32_t value;
    int compartment;  // 1..4, or 0 for not counted
  } cases[] = {{0, 1}, {6, 1}, {1, 1}, {7, 1}, {2, 2}, {9, 3}, {4, 4}, {10, 4}, {5, 0}, {11, 0}};
  // Values six apart share a compartment: 3 and 9 would both give 3, and 0 joins 1, so 6 and 7
  // count in compartment 1. All four places are compared, so a count in a wrong one fails too.
  for (const auto& c : cases) {
    TStatistics right, wrong;
    CountAnswer(right, c.value, true);
    CountAnswer(wrong, c.value, false);
    for (int k = 1; k <= 4; ++k) {
      const int expected = k == c.compartment ? 1 : 0;
      const auto i = static_cast<std::size_t>(k - 1);
      EXPECT_EQ(right.days[0].answered[i], expected) << c.value;
      EXPECT_EQ(right.days[0].right[i], expected) << c.value;
      EXPECT_EQ(wrong.days[0].answered[i], expected) << c.value;
      EXPECT_EQ(wrong.days[0].right[i], 0) << c.value;
    }
  }
}

TEST(CountNewCard, AddsToNewTodayAndTotal) {
  TStatistics statistics;
  // Starts above zero to show that the total is added to, not set.
  statistics.days[0].total = 40;
  CountNewCard(statistics);
  CountNewCard(statistics);
  EXPECT_EQ(statistics.days[0].newToday, 2);
  EXPECT_EQ(statistics.days[0].total, 42);
}

TEST(BringToToday, OpensARecordWithTheStock) {
  TStatistics statistics;
  const CompartmentCounters count = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60};
  BringToToday(statistics, count, 21, Date{2026, 12, 22});
  const DayRecord& r = statistics.days[0];
  EXPECT_EQ(r.day, 22);
  EXPECT_EQ(r.month, 12);
  EXPECT_EQ(r.year, 2026);
  // The counters are two groups of six. Each stock entry adds the same place of both, and the
  // first also takes in the second place: 1 + 10 + 2 + 20 = 33. The total is the argument 21, not
  // a sum of the counters.
  EXPECT_EQ(r.stock,
            (std::array<std::int32_t, 5>{1 + 10 + 2 + 20, 3 + 30, 4 + 40, 5 + 50, 6 + 60}));
  EXPECT_EQ(r.total, 21);
  EXPECT_EQ(statistics.days[1], DayRecord{});
}

TEST(BringToToday, OneRecordPerDayOfLoadingWhateverTheGap) {
  TStatistics statistics;
  const CompartmentCounters count{};
  BringToToday(statistics, count, 0, Date{2026, 12, 1});
  CountNewCard(statistics);
  BringToToday(statistics, count, 0, Date{2026, 12, 1});  // same day: nothing opens
  EXPECT_EQ(statistics.days[0].newToday, 1);
  EXPECT_EQ(statistics.days[1].day, 0);
  BringToToday(statistics, count, 0, Date{2026, 12, 9});  // after a gap: exactly one
  EXPECT_EQ(statistics.days[0].day, 9);
  EXPECT_EQ(statistics.days[1].day, 1);
  EXPECT_EQ(statistics.days[1].newToday, 1);
  EXPECT_EQ(statistics.days[2].day, 0);
}

TEST(BringToToday, KeepsTheLast364Days) {
  TStatistics statistics;
  const CompartmentCounters count{};
  DayNumber day = DayNumberOf(Date{2025, 1, 1});
  // Each call has a new date and its own total, 0 to 364. With 364 places, the record with total 0
  // drops out and days[363] holds total 1.
  for (int i = 0; i < 365; ++i) BringToToday(statistics, count, i, DateOf(day + i));
  EXPECT_EQ(statistics.days[0].total, 364);
  EXPECT_EQ(statistics.days[363].total, 1);  // the first day's record is gone
}

}  // namespace
}  // namespace vocanto
