// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The repetition cycles lengthened by the learner's days off: once at start-up, the days listed in
// "dates.vkt" in the data directory are left out of the count of days of each cycle.
//
// The days-off file, as it is read:
// - The file is taken in lines. A line ends at LF, at CR LF or at a lone CR, so files written on
//   any system read alike; the line end itself is no character of the line. A line holds at most
//   39 characters: a longer one is taken in pieces of 39 characters (the last piece holds the
//   rest), and every piece counts as a line of its own, for every rule below. A line of exactly
//   39 characters is one piece.
// - The first line is free text and is dropped (when it is longer than 39 characters, only its
//   first piece: the next piece is the second line).
// - A line that begins with "*" is a comment.
// - A date line holds year, month and day, separated by ":" (a run of ":" is one separator, and
//   ":" at the start or the end of a line separates nothing). Each field is read as a decimal
//   number: blanks, an optional sign, digits; the first other character ends it; no digits read
//   as 0; a number too large for 32 bits reads as the largest one. Anything after the third field
//   is ignored, and a line with fewer than three fields is no date line.
// - A year from 0 to 99 means 1900 to 1999.
// - Dates are expected in ascending order: a date before today, or not after the last date
//   counted, is ignored.
// - A date line whose numbers are no calendar date (day 0, month 13, 30 February, "a:b:c") ends
//   the list: nothing after it is read.
//
// The walk: each cycle becomes the number of days, today included, that it takes to collect as
// many days not listed as its configured length, counted from today for every cycle. Cycles
// settle in the order 1, 2, 3, 4, at most one a day, so a cycle is at least one day longer than
// the one before it.
//
// When the list of days off ends (at the end of the file, or at a line that holds no calendar
// date), every later day counts as free. So every cycle settles, however long: a cycle of 500000
// days becomes 500000 days plus the days off listed before it, just as a short one does. A cycle
// never grows beyond kLongestCycle, so that today plus a cycle is always a day number. A
// configured cycle of 0 or less becomes 1: today is the first free day. Ending the list at
// 1 January 2500 instead would give the same result for every cycle settled before that day, and
// would leave the longer ones without a length. The walk jumps from one listed day to the next
// rather than going day by day, so it takes time in proportion to the file's lines, whatever the
// dates and the cycles.
//
// Without the file the cycles keep their configured values, odd ones included.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/day_number.h"
#include "state/data_files.h"

namespace vocanto {

class Global;

// The longest cycle the walk gives, in days.
inline constexpr std::int32_t kLongestCycle = std::numeric_limits<std::int32_t>::max();

// Lengthens entries 1..4 of the cycle table by the days off in `fileBytes`, the contents of the
// days-off file, counting from `today`. Entries 0 and 5 are not touched.
void AdjustCyclesForDaysOff(std::array<std::int32_t, 6>& cycles, DayNumber today,
                            std::string_view fileBytes);

// Lengthens the cycles of the shared state by the days-off file of its data directory. When the
// file does not open (or there is no data directory), the cycles stay as they are.
void AdjustCyclesForDaysOff(Global& global);

}  // namespace vocanto
