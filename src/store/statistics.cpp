// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/statistics.h"

namespace vocanto {

// Saves and restores the training history as an untagged run of words, so Write and Read must take
// the same fields in the same order. No record count is stored: unused records are written too.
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
    // Compartment 5 has a stock but no answer counts, so it stands outside the loop: 3 + 4 * 3 + 3
    // = 18 words a record.
    out.WriteWord(r.stock[4]);
    out.WriteWord(r.newToday);
    out.WriteWord(r.total);
  }
}

void TStatistics::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  in.ReadBaseVersion();
  reserved = in.ReadWord();
  for (DayRecord& r : days) {
    // Tested once a record: a failure inside one shows only before the next, and the later records
    // keep their values.
    if (!in.Good()) break;  // an incomplete object is thrown away by the reader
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

}  // namespace vocanto
