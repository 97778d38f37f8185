// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character_bar/character_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// Covers the character bar from its stored text to its place on the screen. A definition, a count
// followed by character codes, is parsed into a list; the dialog edits a working copy, and storing
// writes the text, the on/off switch and the changed flag to the global state. Editing leaves the
// stored definition alone, but inserting a character switches the bar on at once. The layout and
// placement tests work on plain numbers, without a window. Many expected lists are runs built by
// Codes: 192 and 64 give 192 to 255.
BarCodes Codes(int first, int n) {
  BarCodes codes;
  for (int i = 0; i < n; ++i) codes.push_back(static_cast<std::uint8_t>(first + i));
  return codes;
}

// Builds the stored form apart from WriteBarDefinition, so that a fault shared by writer and
// parser cannot pass unseen.
std::string Definition(const BarCodes& codes) {
  std::string text = std::to_string(codes.size());
  for (std::uint8_t c : codes) text += "," + std::to_string(c);
  return text;
}

TEST(BarDefinition, ReadsTheStoredForm) {
  BarCodes oneThenBlanks(128, 32), oneThenZeros(128, 0);
  oneThenBlanks[0] = oneThenZeros[0] = 1;
  // Codes are taken modulo 256: 300 - 256 = 44, -1 gives 255, and 4294967361, which is 2^32 + 65,
  // gives 65. The count decides the length: 3,65 announces three codes, so two places are filled,
  // whereas the codes after a count of -3 are ignored.
  const struct {
    std::string definition;
    BarCodes bar;     // a missing code is a blank
    BarCodes dialog;  // a missing code is 0
  } cases[] = {
      {"0", {}, {}},
      {"2,65,66", {65, 66}, {65, 66}},
      {Definition(Codes(192, 64)), Codes(192, 64), Codes(192, 64)},
      {Definition(Codes(0, 128)), Codes(0, 128), Codes(0, 128)},
      // Fewer codes than announced.
      {"3,65", {65, 32, 32}, {65, 0, 0}},
      {"2", {32, 32}, {0, 0}},
      // Fields without a number count as missing; blanks and text after a number do not.
      {"3,65,,x66", {65, 32, 32}, {65, 0, 0}},
      {"2, 65 ,66;", {65, 66}, {65, 66}},
      // Codes outside 0..255 keep their low 8 bits.
      {"3,300,-1,4294967361", {44, 255, 65}, {44, 255, 65}},
      // More than the bar holds: the first 128.
      {Definition(Codes(0, 200)), Codes(0, 128), Codes(0, 128)},
      {"99999999999999999999999,1", oneThenBlanks, oneThenZeros},
      // Damaged counts give an empty bar.
      {"", {}, {}},
      {"x", {}, {}},
      {"-3,65,66,67", {}, {}},
      {",65", {}, {}},
      {std::string("2,65\0,66", 8), {65, 66}, {65, 66}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseBarDefinition(c.definition, kBarMissingCode), c.bar) << c.definition;
    EXPECT_EQ(ParseBarDefinition(c.definition, kDialogMissingCode), c.dialog) << c.definition;
  }
}

// The prefix 2,65, takes 5 characters. With 693 blanks the first 6 is character 699 and the second
// is cut off, so the code is 6; one blank more pushes both digits out, and the place takes the
// missing code 32.
TEST(BarDefinition, ReadsOnlyThe699FirstCharacters) {
  // The second code's digits straddle the limit: only the first of them is read.
  std::string definition = "2,65," + std::string(693, ' ') + "66";
  EXPECT_EQ(ParseBarDefinition(definition, kBarMissingCode), (BarCodes{65, 6}));
  definition = "2,65," + std::string(694, ' ') + "66";
  EXPECT_EQ(ParseBarDefinition(definition, kBarMissingCode), (BarCodes{65, 32}));
  // A huge damaged definition costs no more than its first characters.
  EXPECT_EQ(ParseBarDefinition("1" + std::string(10'000'000, ','), kDialogMissingCode),
            (BarCodes{0}));
}

TEST(BarDefinition, IsWrittenAsCountAndCodes) {
  const struct {
    BarCodes codes;
    std::string text;
  } cases[] = {
      {{}, "0"},
      {{65, 66}, "2,65,66"},
      {{0, 9, 255}, "3,0,9,255"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteBarDefinition(c.codes), c.text);
  for (const BarCodes& codes : {Codes(192, 64), Codes(0, 17), Codes(128, 128)})
    EXPECT_EQ(ParseBarDefinition(WriteBarDefinition(codes), kBarMissingCode), codes);
}

TEST(BarDefinition, OkSwitchesTheBarOnOnlyWithCharactersAndTheBoxTicked) {
  const struct {
    BarCodes codes;
    bool ticked;
    std::int32_t switchedOn;
  } cases[] = {
      {{65}, true, 1},
      {{65}, false, 0},
      {{}, true, 0},  // an empty bar is off even when ticked
      {{}, false, 0},
  };
  for (const auto& c : cases) {
    TestState s;
    // Starts from the opposite switch value, so a store that leaves it untouched fails.
    s.global.header.barSwitchedOn = 1 - c.switchedOn;
    StoreBarDefinition(s.global, c.codes, c.ticked);
    EXPECT_EQ(s.global.header.barDefinition, WriteBarDefinition(c.codes));
    EXPECT_EQ(s.global.header.barSwitchedOn, c.switchedOn) << c.codes.size() << c.ticked;
    EXPECT_TRUE(s.global.cardFileChanged);
  }
}

// Steps on the working copy of the definition dialog.
struct Step {
  enum class Kind { insert, erase, scroll, clear } kind;
  int value = 0;  // the code inserted, or the scroll position
};
Step Insert(int code) {
  return {Step::Kind::insert, code};
}
Step Scroll(int position) {
  return {Step::Kind::scroll, position};
}
const Step kDelete{Step::Kind::erase};
const Step kClear{Step::Kind::clear};

// Scroll positions count from 1 and Position from 0, so ScrollTo(31) gives position 30. Position
// may also stand behind the last code. Row is Position minus Top. Scrolling below the preview
// makes the position its top row, while scrolling above it aims for row 15: from top 30,
// ScrollTo(25) gives position 24 and top 9. Near the start the top stops at 0.
TEST(BarWorkingCopy, InsertionDeletionAndThePreviewRows) {
  BarCodes full = Codes(0, 128);
  // The last code, 127, drops out to make room for 200. The position stays at 5, whereas with room
  // left it moves behind the new character.
  BarCodes fullAfterInsert = Codes(0, 127);
  fullAfterInsert.insert(fullAfterInsert.begin() + 5, 200);
  // Deleting takes the code at the position, or the last one when the position is behind it: 1, 2,
  // 3 at position 3 becomes 1, 2 at position 2. Deleting can also move the top: at position 35
  // with top 30, the top goes to 29 and row 5 becomes 6, while on rows 1 and 15 the top stays.
  const struct {
    const char* what;
    BarCodes start;
    std::vector<Step> steps;
    BarCodes codes;  // empty: the codes are not checked
    int count, position, top, row;
  } cases[] = {
      {"typing into an empty bar", {}, {Insert(65), Insert(66)}, {65, 66}, 2, 2, 0, 2},
      {"inserting in the middle", {1, 2, 3}, {Scroll(2), Insert(9)}, {1, 9, 2, 3}, 4, 2, 0, 2},
      {"inserting on row 15 scrolls", Codes(0, 15), {Scroll(16), Insert(99)}, {}, 16, 16, 1, 15},
      {"a full bar drops its last", full, {Scroll(6), Insert(200)}, fullAfterInsert, 128, 5, 0, 5},
      {"a full bar keeps nothing at its end",
       full,
       {Scroll(129), Insert(200)},
       full,
       128,
       128,
       128,
       0},
      {"deleting in an empty bar", {}, {kDelete}, {}, 0, 0, 0, 0},
      {"deleting at the position", {1, 2, 3}, {kDelete}, {2, 3}, 2, 0, 0, 0},
      {"deleting after the last", {1, 2, 3}, {Scroll(4), kDelete}, {1, 2}, 2, 2, 0, 2},
      {"deleting back above the preview", Codes(0, 40), {Scroll(41), kDelete}, {}, 39, 39, 39, 0},
      {"deleting low in a scrolled preview",
       Codes(0, 40),
       {Scroll(31), Scroll(36), kDelete},
       {},
       39,
       35,
       29,
       6},
      {"deleting on row 1", Codes(0, 40), {Scroll(31), Scroll(32), kDelete}, {}, 39, 31, 30, 1},
      {"deleting on row 15 keeps the row",
       Codes(0, 40),
       {Scroll(31), Scroll(25), kDelete},
       {},
       39,
       24,
       9,
       15},
      {"clearing", Codes(0, 40), {Scroll(31), kClear}, {}, 0, 0, 0, 0},
      // The scroll bar: the position follows, the preview keeps it in sight.
      {"scrolling within the preview", Codes(0, 20), {Scroll(6)}, {}, 20, 5, 0, 5},
      {"scrolling below the preview", Codes(0, 40), {Scroll(31)}, {}, 40, 30, 30, 0},
      {"scrolling above the preview", Codes(0, 40), {Scroll(31), Scroll(25)}, {}, 40, 24, 9, 15},
      {"scrolling up near the start", Codes(0, 40), {Scroll(31), Scroll(10)}, {}, 40, 9, 0, 9},
      {"scrolling up to 16", Codes(0, 40), {Scroll(31), Scroll(17)}, {}, 40, 16, 1, 15},
      {"scrolling past the end", {1, 2, 3}, {Scroll(10)}, {}, 3, 3, 0, 3},
  };
  for (const auto& c : cases) {
    TestState s;
    BarWorkingCopy bar(c.start);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Kind::insert:
          bar.InsertBarCharacter(s.global, static_cast<std::uint8_t>(step.value));
          break;
        case Step::Kind::erase:
          bar.Delete();
          break;
        case Step::Kind::scroll:
          bar.ScrollTo(step.value);
          break;
        case Step::Kind::clear:
          bar.Clear();
          break;
      }
    }
    if (!c.codes.empty()) {
      EXPECT_EQ(bar.Codes(), c.codes) << c.what;
    }
    EXPECT_EQ(bar.Count(), c.count) << c.what;
    EXPECT_EQ(bar.Position(), c.position) << c.what;
    EXPECT_EQ(bar.Top(), c.top) << c.what;
    EXPECT_EQ(bar.Row(), c.row) << c.what;
    EXPECT_EQ(bar.ScrollMaximum(), c.count + 1) << c.what;
    // The preview shows up to 16 characters from the top one on.
    const auto preview = bar.PreviewCodes();
    // A top of 30 in 40 codes shows 10, a top of 39 in 39 shows none, and then there is no first
    // entry to compare.
    const int shown = std::max(0, std::min(16, c.count - c.top));
    ASSERT_EQ(static_cast<int>(preview.size()), shown) << c.what;
    if (shown > 0) {
      EXPECT_EQ(preview[0], bar.Codes()[static_cast<std::size_t>(c.top)]) << c.what;
    }
  }
}

TEST(BarWorkingCopy, InsertingSwitchesTheBarOnAtOnce) {
  TestState s;
  BarWorkingCopy bar;
  bar.InsertBarCharacter(s.global, 65);
  EXPECT_EQ(s.global.header.barSwitchedOn, 1);
  EXPECT_EQ(s.global.header.barDefinition, "0");  // the definition waits for "OK"
}

TEST(BarWorkingCopy, PresetsNeedTheirCharacterSet) {
  const std::string cyrillic =
      "The foreign language font is not a Cyrillic character set.\n"
      "Please choose a Cyrillic character set font in the menu:\n"
      "\"Options, Fonts, Foreign language window, Change font\"\n"
      "and be sure to set Cyrillic in the \"Script\" combobox.";
  const std::string greek =
      "The foreign language font is not a Greek character set.\n"
      "Please choose a Greek character set font in the menu:\n"
      "\"Options, Fonts, Foreign language window, Change font\"\n"
      "and be sure to set Greek in the \"Script\" combobox.";
  // A preset loads with its own character set, 204 for Russian and 161 for Greek, and is refused
  // with 0 or with that of the other language. The codes run from 192 to 255 and from 193 to 254.
  const struct {
    BarPreset preset;
    std::uint8_t charSet;
    BarCodes loaded;      // empty: refused
    std::string warning;  // empty: none
  } cases[] = {
      {BarPreset::russian, 204, Codes(192, 64), ""},
      {BarPreset::russian, 0, {}, cyrillic},
      {BarPreset::russian, 161, {}, cyrillic},
      {BarPreset::greek, 161, Codes(193, 62), ""},
      {BarPreset::greek, 0, {}, greek},
      {BarPreset::greek, 204, {}, greek},
  };
  for (const auto& c : cases) {
    RecordingMessages messages;
    BarWorkingCopy bar({7, 8, 9});
    // Moves the position to 2, so both results can be told apart: a refusal keeps the 2, a loaded
    // preset goes back to 0.
    bar.ScrollTo(3);
    EXPECT_EQ(bar.LoadPreset(c.preset, c.charSet, messages), !c.loaded.empty());
    if (c.loaded.empty()) {
      EXPECT_EQ(bar.Codes(), (BarCodes{7, 8, 9}));
      EXPECT_EQ(bar.Position(), 2);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.warning);
      EXPECT_EQ(messages.shown[0].caption, "Vocanto");
      EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
      EXPECT_EQ(messages.shown[0].buttons, MessageButtons::ok);
    } else {
      EXPECT_EQ(bar.Codes(), c.loaded);
      EXPECT_EQ(bar.Position(), 0);
      EXPECT_EQ(bar.Row(), 0);
      EXPECT_EQ(bar.ScrollMaximum(), static_cast<int>(c.loaded.size()) + 1);
      EXPECT_TRUE(messages.shown.empty());
    }
  }
}

// The cell is a sixth of the resolution, 96 / 6 = 16. The font heights fit dpi * 8 / 72 with the
// fraction dropped and a minus sign: 96 gives 10.67 and so -10, 120 gives 13.33 and so -13.
TEST(BarSizes, FollowTheScreenResolution) {
  const struct {
    int dpi, cell, fontHeight;
  } cases[] = {{96, 16, -10}, {120, 20, -13}, {72, 12, -8}, {144, 24, -16}};
  for (const auto& c : cases) {
    EXPECT_EQ(BarCellSize(c.dpi), c.cell) << c.dpi;
    EXPECT_EQ(BarFontHeight(c.dpi), c.fontHeight) << c.dpi;
  }
}

TEST(BarLayout, ColumnsOfSixteenAndTheStrip) {
  const WindowMetrics m{4, 3, 1, 1, 20};
  const int d = 16;
  const BarLayout empty = LayOutBar(0, d, m);
  EXPECT_TRUE(empty.buttons.empty());
  EXPECT_EQ(empty.strip, (BarRect{0, 256, 0, 9}));
  EXPECT_EQ(empty.windowWidth, 8);  // two dialog frames
  EXPECT_EQ(empty.windowHeight, 256 + 15 + 20);

  // Buttons fill a column from top to bottom before the next one starts: index 15 sits at y = 15 *
  // 16 = 240, index 16 opens the second column.
  const BarLayout two = LayOutBar(17, d, m);
  EXPECT_EQ(two.columns, 2);
  ASSERT_EQ(two.buttons.size(), 17u);
  EXPECT_EQ(two.buttons[15], (BarRect{0, 240, 16, 16}));
  EXPECT_EQ(two.buttons[16], (BarRect{16, 0, 16, 16}));
  EXPECT_EQ(two.strip, (BarRect{0, 256, 32, 9}));
  EXPECT_EQ(two.clientWidth, 32);
  EXPECT_EQ(two.clientHeight, 256 + 9);
  EXPECT_EQ(two.windowWidth, 32 + 8);

  EXPECT_EQ(LayOutBar(128, d, m).columns, 8);
  EXPECT_EQ(LayOutBar(16, d, m).columns, 1);
}

// A bar never moved stands where it covers no field: beside its dialog where the screen has
// room, level with the foreign-language field, else under or above the dialog.
TEST(BarPlace, ANeverMovedBarCoversNoFieldOfItsDialog) {
  const BarRect screen{0, 0, 1280, 1024};
  const BarRect dialog{400, 300, 415, 284};
  const int width = 38, height = 300;
  // Each case rules out the places before it. A dialog that ends at 1280 leaves no room on its
  // right, so the bar goes to 880 - 38 = 842. From a field at 900 a height of 300 would reach
  // 1200, so the bar moves up to 1024 - 300 = 724. When neither the sides nor the space below or
  // above will do, it takes the screen's right edge, 1280 - 38 = 1242.
  const struct {
    BarRect dialog;
    BarRect screen;
    BarRect place;
  } cases[] = {
      {dialog, screen, {815, 400, width, height}},                // right of it
      {{880, 300, 400, 284}, screen, {842, 400, width, height}},  // no room right: left
      {{400, 800, 415, 284}, screen, {815, 724, width, height}},  // moved up to stay on it
      {{0, 100, 1260, 284}, screen, {0, 384, width, height}},     // under it
      {{0, 700, 1260, 300}, screen, {0, 400, width, height}},     // above it
      {{0, 0, 1260, 1000}, screen, {1242, 100, width, height}},   // the screen's edge
      {{0, 100, 1260, 284}, {0, 0, 1280, 600}, {1242, 200, width, height}},  // nowhere else
  };
  for (const auto& c : cases) {
    const int field = c.dialog.y + 100;  // the foreign-language field's top
    EXPECT_EQ(PlaceUnmovedBar(c.dialog, width, height, field, c.screen), c.place)
        << c.dialog.x << "," << c.dialog.y;
  }
}

TEST(BarPlace, OffsetsZeroAreABarNeverMoved) {
  TestState s;
  EXPECT_TRUE(BarNeverMoved(s.global));
  RememberBarPosition(s.global, 130, 100, 100, 100);
  EXPECT_FALSE(BarNeverMoved(s.global));
  EXPECT_EQ(s.global.header.barOffsetX, 30);
  EXPECT_EQ(s.global.header.barOffsetY, 0);
  EXPECT_TRUE(s.global.cardFileChanged);
}

TEST(DefinitionLayout, TableCellsUnderThePointer) {
  const WindowMetrics m;  // borders of 1 pixel
  const int d = 16;
  // With d = 16 the table is 16 * 16 pixels plus 3, 259 in all, and the preview is one cell plus
  // the same 3, with the scroll bar joined to it.
  const DefinitionLayout layout = LayOutDefinitionDialog(d, m, 17, 60);
  EXPECT_EQ(layout.table, (BarRect{20, 20, 259, 259}));
  EXPECT_EQ(layout.preview, (BarRect{291, 20, 19, 259}));
  EXPECT_EQ(layout.scrollBar, (BarRect{310, 20, 17, 259}));
  EXPECT_EQ(layout.controlsLeft, 259 + 19 + 64);
  EXPECT_EQ(layout.windowWidth, 259 + 19 + 96 + 60);
  EXPECT_EQ(layout.windowHeight, 259 + 80);
  EXPECT_EQ(layout.ControlTop(DefinitionControl::deleteButton, 20), 50);
  EXPECT_EQ(layout.ControlTop(DefinitionControl::ok, 20), 199);

  // Cells start at 21, one pixel inside the table's edge at 20, and end at 21 + 255; pixel 21 +
  // 256 no longer hits one. TableCell takes the row first, so x picks the second number and y the
  // first.
  const struct {
    int x, y;
    std::optional<TableCell> cell;
  } cases[] = {
      {21, 21, TableCell{0, 0}},
      {21 + 3 * 16 + 8, 21 + 14 * 16 + 8, TableCell{14, 3}},
      {21 + 255, 21 + 255, TableCell{15, 15}},
      {20, 30, std::nullopt},  // the frame
      {21 + 256, 30, std::nullopt},
      {30, 21 + 256, std::nullopt},
      {300, 100, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TableCellAt(layout, d, m, c.x, c.y), c.cell) << c.x << c.y;
  // The code is row * 16 + column, 14 * 16 + 3 = 227, and the rectangle starts at x = 21 + 3 * 16
  // = 69 and y = 21 + 14 * 16 = 245.
  EXPECT_EQ((TableCell{14, 3}).code(), 227);
  EXPECT_EQ(TableCellRect(layout, d, m, TableCell{14, 3}), (BarRect{69, 245, 16, 16}));
}

}  // namespace
}  // namespace vocanto
