// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/results_chart.h"

namespace vocanto {

// Turns the stored statistics into plain numbers for drawing: the day records, walked from the
// highest index down so that the oldest comes out first, and the compartment counters, split into
// one row of six per direction.
std::vector<ChartDay> ChartDays(const TStatistics& s) {
  std::vector<ChartDay> days;
  for (std::size_t i = TStatistics::kDays; i-- > 0;) {
    const DayRecord& r = s.days[i];
    if (r.day == 0 || r.year < 1 || r.year > 9999 || !IsValidDate(r.year, r.month, r.day)) continue;
    ChartDay day;
    day.date = Date{r.year, r.month, r.day};
    for (std::size_t n = 0; n < 4; ++n) {
      day.answered[n] = r.answered[n];
      day.answeredTotal += r.answered[n];
      day.rightTotal += r.right[n];
    }
    if (day.answeredTotal > 0)
      day.rightShare =
          100.0 * static_cast<double>(day.rightTotal) / static_cast<double>(day.answeredTotal);
    day.newToday = r.newToday;
    days.push_back(day);
  }
  return days;
}

std::array<std::array<std::int64_t, 6>, 2> ChartInventory(const CompartmentCounters& count) {
  std::array<std::array<std::int64_t, 6>, 2> rows{};
  for (std::size_t row = 0; row < 2; ++row) {
    const std::size_t base = row == 0 ? 0 : 6;
    rows[row][0] = count[base];
    // Slot 1 includes the new words that slot 0 already shows: counters of 3 and 5 give slots 3
    // and 8. Adding up a whole row would therefore count the new words twice.
    rows[row][1] = std::int64_t{count[base]} + count[base + 1];
    for (std::size_t n = 2; n <= 5; ++n) rows[row][n] = count[base + n];
  }
  return rows;
}

}  // namespace vocanto
