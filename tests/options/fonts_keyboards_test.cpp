// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/fonts_keyboards.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// Checks how a table of keyboard layouts becomes sorted lines, how a stored layout name finds its
// line again, and how a selection gets into the global state. A line carries the index of its
// entry in the unsorted table, and TakeLayouts takes such indexes, so both must work on the same
// table. A changed card font goes into the same header but, unlike the layouts, leaves the card
// file unmarked.
std::vector<std::string> namesOf(const std::vector<LayoutLine>& lines) {
  std::vector<std::string> names;
  for (const auto& l : lines) names.push_back(l.name);
  return names;
}

TEST(LayoutLists, AreSortedAndRememberTheirTableEntry) {
  // Russian, a German variant, US English, German, Greek.
  const std::vector<LayoutHandle> table{0x04190419u, 0xf0010407u, 0x04090409u, 0x04070407u,
                                        0x04080408u};
  const auto lines = LayoutLines(table);
  EXPECT_EQ(namesOf(lines),
            (std::vector<std::string>{"English (United States)", "German (Germany)",
                                      "German (Germany)", "Greek (Greece)", "Russian (Russia)"}));
  EXPECT_EQ(lines[1].index, 1u);  // equal lines keep the table's order
  EXPECT_EQ(lines[2].index, 3u);
  EXPECT_EQ(lines[4].index, 0u);

  const struct {
    const char* layoutName;
    std::optional<std::size_t> line;
  } cases[] = {
      {"00000407", 1},
      {"00000419", 4},
      {"F0010409", 0},             // digits read as hex, low 16 bits
      {"0000040c", std::nullopt},  // French is not installed
      {"", std::nullopt},
      {"xyz", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectedLine(lines, c.layoutName), c.line) << c.layoutName;
}

TEST(LayoutLists, TableHoldsAtMost24Layouts) {
  std::vector<LayoutHandle> many;
  // The low words run from 0401 to 041E, so all thirty handles differ and only the limit can
  // shorten the table.
  for (LayoutHandle i = 1; i <= 30; ++i) many.push_back(0x04000400u + i);
  InMemoryKeyboardLayouts keyboards(many);
  EXPECT_EQ(InstalledLayoutTable(keyboards).size(), kInstalledLayoutLimit);
}

TEST(TakeLayouts, StoresTheStandardLayoutOfTheLanguageAndMarksTheFileChanged) {
  TestState s;
  Global& g = s.global;
  const std::vector<LayoutHandle> table{0x04070407u, 0xf0010419u};  // German, a Russian variant
  // Drops the calls made so far, so that the list compared below holds only those of TakeLayouts.
  s.keyboards.calls.clear();
  const LayoutHandle active = s.keyboards.Active();

  TakeLayouts(g, table, 0, 1);
  EXPECT_EQ(g.header.motherLayoutName, "00000407");
  EXPECT_EQ(g.header.foreignLayoutName, "00000419");
  EXPECT_EQ(g.motherLayout, 0x04070407u);
  // The variant F0010419 is not kept as it is: its low word 0419 gives the name 00000419, and the
  // layout in force is 04190419.
  EXPECT_EQ(g.foreignLayout, 0x04190419u);
  EXPECT_EQ(s.keyboards.calls, (std::vector<std::string>{"load:00000407", "load:00000419"}));
  EXPECT_EQ(s.keyboards.Active(), active);  // loaded, not activated
  EXPECT_TRUE(g.cardFileChanged);

  // Cleared so that the next call shows that the file is marked even when neither layout changes.
  g.cardFileChanged = false;
  TakeLayouts(g, table, std::nullopt, 7);  // nothing selected, an index out of range
  EXPECT_EQ(g.header.motherLayoutName, "00000407");
  EXPECT_EQ(g.header.foreignLayoutName, "00000419");
  EXPECT_TRUE(g.cardFileChanged);
}

TEST(ChangeCardFont, IsInForceAtOnceWithoutMarkingTheFile) {
  TestState s;
  FontRecord cyrillic = DefaultCardFont();
  cyrillic.bytes[FontRecord::kCharSet] = 204;
  // The flag true picks the foreign side, so the mother font has to stay at its default.
  ChangeCardFont(s.global, true, cyrillic);
  EXPECT_EQ(s.global.header.foreignFont, cyrillic);
  EXPECT_EQ(s.global.header.motherFont, DefaultCardFont());
  EXPECT_FALSE(s.global.cardFileChanged);
}

}  // namespace
}  // namespace vocanto
