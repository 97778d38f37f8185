// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the results chart shows: the used day records from the oldest to the newest, with the
// answers per compartment, the share of right answers and the cards added; and the inventory
// of both directions by compartment, as the inventory view counts it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/day_number.h"
#include "store/statistics.h"

namespace vocanto {

struct ChartDay {
  Date date;
  std::array<std::int64_t, 4> answered{};  // compartments 1..4
  std::int64_t answeredTotal = 0;
  std::int64_t rightTotal = 0;
  std::optional<double> rightShare;  // percent of the answers; none without answers
  std::int64_t newToday = 0;
};

// The records in use whose date is a calendar date, oldest first.
std::vector<ChartDay> ChartDays(const TStatistics& statistics);

// Cards per compartment: index 0 the new words, 1..5 compartments 1..5 (1 with the new words,
// as in the inventory view); row 0 the foreign-language direction, row 1 the mother tongue.
std::array<std::array<std::int64_t, 6>, 2> ChartInventory(const CompartmentCounters& counters);

}  // namespace vocanto
