// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/day_number.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

// Checks the turning of calendar dates into consecutive day numbers and back, and what becomes of
// values that no calendar has. The numbers are Julian day numbers of Gregorian dates, so a
// difference is a count of days.
TEST(DayNumber, KnownDates) {
  EXPECT_EQ(DayNumberOf(Date{2000, 1, 1}), 2451545u);
  EXPECT_EQ(DayNumberOf(Date{2026, 12, 22}), 2461397u);
  EXPECT_EQ(DayNumberOf(Date{2000, 3, 1}) - DayNumberOf(Date{2000, 2, 28}), 2u);  // leap day
  // 1900 divides by 100 but not by 400 and has no 29 February; 2000 divides by 400 and has one.
  EXPECT_EQ(DayNumberOf(Date{1900, 3, 1}) - DayNumberOf(Date{1900, 2, 28}), 1u);
  EXPECT_EQ(DateOf(2451545), (Date{2000, 1, 1}));
}

TEST(DayNumber, DatesRoundTrip) {
  for (DayNumber day = DayNumberOf(Date{1899, 12, 25}); day < DayNumberOf(Date{2501, 1, 5});
       day += 7) {
    const Date date = DateOf(day);
    ASSERT_TRUE(IsValidDate(date.year, date.month, date.day)) << day;
    ASSERT_EQ(DayNumberOf(date), day);
  }
}

TEST(DayNumber, NonsenseFromFilesDoesNotOverflow) {
  // Such a year times 365 is far beyond 32 bits.
  EXPECT_NE(JulianDay(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF), JulianDay(2026, 12, 22));
  EXPECT_NE(JulianDay(-0x7FFFFFFF, -5, 0), JulianDay(2026, 12, 22));
  EXPECT_FALSE(IsValidDate(2026, 2, 29));
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2026, 13, 1));
  EXPECT_FALSE(IsValidDate(2026, 4, 31));
}

}  // namespace
}  // namespace vocanto
