// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/card_file_report.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace vocanto {
namespace {

// Checks the text report of a card file, one tab-separated line per record, and the strict reading
// of ISO dates. Tabs, line breaks and backslashes inside a text are escaped, since a raw tab or
// line break would split a field or a line.
TEST(EscapeText, WritesTheFourSpecialBytes) {
  EXPECT_EQ(EscapeText("a\\b\tc\rd\ne"), "a\\\\b\\tc\\rd\\ne");
  EXPECT_EQ(EscapeText(std::string("\xE9\0z", 3)), std::string("\xE9\0z", 3));
}

TEST(CardFileReport, PrintsTheRecordsInOrder) {
  testing::TestState s;
  Global& g = s.global;
  g.header.banner = "two\tparts";
  g.counters[0] = 1;
  g.counters[6] = 1;
  // Only slot 2 of the days is filled, and it is the only one with a stat line, led by its index.
  g.statistics->days[2] = DayRecord{3, 4, 2025, {1, 2, 3, 4}, {0, 1, 2, 3}, {5, 6, 7, 8, 9}, 1, 2};
  auto card = std::make_unique<TCards>(2461397);
  card->SetTexts("la casa", "das Haus", "line\nbreak");
  g.cards.AddCard(std::move(card));
  EXPECT_EQ(CardFileReport(g),
            "format\t0\n"
            "count\t0\n"
            "banner\ttwo\\tparts\n"
            "options\t8000\t1\t0\t0\t0\t0\t0\t0\n"
            "layouts\t00000407\t00000407\n"
            "counters\t1\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"
            "stat\t2\t3\t4\t2025\t1\t2\t3\t4\t0\t1\t2\t3\t5\t6\t7\t8\t9\t1\t2\n"
            "card\tla casa\tdas Haus\tline\\nbreak\t0\t0\t2461397\t6\t0\t2461397\n");
}

TEST(ParseIsoDate, AcceptsOnlyRealDates) {
  EXPECT_EQ(ParseIsoDate("2026-12-22"), (Date{2026, 12, 22}));
  // 2026-02-30 has the right form, but no such day exists.
  for (const char* bad : {"2026-2-22", "2026-02-30", "20261222", "2026-12-22x", "abcd-ef-gh", ""})
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
}

}  // namespace
}  // namespace vocanto
