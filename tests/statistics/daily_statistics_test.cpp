// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/daily_statistics.h"

#include <gtest/gtest.h>

#include <limits>

#include "statistics/card_inventory.h"
#include "statistics/results_chart.h"

namespace vocanto {
namespace {

// Checks how stored counts become what the statistics views show: table cells for one day, pages
// of seven days, inventory rows and chart points. The helper here sets a record's date and leaves
// its counts at their defaults, for the tests to fill in. A record without a valid date is no
// error: its date cells are blank and the chart leaves it out.
DayRecord day(int d, int m, int y) {
  DayRecord r;
  r.day = d;
  r.month = m;
  r.year = y;
  return r;
}

TEST(DailyStatistics, CellsOfADay) {
  DayRecord r = day(19, 12, 1998);
  r.answered = {0, 3, 7, 1};
  r.right = {0, 2, 7, 0};
  r.newToday = 12;
  const DayCells c = CellsOfDay(r);
  EXPECT_EQ(c.weekday, "Saturday");
  EXPECT_EQ(c.date, "19/12/98");
  EXPECT_EQ(c.newToday, "12");
  EXPECT_EQ(c.cards, (std::array<std::string, 4>{"0", "3", "7", "1"}));
  // A dash means nothing was answered, 0% that no answer was right. Shares are rounded down: 2 of
  // 3 gives 66%.
  EXPECT_EQ(c.correct, (std::array<std::string, 4>{"-", "66%", "100%", "0%"}));
  EXPECT_EQ(c.totalCards, "11");
  EXPECT_EQ(c.totalCorrect, "81%");  // 9 × 100 / 11 rounded down
}

// Blank cells hold one space, not an empty string. The year shows its last two digits, so 1905
// reads "05".
TEST(DailyStatistics, WeekdaysDatesAndBlanks) {
  struct Case {
    DayRecord record;
    const char* weekday;
    const char* date;
  };
  const Case cases[] = {
      {day(1, 1, 2000), "Saturday", "01/01/00"},
      {day(22, 12, 2026), "Tuesday", "22/12/26"},
      {day(29, 2, 2024), "Thursday", "29/02/24"},
      {day(5, 7, 1905), "Wednesday", "05/07/05"},
      {DayRecord{}, " ", " "},       // never used
      {day(31, 2, 2026), " ", " "},  // no calendar date
      {day(3, 13, 2026), " ", " "},
      {day(-4, 1, 2026), " ", " "},
      {day(1, 1, 0), " ", " "},
      {day(1, 1, 123456), " ", " "},
  };
  for (const Case& c : cases) {
    const DayCells cells = CellsOfDay(c.record);
    EXPECT_EQ(cells.weekday, c.weekday) << c.record.day << "." << c.record.month;
    EXPECT_EQ(cells.date, c.date) << c.record.day << "." << c.record.month;
  }
}

TEST(DailyStatistics, CountsFromADamagedFileNeitherOverflowNorDivideByZero) {
  DayRecord r = day(1, 1, 2020);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  r.answered = {kMax, kMax, -5, 0};
  r.right = {kMax, 1, 3, 4};
  const DayCells c = CellsOfDay(r);
  EXPECT_EQ(c.correct[0], "100%");
  EXPECT_EQ(c.correct[1], "0%");
  EXPECT_EQ(c.correct[2], "-");
  EXPECT_EQ(c.correct[3], "-");
  // The sum 2 × 2147483647 - 5 needs more than 32 bits, and the negative count goes into it as it
  // stands. A compartment with a negative count shows a dash, like one with zero.
  EXPECT_EQ(c.totalCards, "4294967289");
  EXPECT_EQ(c.totalCorrect, "50%");
}

TEST(DailyStatistics, APageShowsTheNewestDayOnTheRight) {
  TStatistics s;
  s.days[0] = day(22, 12, 2026);
  s.days[0].answered[0] = 4;
  // Place k of the page holds days[page + 6 - k], so days[0] stands at place 6. Unused days still
  // show "0" new cards and a dash for the share.
  const auto page = PageCells(s, 0);
  EXPECT_EQ(page[6].weekday, "Tuesday");
  EXPECT_EQ(page[6].cards[0], "4");
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(page[static_cast<std::size_t>(k)].weekday, " ");
    EXPECT_EQ(page[static_cast<std::size_t>(k)].correct[0], "-");
    EXPECT_EQ(page[static_cast<std::size_t>(k)].newToday, "0");
  }
}

TEST(DailyStatistics, PagingOverAllRecordsStopsAtBothEnds) {
  TStatistics s;
  for (std::size_t i = 0; i < TStatistics::kDays; ++i) {
    const Date d = DateOf(static_cast<DayNumber>(2461397 - i));
    s.days[i] = day(d.day, d.month, d.year);
    // Marks each record with its index, so the page checks below can tell which record stands
    // where.
    s.days[i].newToday = static_cast<std::int32_t>(i);
  }
  EXPECT_EQ(PageAhead(0), 0);
  int page = 0;
  int presses = 0;
  // PageBack returns the page unchanged when there is nothing older, which ends the loop. The 364
  // records make 52 pages, hence 51 presses and a last page starting at 51 × 7 = 357.
  for (int next; (next = PageBack(s, page)) != page; page = next) ++presses;
  EXPECT_EQ(presses, 51);
  EXPECT_EQ(page, 357);
  const auto last = PageCells(s, page);
  EXPECT_EQ(last[0].newToday, "363");
  EXPECT_EQ(last[6].newToday, "357");
  EXPECT_EQ(PageAhead(page), 350);
  // Less than a full page from the newest day, the step stops at 0 instead of going to -4.
  EXPECT_EQ(PageAhead(3), 0);

  // With seven used records "Page back" does nothing.
  TStatistics few;
  for (std::size_t i = 0; i < 7; ++i) few.days[i] = s.days[i];
  EXPECT_EQ(PageBack(few, 0), 0);
  // The eighth used record is the first that does not fit on page 0, so paging back now moves by
  // seven.
  few.days[7] = s.days[7];
  EXPECT_EQ(PageBack(few, 0), 7);
}

// Each row shows the new words, then compartment one with the new words added: 7 and 8 give "7"
// and "15". The largest count must pass through unchanged, and the chart uses the same sums.
TEST(CardInventory, NewWordsCountAgainInCompartmentOne) {
  const CompartmentCounters count = {4, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0};
  const auto rows = InventoryCells(count);
  EXPECT_EQ(rows[0], (InventoryRow{"4", "4", "1", "0", "0", "0"}));
  EXPECT_EQ(rows[1], (InventoryRow{"5", "5", "0", "0", "0", "0"}));
  const CompartmentCounters full = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2147483647};
  EXPECT_EQ(InventoryCells(full)[0], (InventoryRow{"1", "3", "3", "4", "5", "6"}));
  EXPECT_EQ(InventoryCells(full)[1], (InventoryRow{"7", "15", "9", "10", "11", "2147483647"}));
  EXPECT_EQ(ChartInventory(full)[1][1], 15);
}

TEST(ResultsChart, UsedDaysOldestFirstWithTheShareOfRightAnswers) {
  TStatistics s;
  s.days[0] = day(22, 12, 2026);
  s.days[0].answered = {2, 2, 0, 0};
  s.days[0].right = {1, 2, 0, 0};
  s.days[1] = day(31, 2, 2026);  // no date: left out
  s.days[2] = day(20, 12, 2026);
  s.days[2].newToday = 3;
  const auto days = ChartDays(s);
  // The records run newest first and the chart oldest first, so days[2] becomes the first point
  // and days[0] the second.
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].date, (Date{2026, 12, 20}));
  // Without answers there is no share at all, rather than 0; the day still stays in the chart with
  // its new cards.
  EXPECT_FALSE(days[0].rightShare);
  EXPECT_EQ(days[0].newToday, 3);
  EXPECT_EQ(days[1].answeredTotal, 4);
  EXPECT_DOUBLE_EQ(*days[1].rightShare, 75.0);
  EXPECT_TRUE(ChartDays(TStatistics{}).empty());
}

}  // namespace
}  // namespace vocanto
