// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Weekday names and short dates of the daily statistics and the results chart, in the locale of
// the language in force (ICU's date formats: "Montag" and 19.12.98 in German); in English the
// program's own "Monday" and 19/12/98.
#pragma once

#include <string>

namespace vocanto {

// Whether the dates follow the translation's locale; the desktop program turns it on, programs
// whose output other programs read leave the English forms.
void FollowLocaleDates(bool follow);

// "Monday" .. "Sunday" of a calendar date, in UTF-8.
std::string WeekdayName(int year, int month, int day);
// The date in the locale's short form, in UTF-8; in English day/month/year of two digits each.
std::string ShortDate(int year, int month, int day);

}  // namespace vocanto
