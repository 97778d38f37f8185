// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/daily_statistics.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/day_number.h"
#include "platform/local_dates.h"

namespace vocanto {

namespace {

// Computed in 64 bits, so that counts read from a damaged file cannot overflow.
std::string percentage(std::int64_t right, std::int64_t answered) {
  // Kept safe: a count of 0 or less never divides; it shows "-".
  if (answered <= 0) return "-";
  std::string text = std::to_string(right * 100 / answered);
  text.push_back('%');
  return text;
}

}  // namespace

DayCells CellsOfDay(const DayRecord& r) {
  DayCells cells;
  // A record never used leaves the weekday and the date blank.
  // Kept safe: so does one whose date is no calendar date (with a four-digit year), not a made-up
  // day.
  if (r.day == 0 || r.year < 1 || r.year > 9999 || !IsValidDate(r.year, r.month, r.day)) {
    cells.weekday.assign(1, ' ');
    cells.date.assign(1, ' ');
  } else {
    cells.weekday = WeekdayName(r.year, r.month, r.day);
    cells.date = ShortDate(r.year, r.month, r.day);
  }
  std::int64_t answered = 0;
  std::int64_t right = 0;
  for (std::size_t n = 0; n < 4; ++n) {
    cells.cards[n] = std::to_string(r.answered[n]);
    cells.correct[n] = percentage(r.right[n], r.answered[n]);
    answered += r.answered[n];
    right += r.right[n];
  }
  cells.newToday = std::to_string(r.newToday);
  cells.totalCards = std::to_string(answered);
  cells.totalCorrect = percentage(right, answered);
  return cells;
}

std::array<DayCells, kDaysPerPage> PageCells(const TStatistics& s, int pageStart) {
  std::array<DayCells, kDaysPerPage> page;
  for (int k = 0; k < kDaysPerPage; ++k) {
    const int record = pageStart + kDaysPerPage - 1 - k;
    page[static_cast<std::size_t>(k)] = record >= 0 && record < static_cast<int>(TStatistics::kDays)
                                            ? CellsOfDay(s.days[static_cast<std::size_t>(record)])
                                            : CellsOfDay(DayRecord{});
  }
  return page;
}

int PageBack(const TStatistics& s, int pageStart) {
  const int next = pageStart + kDaysPerPage;
  if (next < 0 || next >= static_cast<int>(TStatistics::kDays)) return pageStart;
  if (s.days[static_cast<std::size_t>(next)].day == 0) return pageStart;
  return next;
}

int PageAhead(int pageStart) {
  if (pageStart <= 0) return pageStart;
  return std::max(0, pageStart - kDaysPerPage);
}

}  // namespace vocanto
