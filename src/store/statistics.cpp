// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/statistics.h"

#include <algorithm>

namespace vocanto {

namespace {
// Numbers from a file can be anything; counting on must not overflow.
void increment(std::int32_t& n) {
  // Kept safe: a counter at its limit wraps as the stored 32 bits do, without undefined behaviour.
  n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}
}  // namespace

void TStatistics::Write(opstream& out) const {
  out.WriteBaseVersion();
  out.WriteWord(reserved);
  for (const DayRecord& r : days) {
    out.WriteWord(r.day);
    out.WriteWord(r.month);
    out.WriteWord(r.year);
    for (std::size_t c = 0; c < 4; ++c) {
      out.WriteWord(r.answered[c]);
      out.WriteWord(r.right[c]);
      out.WriteWord(r.stock[c]);
    }
    out.WriteWord(r.stock[4]);
    out.WriteWord(r.newToday);
    out.WriteWord(r.total);
  }
}

void TStatistics::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  in.ReadBaseVersion();
  reserved = in.ReadWord();
  for (DayRecord& r : days) {
    if (!in.good()) break;  // an incomplete object is thrown away by the reader
    r.day = in.ReadWord();
    r.month = in.ReadWord();
    r.year = in.ReadWord();
    for (std::size_t c = 0; c < 4; ++c) {
      r.answered[c] = in.ReadWord();
      r.right[c] = in.ReadWord();
      r.stock[c] = in.ReadWord();
    }
    r.stock[4] = in.ReadWord();
    r.newToday = in.ReadWord();
    r.total = in.ReadWord();
  }
}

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
