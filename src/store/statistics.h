// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's training history: 364 day records, record 0 the current day.
//
// Stream form (object version 1): base version, the reserved word, then for each record 18
// words: day, month, year; answered 1, right 1, stock 1; answered 2, right 2, stock 2;
// answered 3, right 3, stock 3; answered 4, right 4, stock 4; stock 5; new today; total.
#pragma once

#include <array>
#include <cstdint>

#include "store/object_stream.h"

namespace vocanto {

struct DayRecord {
  std::int32_t day = 0;  // 1..31; 0 in a record never used
  std::int32_t month = 0;
  std::int32_t year = 0;
  std::array<std::int32_t, 4> answered{};  // compartments 1..4
  std::array<std::int32_t, 4> right{};
  std::array<std::int32_t, 5> stock{};  // compartments 1..5 when the record was opened
  std::int32_t newToday = 0;
  std::int32_t total = 0;
  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

class TStatistics : public TStreamableBase {
 public:
  static constexpr const char* kClassName = "TStatistics";
  static constexpr std::size_t kDays = 364;

  const char* StreamableName() const override { return kClassName; }
  void Write(opstream& out) const override;
  void Read(ipstream& in, std::int32_t objectVersion) override;

  std::int32_t reserved = 0;
  std::array<DayRecord, kDays> days{};
};

using CompartmentCounters = std::array<std::int32_t, 12>;

}  // namespace vocanto
