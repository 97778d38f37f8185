// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/global.h"

namespace vocanto {

// Starts the user state with the clock's present day and the active keyboard layout for both
// languages, as handle and as name; the three objects passed in are held by reference and must
// outlive it.
Global::Global(const Clock& clock_, KeyboardLayouts& keyboards_, FileSystem& files_)
    : clock(clock_),
      keyboards(keyboards_),
      files(files_),
      lastEntry(clock_.TodayNumber()),
      statistics(std::make_unique<TStatistics>()),
      today(clock_.TodayNumber()),
      foreignLayout(keyboards_.Active()),
      motherLayout(keyboards_.Active()) {
  header.foreignLayoutName = keyboards_.ActiveName();
  header.motherLayoutName = keyboards_.ActiveName();
}

}  // namespace vocanto
