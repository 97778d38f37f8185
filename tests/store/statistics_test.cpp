// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/statistics.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace vocanto {
namespace {

TEST(StatisticsStream, HasItsFixedSizeAndFieldOrder) {
  TStatistics statistics;
  statistics.reserved = 77;
  DayRecord& r = statistics.days[0];
  r = DayRecord{22, 12, 2026, {11, 12, 13, 14}, {21, 22, 23, 24}, {31, 32, 33, 34, 35}, 4, 99};
  opstream out;
  out.WriteObject(&statistics);
  const std::string bytes = out.Bytes().substr(5);
  // Marker, prefix and length-prefixed class name take 17 bytes, the two versions 8 and reserved
  // 4, so the days start at 29; 364 x 18 x 4 = 26208 bytes of days and the closing byte make
  // 26238.
  ASSERT_EQ(bytes.size(), 26238u);
  // The stream header put in front makes the reader take four-byte words.
  const std::string record0 = std::string(":\x01\x01\0\0", 5) + bytes.substr(29, 18 * 4);
  ipstream words(record0);
  std::vector<std::int32_t> got;
  for (int i = 0; i < 18; ++i) got.push_back(words.ReadWord());
  // The groups are interleaved in the stream: the first elements together (11, 21, 31), then the
  // second ones; 35, the fifth element of the longer group, follows alone.
  EXPECT_EQ(got, (std::vector<std::int32_t>{22, 12, 2026, 11, 21, 31, 12, 22, 32, 13, 23, 33, 14,
                                            24, 34, 35, 4, 99}));

  ipstream in(out.Bytes());
  const auto back = in.ReadObject();
  ASSERT_NE(back, nullptr);
  const auto& read = dynamic_cast<const TStatistics&>(*back);
  EXPECT_EQ(read.reserved, 77);
  EXPECT_EQ(read.days, statistics.days);
}

TEST(StatisticsStream, EmptyObjectComesBackEmpty) {
  const TStatistics empty;
  opstream out;
  out.WriteObject(&empty);
  ipstream in(out.Bytes());
  const auto back = in.ReadObject();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(dynamic_cast<const TStatistics&>(*back).days, empty.days);
}

}  // namespace
}  // namespace vocanto
