// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/counting.h"

#include <algorithm>

namespace vocanto {

namespace {
// Numbers from a file can be anything; counting on must not overflow.
void increment(std::int32_t& n) {
  // Kept safe: a counter at its limit wraps as the stored 32 bits do, without undefined behaviour.
  n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}
}  // namespace

void CountAnswer(TStatistics& statistics, std::int32_t v, bool right) {
  if (v > 5) v -= 6;
  if (v == 0) v = 1;
  if (v > 4 || v < 1) return;  // compartment 5 is not counted; nor is a value out of range
  DayRecord& today = statistics.days[0];
  increment(today.answered[static_cast<std::size_t>(v - 1)]);
  if (right) increment(today.right[static_cast<std::size_t>(v - 1)]);
}

void CountNewCard(TStatistics& statistics) {
  increment(statistics.days[0].newToday);
  increment(statistics.days[0].total);
}

void BringToToday(TStatistics& statistics, const CompartmentCounters& count, std::int32_t cardTotal,
                  const Date& today) {
  const DayRecord& current = statistics.days[0];
  // Kept safe: a record 0 with day 0 is an unused one (a new file's), never a record of today.
  if (current.day != 0 && JulianDay(current.year, current.month, current.day) ==
                              JulianDay(today.year, today.month, today.day)) {
    return;
  }
  std::move_backward(statistics.days.begin(), statistics.days.end() - 1, statistics.days.end());
  DayRecord& opened = statistics.days[0];
  opened = DayRecord{};
  opened.day = today.day;
  opened.month = today.month;
  opened.year = today.year;
  opened.stock = {count[0] + count[6] + count[1] + count[7], count[2] + count[8],
                  count[3] + count[9], count[4] + count[10], count[5] + count[11]};
  opened.total = cardTotal;
}

}  // namespace vocanto
