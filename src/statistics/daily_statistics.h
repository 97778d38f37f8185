// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The daily statistics view: the cell texts of one day column and the paging over the day
// records. The dialog and the command line show exactly these texts.
#pragma once

#include <array>
#include <string>

#include "store/statistics.h"

namespace vocanto {

// The texts of one day column, as the cells show them.
struct DayCells {
  std::string weekday;  // "Monday" .. "Sunday", " " for a record never used
  std::string date;     // "19/12/98", " " for a record never used
  std::string newToday;
  std::array<std::string, 4> cards;    // compartments 1..4: answers given
  std::array<std::string, 4> correct;  // compartments 1..4: "66%", "-" without answers
  std::string totalCards;
  std::string totalCorrect;
};

inline constexpr int kDaysPerPage = 7;

// The cells of one day record.
DayCells CellsOfDay(const DayRecord& record);

// The seven columns of the page that starts at record `pageStart`: column k (0 left .. 6
// right) shows record pageStart + 6 - k, so the newest day of the page stands on the right.
std::array<DayCells, kDaysPerPage> PageCells(const TStatistics& statistics, int pageStart);

// "Page back": the seven older records when the next one exists and was used; otherwise the
// page start stays.
int PageBack(const TStatistics& statistics, int pageStart);
// "Page ahead": the seven newer records, not before record 0.
int PageAhead(int pageStart);

}  // namespace vocanto
