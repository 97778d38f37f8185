// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/cycles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using Cycles = std::array<std::int32_t, 6>;

constexpr Date kToday{2026, 12, 22};
constexpr std::int32_t kMax = kLongestCycle;

// The date line of the day `offset` days from today.
std::string dateLine(int offset, DayNumber today = DayNumberOf(kToday)) {
  const Date date = DateOf(today + static_cast<DayNumber>(offset));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d:%d\n", date.year, date.month, date.day);
  return text;
}

// A days-off file: a title line, then the given lines.
std::string daysOffFile(const std::vector<std::string>& lines) {
  std::string file = "Days off\n";
  for (const std::string& line : lines) file += line;
  return file;
}

// The cycles come in by value, so constants such as kDefault stay unchanged between rows.
Cycles adjusted(Cycles cycles, std::string_view file, Date today = kToday) {
  AdjustCyclesForDaysOff(cycles, DayNumberOf(today), file);
  return cycles;
}

// Slots 0 and 5 take no part in the adjustment and stay 0.
Cycles table(std::int32_t c1, std::int32_t c2, std::int32_t c3, std::int32_t c4) {
  return {0, c1, c2, c3, c4, 0};
}

const Cycles kDefault = table(1, 3, 7, 14);

TEST(DaysOff, WorkedExamples) {
  struct Case {
    const char* name;
    std::vector<int> daysOff;  // offsets from today
    Cycles expected;
  };
  // With days 1, 2 and 5 off, the third free day is today + 4: 3 free and 2 off give 5. The
  // seventh is today + 9, after three days off, which gives 10.
  const Case cases[] = {
      {"no dates", {}, table(1, 3, 7, 14)},
      {"today", {0}, table(2, 4, 8, 15)},
      {"tomorrow", {1}, table(1, 4, 8, 15)},
      {"tomorrow, the day after and today + 5", {1, 2, 5}, table(1, 5, 10, 17)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (int offset : c.daysOff) lines.push_back(dateLine(offset));
    EXPECT_EQ(adjusted(kDefault, daysOffFile(lines)), c.expected) << c.name;
  }
}

TEST(DaysOff, EdgeCasesOfTheWalk) {
  struct Case {
    const char* name;
    Cycles configured;
    std::string file;
    Cycles expected;
  };
  // Negative cycles are due at once but wait their turn, so -5, -1, 0 and 2 become 1, 2, 3 and 4.
  // A date before the day already reached is skipped, which covers repeats, yesterday and unsorted
  // lines. With today + 3 off, the cycle of 3 has already settled after today + 2, so only 7 and
  // 14 grow.
  const Case cases[] = {
      {"empty file", table(1, 3, 7, 14), "", table(1, 3, 7, 14)},
      {"title only, cycle 0", table(0, 3, 7, 14), "Days off\n", table(1, 3, 7, 14)},
      {"cycle 0 and today off", table(0, 3, 7, 14), daysOffFile({dateLine(0)}), table(1, 4, 8, 15)},
      {"negative cycles settle one a day", table(-5, -1, 0, 2), "", table(1, 2, 3, 4)},
      {"lowest cycle", table(INT32_MIN, 3, 7, 14), "", table(1, 3, 7, 14)},
      {"equal cycles", table(1, 3, 3, 14), "", table(1, 3, 4, 14)},
      {"shorter after longer", table(7, 3, 1, 14), "", table(7, 8, 9, 14)},
      {"date twice", kDefault, daysOffFile({dateLine(1), dateLine(1)}), table(1, 4, 8, 15)},
      {"date after a later one", kDefault, daysOffFile({dateLine(2), dateLine(1)}),
       table(1, 4, 8, 15)},
      {"yesterday", kDefault, daysOffFile({dateLine(-1)}), kDefault},
      {"day off on the due day does not count", kDefault, daysOffFile({dateLine(3)}),
       table(1, 3, 8, 15)},
      {"dates after every cycle settled", kDefault, daysOffFile({dateLine(20), dateLine(30)}),
       kDefault},
  };
  for (const Case& c : cases) EXPECT_EQ(adjusted(c.configured, c.file), c.expected) << c.name;
}

// Each line stands between the title and a day off on today + 3, and is either ignored, read
// as tomorrow, or ends the list so that today + 3 is not read either.
TEST(DaysOff, ReadingOfLines) {
  const Cycles ignored = table(1, 3, 8, 15);
  // With today + 1 and today + 3 off, the third free day is today + 4, which makes 5; 7 and 14
  // grow by 2.
  const Cycles tomorrow = table(1, 5, 9, 16);
  const Cycles endsList = kDefault;
  struct Case {
    std::string line;
    Cycles expected;
  };
  // These 39 characters are the longest piece read as one line; what follows counts as a line of
  // its own.
  const std::string longComment = "*" + std::string(38, '-');
  // Lines with fewer than three fields are passed over, but three fields that form no calendar
  // date, such as 2026:2:29, end the list. Runs of colons count as one, text behind a number is
  // ignored, and years below 100 get 1900 added.
  const Case cases[] = {
      {"2026:12:23", tomorrow},
      {"*2026:12:23", ignored},
      {"*2026:2:30", ignored},    // read as a date, it would end the list
      {" *2026:12:23", ignored},  // no comment: blanks, then "*" ends the year: 0, so 1900
      {"2026:12", ignored},
      {"2026:12:", ignored},
      {"", ignored},
      {"2026::12:::23", tomorrow},
      {"::2026:12:23", tomorrow},
      {"2026:12:23:17", tomorrow},
      {"2026:12:23 Christmas eve", tomorrow},
      {"  +2026:\t12: 23", tomorrow},
      {"2026x:12y:23z", tomorrow},
      {"2026:12:23" + std::string(29, ' '), tomorrow},       // 39 characters: one line
      {longComment + "2026:12:23", tomorrow},                // the second piece is a line
      {"*" + std::string(35, '-') + "2026:12:23", ignored},  // second piece "6:12:23": 1906
      {"26:12:23", ignored},                                 // 1926
      {"-2026:12:23", ignored},
      {"99999999999:12:23", kDefault},  // far ahead: all settle first; today + 3 comes too late
      {"2026:2:29", endsList},
      {"2026:13:1", endsList},
      {"2026:12:0", endsList},
      {"2026:12:32", endsList},
      {"2026:-12:23", endsList},
      {"a:b:c", endsList},
      {"2026:12:99999999999", endsList},
  };
  for (const Case& c : cases) {
    const std::string file = daysOffFile({c.line + "\n", dateLine(3)});
    EXPECT_EQ(adjusted(kDefault, file), c.expected) << '"' << c.line << '"';
  }
}

TEST(DaysOff, FirstLineIsNeverADate) {
  EXPECT_EQ(adjusted(kDefault, "2026:12:23\n" + dateLine(3)), table(1, 3, 8, 15));
  // Only the first piece of a long title is dropped.
  EXPECT_EQ(adjusted(kDefault, std::string(39, 'T') + "2026:12:23\n" + dateLine(3)),
            table(1, 5, 9, 16));
}

TEST(DaysOff, LineEnds) {
  const Cycles both = table(1, 5, 9, 16);  // tomorrow and today + 3
  EXPECT_EQ(adjusted(kDefault, "Days off\r\n2026:12:23\r\n2026:12:25\r\n"), both);
  // The last line needs no line end to be read.
  EXPECT_EQ(adjusted(kDefault, "Days off\r2026:12:23\r2026:12:25"), both);
}

TEST(DaysOff, LeapDayAndTwoDigitYears) {
  EXPECT_EQ(adjusted(kDefault, "Days off\n2028:2:29\n", Date{2028, 2, 28}), table(1, 4, 8, 15));
  EXPECT_EQ(adjusted(kDefault, "Days off\n98:12:23\n", Date{1998, 12, 22}), table(1, 4, 8, 15));
  EXPECT_EQ(adjusted(kDefault, "Days off\n0:1:2\n", Date{1900, 1, 1}), table(1, 4, 8, 15));
  // Year 100 is taken as it stands, long before today, so nothing changes.
  EXPECT_EQ(adjusted(kDefault, "Days off\n100:1:2\n", Date{1900, 1, 1}), kDefault);
}

// Cycles that reach past the days the file can list: every day after the list's end is free.
TEST(DaysOff, LongCycles) {
  struct Case {
    const char* name;
    Cycles configured;
    std::string file;
    Cycles expected;
  };
  // A cycle of 14 behind one of 500000 settles a day later, at 500001. The year 2600 lies about
  // 210000 days ahead, inside the long cycle; 4000 lies about 720000 ahead, outside it. Results
  // stop at kMax. Of the three far dates the last falls beyond the cycle, so only two days are
  // added.
  const Case cases[] = {
      {"no dates", table(1, 3, 500000, 14), "", table(1, 3, 500000, 500001)},
      {"today off", table(1, 3, 500000, 14), daysOffFile({dateLine(0)}),
       table(2, 4, 500001, 500002)},
      {"day off beyond 2500 but before it settles", table(1, 3, 7, 500000),
       daysOffFile({"2600:1:1\n"}), table(1, 3, 7, 500001)},
      {"day off after it settles", table(1, 3, 7, 500000), daysOffFile({"4000:1:1\n"}),
       table(1, 3, 7, 500000)},
      {"invalid date ends the list", table(1, 3, 7, 500000),
       daysOffFile({dateLine(0), "2026:2:30\n", "2600:1:1\n"}), table(2, 4, 8, 500001)},
      {"longest cycle", table(kMax, 3, 7, 14), daysOffFile({dateLine(0)}),
       table(kMax, kMax, kMax, kMax)},
      {"days off in the far future", table(1, 3, 7, kMax - 5),
       daysOffFile({"100000:1:1\n", "1000000:1:1\n", "2147483647:12:31\n"}),
       table(1, 3, 7, kMax - 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(adjusted(c.configured, c.file), c.expected) << c.name;
}

// The jumps over free days give what the walk day by day gives, where that walk ends: random
// small cycles and dates near today, in any order, with repeats and days before today.
TEST(DaysOff, AgreesWithTheWalkDayByDay) {
  // The plain walk that serves as the yardstick: it steps through one day at a time and counts it
  // as free or off.
  const auto dayByDay = [](Cycles cycles, DayNumber today, const std::vector<int>& offsets) {
    const std::int64_t end = DayNumberOf(Date{2500, 1, 1});
    std::vector<std::int64_t> dates;
    for (int offset : offsets) dates.push_back(std::int64_t{today} + offset);
    // The far end date keeps the walk going over free days after the last day off; cycles of up to
    // 40 settle long before it.
    dates.push_back(end);
    std::int64_t day = today;
    std::int64_t free = 0;
    std::int64_t off = 0;
    std::size_t k = 1;
    for (std::int64_t d : dates) {
      if (d < day) continue;
      while (day <= d && k < 5) {
        ++(day == d ? off : free);
        ++day;
        // Moving k on here, once per step, settles no more than one cycle a day.
        if (free >= cycles[k]) cycles[k++] = static_cast<std::int32_t>(free + off);
      }
    }
    return cycles;
  };
  // A fixed seed repeats the same runs with the same standard library, so a reported run number
  // can be traced.
  std::mt19937 random(20261222);
  const DayNumber today = DayNumberOf(kToday);
  for (int run = 0; run < 500; ++run) {
    Cycles cycles{};
    for (std::size_t k = 1; k <= 4; ++k)
      cycles[k] = std::uniform_int_distribution<std::int32_t>(-3, 40)(random);
    std::vector<int> offsets(std::uniform_int_distribution<std::size_t>(0, 30)(random));
    std::vector<std::string> lines;
    for (int& offset : offsets) {
      offset = std::uniform_int_distribution<int>(-5, 80)(random);
      lines.push_back(dateLine(offset));
    }
    EXPECT_EQ(adjusted(cycles, daysOffFile(lines)), dayByDay(cycles, today, offsets))
        << "run " << run;
  }
}

TEST(DaysOff, ReadsTheFileOfTheDataDirectory) {
  testing::TestState state(kToday);
  Global& g = state.global;
  testing::TempDir dir;
  g.dataDirectory = dir.path().string();
  g.cycles = {5, 0, -4, 7, 14, 6};

  AdjustCyclesForDaysOff(g);  // no file: the configured cycles, odd ones too
  EXPECT_EQ(g.cycles, (Cycles{5, 0, -4, 7, 14, 6}));

  testing::WriteFile(dir / std::string(kDaysOffFileName), daysOffFile({dateLine(0)}));
  AdjustCyclesForDaysOff(g);
  // Cycle 0 settles on the day off itself: 0 free and 1 off give 1. The next day is free and
  // settles -4 at 2. Slots 0 and 5 keep their 5 and 6.
  EXPECT_EQ(g.cycles, (Cycles{5, 1, 2, 8, 15, 6}));
}

TEST(DaysOff, NoDataDirectoryLeavesTheCycles) {
  testing::TestState state(kToday);
  state.global.cycles = table(0, 3, 7, 14);
  AdjustCyclesForDaysOff(state.global);
  // Without a directory no walk takes place; an empty list would have turned the 0 into 1.
  EXPECT_EQ(state.global.cycles, table(0, 3, 7, 14));
}

}  // namespace
}  // namespace vocanto
