// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/grades.h"

#include <algorithm>
#include <limits>

namespace vocanto {

namespace {

// A negative cycle counts as 0 days, so a due day never lands before its day of practice. The
// index is unchecked; both callers have already narrowed the compartment to 1..5.
std::int64_t cycleOf(const std::array<std::int32_t, 6>& cycles, std::int32_t compartment) {
  return std::max<std::int32_t>(cycles[static_cast<std::size_t>(compartment)], 0);
}

// 1 January of the year 1: a grade's day is written as a calendar date, so it stays one.
constexpr std::int64_t kFirstWrittenDay = 1721426;

}  // namespace

DirectionProgress ProgressOfGrade(int grade, std::optional<DayNumber> practised,
                                  const std::array<std::int32_t, 6>& cycles, DayNumber today) {
  DirectionProgress progress;
  progress.compartment = std::clamp(grade, 0, 5);
  progress.dueDay = today;
  if (progress.compartment == 0 || !practised) return progress;
  // Added in 64 bits so that the sum cannot overflow before the clamp. Practised on day 100 with a
  // cycle of 4, the card is due on 104; if today is 110, on 110.
  const std::int64_t due = std::int64_t{*practised} + cycleOf(cycles, progress.compartment);
  progress.dueDay = static_cast<DayNumber>(
      std::clamp<std::int64_t>(due, today, std::numeric_limits<DayNumber>::max()));
  return progress;
}

std::optional<Grade> GradeOfProgress(const DirectionProgress& progress,
                                     const std::array<std::int32_t, 6>& cycles) {
  // This also keeps the index into `cycles` within the array.
  if (progress.compartment <= 0 || progress.compartment > 5) return std::nullopt;
  // The inverse of ProgressOfGrade: due day 2460010 with a cycle of 4 gives 2460006.
  const std::int64_t practised =
      std::int64_t{progress.dueDay} - cycleOf(cycles, progress.compartment);
  return Grade{progress.compartment,
               static_cast<DayNumber>(std::max<std::int64_t>(practised, kFirstWrittenDay))};
}

}  // namespace vocanto
