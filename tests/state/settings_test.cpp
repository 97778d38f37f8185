// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Runs the reading and writing of lexo.ini against real files in a temporary directory. The
// constructor points g.dataDirectory at that directory, the tests put exact bytes there, and the
// calls under test find the file through g. Members initialise in the order they are declared,
// before the constructor's body runs; g refers into s, so s has to stay above it. The number
// parser tested last needs no file and stands outside the fixture.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { g.dataDirectory = dir.path().string(); }
  TempDir dir;
  TestState s;
  Global& g = s.global;
};

// A value that reads as the default "x" is reported absent, even if the file holds it; "X" is
// present, because that comparison minds case while section and key names do not. One place of the
// size goes unused: with 20, the 23 digits come back as 19. With size 1 no character fits, and the
// empty result counts as absent, unlike the empty value read with size 20.
TEST_F(SettingsTest, ReadSettingTellsPresentFromAbsent) {
  const struct {
    const char* lines;
    const char* key;
    std::size_t size;
    bool present;
    const char* value;
  } cases[] = {
      {"[State]\nCycleF3=5\n", "CycleF3", 20, true, "5"},
      {"[state]\ncyclef3=5\n", "CycleF3", 20, true, "5"},
      {"[State]\nCycleF3=x\n", "CycleF3", 20, false, "x"},
      {"[State]\nCycleF3=  x \n", "CycleF3", 20, false, "x"},
      {"[State]\nCycleF3=X\n", "CycleF3", 20, true, "X"},
      {"[State]\nCycleF3=\n", "CycleF3", 20, true, ""},
      {"[State]\nCycleF3=5\n", "CycleF2", 20, false, "x"},
      {"", "CycleF3", 20, false, "x"},
      {"[State]\nCycleF3=12345678901234567890123\n", "CycleF3", 20, true, "1234567890123456789"},
      // Cut to one character, "xy" reads as the default.
      {"[State]\nCycleF3=xy\n", "CycleF3", 2, false, "x"},
      {"[State]\nCycleF3=5\n", "CycleF3", 1, false, ""},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "lexo.ini", c.lines);
    // Starts with other text so that a call that leaves the value untouched fails, also where the
    // key is absent.
    std::string value = "stale";
    EXPECT_EQ(ReadSetting(g, "State", c.key, value, c.size), c.present) << c.lines;
    EXPECT_EQ(value, c.value) << c.lines;
  }
}

// The default "x" counts as no name, like an empty one. Reserved names are refused whatever their
// case, and a copy is known by its ending: ".damaged.3" is refused, but ".damaged.x" is taken
// because no number follows.
TEST_F(SettingsTest, OnlyAPlainCardFileNameIsTaken) {
  const struct {
    const char* voc;
    const char* taken;  // null: none
  } cases[] = {
      {"UV0.VKT", "UV0.VKT"},
      {"../UV0.VKT", nullptr},
      {"/etc/passwd", nullptr},
      {"a\\b.VKT", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {"x", nullptr},
      {"", nullptr},
      // The program's own files and copies are never a card file.
      {"lexo.ini", nullptr},
      {"LEXO.INI", nullptr},
      {".vocanto.lock", nullptr},
      {"dates.vkt", nullptr},
      {"vkhlp.html", nullptr},
      {"UV0.BAK", nullptr},
      {"EN_DE.dic", nullptr},
      {"UV0.VKT.damaged", nullptr},
      {"UV0.VKT.damaged.3", nullptr},
      {"UV0.BAK.kept", nullptr},
      {"UV0.VKT.changed.12", nullptr},
      {".UV0.VKT.new", nullptr},
      {".UV0.BAK.old", nullptr},
      // Names that only look alike are card files as any other.
      {"words.vkt", "words.vkt"},
      {"damaged", "damaged"},
      {"lexo.ini.VKT", "lexo.ini.VKT"},
      {"UV0.VKT.damaged.x", "UV0.VKT.damaged.x"},
      {"kept.VKT", "kept.VKT"},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "lexo.ini", std::string("[User0]\nVoc=") + c.voc + "\n");
    const SettingsSnapshot settings(g);
    const std::optional<std::string> name = ReadCardFileName(settings, "User0");
    // A mismatch ends the test here, so *name is not read from an empty optional below.
    ASSERT_EQ(name.has_value(), c.taken != nullptr) << c.voc;
    if (c.taken) {
      EXPECT_EQ(*name, c.taken);
    }
  }
}

TEST_F(SettingsTest, ASnapshotKeepsWhatTheFileSaidWhenItWasTaken) {
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=1\n");
  const SettingsSnapshot settings(g);
  // Replaces the file after the snapshot: the snapshot must still answer 1, while ReadSetting goes
  // to the file again and finds 2.
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=2\n");
  std::string value;
  ASSERT_TRUE(settings.read("State", "LastUser", value, 20));
  EXPECT_EQ(value, "1");
  ASSERT_TRUE(ReadSetting(g, "State", "LastUser", value, 20));
  EXPECT_EQ(value, "2");
}

TEST_F(SettingsTest, NoSettingsFileWithoutADataDirectory) {
  g.dataDirectory.clear();
  EXPECT_TRUE(SettingsFilePath(g).empty());
  std::string value;
  EXPECT_FALSE(ReadSetting(g, "State", "LastUser", value, 20));
  EXPECT_FALSE(WriteSetting(g, "State", "LastUser", "1"));
}

// A new key goes after its section's last entry, before the blank line; a new section goes at the
// end. The comment line and the CRLF line ends stay as they were.
TEST_F(SettingsTest, WriteSettingKeepsTheRestOfTheFile) {
  const std::string before = "; Vocanto\r\n[State]\r\nCycleF1=2\r\n\r\n[User0]\r\nName=Anna\r\n";
  WriteFile(dir / "lexo.ini", before);
  ASSERT_TRUE(WriteSetting(g, "State", "LastUser", "0"));
  ASSERT_TRUE(WriteSetting(g, "User1", "Name", "Bo"));
  EXPECT_EQ(ReadFile(dir / "lexo.ini"),
            "; Vocanto\r\n[State]\r\nCycleF1=2\r\nLastUser=0\r\n\r\n[User0]\r\nName=Anna\r\n"
            "[User1]\r\nName=Bo\r\n");

  // Writing an empty value removes the key's line but leaves its section, so the [User1] header
  // remains.
  ASSERT_TRUE(WriteSetting(g, "State", "LastUser", ""));
  ASSERT_TRUE(WriteSetting(g, "User1", "Name", ""));
  EXPECT_EQ(ReadFile(dir / "lexo.ini"), before + "[User1]\r\n");
  std::string value;
  EXPECT_FALSE(ReadSetting(g, "State", "LastUser", value, 20));
}

TEST_F(SettingsTest, WriteSettingFailsWhereTheFileCannotBe) {
  // This directory does not exist, and WriteSetting must report that instead of succeeding.
  g.dataDirectory = (dir / "gone").string();
  EXPECT_FALSE(WriteSetting(g, "State", "LastUser", "1"));
}

// Leading blanks are skipped, a sign must touch its digits, and reading stops at the first other
// character: "  \t12days" gives 12, "- 5" gives 0. Numbers out of range stop at the nearest limit,
// so 2147483648 gives 2147483647.
TEST(ReadSettingNumber, ReadsLikeTheProgram) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    const char* text;
    std::int32_t number;
  } cases[] = {
      {"7", 7},
      {"-5", -5},
      {"+5", 5},
      {"0", 0},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"  \t12days", 12},
      {"1 2", 1},
      {"007", 7},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"99999999999999999999999999", kMax},
      {"-2147483648", kMin},
      {"-2147483649", kMin},
      {"-99999999999999999999999999", kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadSettingNumber(c.text), c.number) << c.text;
}

}  // namespace
}  // namespace vocanto
