// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/day_number.h"

namespace vocanto {

namespace {
// Floor division, so the formula also holds for months before March and for negative years.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  // C++ division rounds toward zero, so -1 / 4 gives 0; the correction makes it -1.
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

std::int64_t JulianDay(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Clamp to a range in which the arithmetic below cannot overflow.
  auto clamp = [](std::int64_t v) {
    constexpr std::int64_t kLimit = 1'000'000'000;
    return v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v);
  };
  year = clamp(year);
  month = clamp(month);
  day = clamp(day);
  // For real months, a is 1 in January and February and 0 otherwise. Years thus begin in March (m
  // = 0), which puts the leap day last. 1 January 2000 has a = 1, y = 6799, m = 10, and the sum is
  // 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 = 2451545.
  const std::int64_t a = floorDiv(14 - month, 12);
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) +
         floorDiv(y, 400) - 32045;
}

DayNumber DayNumberOf(const Date& date) {
  return static_cast<DayNumber>(JulianDay(date.year, date.month, date.day));
}

// Undoes JulianDay by peeling off centuries (b), years (d) and March-based months (m). 2451545
// gives b = 67, d = 99, e = 306, m = 10.
Date DateOf(DayNumber day) {
  const std::int64_t a = static_cast<std::int64_t>(day) + 32044;
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - 146097 * b / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  Date date;
  date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  // m / 10 is 1 only for January and February, which belong to the next calendar year: m = 10
  // gives month 1.
  date.month = static_cast<int>(m + 3 - 12 * (m / 10));
  date.year = static_cast<int>(100 * b + d - 4800 + m / 10);
  return date;
}

bool IsValidDate(int year, int month, int day) {
  // The month must be checked before it indexes kDays.
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int limit = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= limit;
}

}  // namespace vocanto
