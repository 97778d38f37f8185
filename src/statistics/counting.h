// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the day's statistics record counts: judged answers, cards added today, and the record
// opened for a new day with the stock of the compartments.
#pragma once

#include <cstdint>

#include "platform/day_number.h"
#include "store/statistics.h"

namespace vocanto {

// Counts one judged answer in record 0, by the card's compartment value before the move.
void CountAnswer(TStatistics& statistics, std::int32_t compartmentValue, bool right);
// Counts one card added today.
void CountNewCard(TStatistics& statistics);
// Opens a record for `today` unless record 0 already is today's.
void BringToToday(TStatistics& statistics, const CompartmentCounters& counters,
                  std::int32_t cardTotal, const Date& today);

}  // namespace vocanto
