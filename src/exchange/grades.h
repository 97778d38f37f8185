// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one mapping between the other trainers' grades and a card direction's compartment and
// due day. Grade 0 (or none) is a new word; grades 1 to 4 are compartments 1 to 4; 5 and above
// compartment 5. A grade carries the day it was last practised: the card is due that day plus
// the cycle of its compartment, or today when that day is past. Writing goes back the same way
// (the grade's day is the due day less the cycle), so that a card written and read back keeps
// its compartments and due days; only a card already overdue comes back due today.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/day_number.h"

namespace vocanto {

inline constexpr int kHighestGrade = 7;  // the other trainers' top grade

struct DirectionProgress {
  std::int32_t compartment = 0;  // compartment number 0 (new) .. 5
  DayNumber dueDay = 0;
  friend bool operator==(const DirectionProgress&, const DirectionProgress&) = default;
};

struct Grade {
  int grade = 0;            // 0 (new) .. kHighestGrade
  DayNumber practised = 0;  // the day of the last practice
  friend bool operator==(const Grade&, const Grade&) = default;
};

// A direction's progress from a grade read. `practised` is nullopt when the file gives no day
// (the card is then due today). `cycles` are the days of compartment numbers 0..5.
DirectionProgress ProgressOfGrade(int grade, std::optional<DayNumber> practised,
                                  const std::array<std::int32_t, 6>& cycles, DayNumber today);

// The grade to write for a direction: nullopt for a new word (no grade is written).
std::optional<Grade> GradeOfProgress(const DirectionProgress& progress,
                                     const std::array<std::int32_t, 6>& cycles);

}  // namespace vocanto
