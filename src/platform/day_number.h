// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Calendar dates and Julian day numbers (1 January 2000 is 2451545).
#pragma once

#include <cstdint>

namespace vocanto {

using DayNumber = std::uint32_t;

struct Date {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const Date&, const Date&) = default;
};

// Julian day number of a Gregorian date. Works for any values (computed in 64 bits), so day
// records read from a damaged file cannot overflow; the result is only meaningful for real dates.
std::int64_t JulianDay(std::int64_t year, std::int64_t month, std::int64_t day);

// The Julian day number of a date, as the program stores it.
DayNumber DayNumberOf(const Date& date);

// The Gregorian date of a day number.
Date DateOf(DayNumber day);

// Whether year/month/day name a real calendar date.
bool IsValidDate(int year, int month, int day);

}  // namespace vocanto
