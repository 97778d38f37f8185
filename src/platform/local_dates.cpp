// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/local_dates.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <cstdio>

#include "platform/day_number.h"
#include "platform/translation.h"

namespace vocanto {

namespace {

// Gives weekday names and short dates in the translation's locale or in the program's fixed
// English forms. Both public functions ask dateLocale first; an empty answer, or an ICU failure in
// formatted, leads to the English form. This flag starts off and is read at each call, so a change
// takes effect with the next date.
bool following = false;

// Starts on Monday because the index is the Julian day modulo 7: 1 January 2000 is day 2451545,
// which leaves 5, Saturday.
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

// The locale of the dates: the translation's, when the dates follow it.
std::string dateLocale() {
  if (!following) return {};
  return CurrentTranslation().language.empty() ? std::string() : CurrentTranslation().locale;
}

// The date formatted by ICU with `pattern` (a skeleton's pattern) or the locale's short date
// style; empty when ICU cannot.
std::string formatted(const std::string& locale, int year, int month, int day,
                      const char16_t* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  // Calendar and formatter both work in UTC, so the system's time zone cannot move the date across
  // midnight.
  const UChar utc[] = u"UTC";
  UCalendar* calendar = ucal_open(utc, -1, locale.c_str(), UCAL_GREGORIAN, &status);
  if (U_FAILURE(status)) return {};
  // Drops the current time the calendar opens with, leaving midnight of the date set next. ICU
  // counts months from 0, so December is 11.
  ucal_clear(calendar);
  ucal_setDate(calendar, year, month - 1, day, &status);
  const UDate when = ucal_getMillis(calendar, &status);
  // Closed before the status is tested, so that a failed conversion does not leak it.
  ucal_close(calendar);
  if (U_FAILURE(status)) return {};
  UDateFormat* format =
      pattern != nullptr
          ? udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), utc, -1, pattern, -1, &status)
          : udat_open(UDAT_NONE, UDAT_SHORT, locale.c_str(), utc, -1, nullptr, 0, &status);
  if (U_FAILURE(status)) return {};
  UChar text[64] = {};
  const std::int32_t length = udat_format(format, when, text, 64, nullptr, &status);
  udat_close(format);
  // A text of exactly 64 units fills the buffer without an error but has no terminator, so the
  // length is tested too.
  if (U_FAILURE(status) || length <= 0 || length >= 64) return {};
  char utf8[256] = {};
  std::int32_t utf8Length = 0;
  u_strToUTF8(utf8, sizeof utf8, &utf8Length, text, length, &status);
  if (U_FAILURE(status)) return {};
  return std::string(utf8, static_cast<std::size_t>(utf8Length));
}

}  // namespace

void FollowLocaleDates(bool follow) {
  following = follow;
}

std::string WeekdayName(int year, int month, int day) {
  if (const std::string locale = dateLocale(); !locale.empty()) {
    std::string name = formatted(locale, year, month, day, u"EEEE");
    if (!name.empty()) return name;
  }
  // Julian day 0 was a Monday.
  return kWeekdays[JulianDay(year, month, day) % 7];
}

std::string ShortDate(int year, int month, int day) {
  if (const std::string locale = dateLocale(); !locale.empty()) {
    std::string date = formatted(locale, year, month, day, nullptr);
    if (!date.empty()) return date;
  }
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", day, month, year % 100);
  return date;
}

}  // namespace vocanto
