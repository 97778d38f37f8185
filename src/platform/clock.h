// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program learns the date and the time of day. Tests set both.
#pragma once

#include "platform/day_number.h"

namespace vocanto {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's local date.
  virtual Date Today() const = 0;
  // Seconds of the current minute, 0..59.
  virtual int SecondsOfMinute() const = 0;

  DayNumber TodayNumber() const { return DayNumberOf(Today()); }
};

// The system's local time.
class SystemClock final : public Clock {
 public:
  Date Today() const override;
  int SecondsOfMinute() const override;
};

// A clock that stands where it is set.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(Date today, int seconds = 0) : today_(today), seconds_(seconds) {}
  Date Today() const override { return today_; }
  int SecondsOfMinute() const override { return seconds_; }
  void Set(Date today, int seconds = 0) {
    today_ = today;
    seconds_ = seconds;
  }

 private:
  Date today_;
  int seconds_;
};

}  // namespace vocanto
