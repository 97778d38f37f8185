// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock.h"

#include <ctime>

namespace vocanto {

namespace {
std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
}  // namespace

Date SystemClock::Today() const {
  const std::tm local = localNow();
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int SystemClock::SecondsOfMinute() const {
  const int seconds = localNow().tm_sec;
  return seconds > 59 ? 59 : seconds;  // a leap second counts as the last one
}

}  // namespace vocanto
