// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Today's work at a glance: for each direction the training language trains, how many cards a
// training run would find due today, and how many of them are new words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/global.h"

namespace vocanto {

struct DueToday {
  Direction direction;
  std::size_t due;         // cards due by the picker's first pass
  std::size_t newWords;    // of them new words (compartment value 0, or 6)
  bool operator==(const DueToday&) const = default;
};

// The directions of the training language (foreign language first), counted in one walk of
// the card list; the cursor is not moved.
std::vector<DueToday> CountDueToday(const Global& global);

// The main window's line for the current user, such as
// "Due today:   Foreign language 12 (5 new words)   Mother tongue 8 (5 new words)";
// empty when no user is current.
std::string DueTodayLine(const Global& global);

}  // namespace vocanto
