// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/regular_file.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Checks the reading and rewriting of INI settings by section and key. ReadProfileValue and
// EditProfileText work on a text in memory, ReadProfileString and WriteProfileString on a file.
// Names match without regard to case, the first match counts, and an edit keeps the other lines as
// they were, so comments made by hand survive. A file that is not regular or is too large reads as
// the default and is not rewritten.
TEST(ReadProfileValue, FindsKeysAsTheProgramExpects) {
  const struct {
    const char* text;
    const char* section;
    const char* key;
    // Counts the terminating zero of a C buffer, so at most size - 1 characters come back: 12345
    // with size 3 gives 12. The default is cut in the same way, so x with size 1 gives an empty
    // text.
    std::size_t size;
    // A second section of the same name is not searched: with an empty User1 first and the key
    // under a later user1, the default comes back.
    const char* expected;
  } cases[] = {
      {"[State]\nLastUser=2\n", "State", "LastUser", 20, "2"},
      {"[sTATE]\nlastuser=2\n", "State", "LASTUSER", 20, "2"},
      {"[State]\n  LastUser  =  2 4 \t\n", "State", "LastUser", 20, "2 4"},
      {"  [ State ]  trailing\nLastUser=2\n", "State", "LastUser", 20, "2"},
      {"[User1]\nName=\"Bo\"\n", "User1", "Name", 80, "\"Bo\""},  // quotes are text
      {"[User1]\nName=a=b\n", "User1", "Name", 80, "a=b"},
      {"[User1]\nName=\n", "User1", "Name", 80, ""},
      {"[User1]\r\nName=Bo\r\nVoc=UV100.VKT\r\n", "User1", "Voc", 80, "UV100.VKT"},
      {"[User1]\nName=Bo", "User1", "Name", 80, "Bo"},
      {"[User1]\nName=Bo\r", "User1", "Name", 80, "Bo"},
      // Missing: the default.
      {"", "State", "LastUser", 20, "x"},
      {"[State]\nCycleF1=1\n", "State", "LastUser", 20, "x"},
      {"[User1]\nName=Bo\n", "User2", "Name", 80, "x"},
      {"[User1]\n;Name=Bo\n", "User1", "Name", 80, "x"},
      {"Name=Bo\n[User1]\n", "User1", "Name", 80, "x"},  // before any section
      {"[User1]\nName=Bo\n[User2]\n", "User2", "Name", 80, "x"},
      // "[" without "]" is no header: the key stays in the section above.
      {"[User1]\n[User2\nName=Bo\n", "User1", "Name", 80, "Bo"},
      // Duplicates: the first section, and the first key in it.
      {"[User1]\nName=A\nName=B\n", "User1", "Name", 80, "A"},
      {"[User1]\n[User2]\nName=B\n[user1]\nName=A\n", "User1", "Name", 80, "x"},
      // Cut to the buffer.
      {"[State]\nLastUser=12345\n", "State", "LastUser", 3, "12"},
      {"[State]\nLastUser=12345\n", "State", "LastUser", 1, ""},
      {"[State]\nLastUser=12345\n", "State", "LastUser", 0, ""},
      {"", "State", "LastUser", 1, ""},
  };
  for (const auto& c : cases) {
    // The default x is no value in the table, so it tells a missing key from an empty one.
    EXPECT_EQ(ReadProfileValue(c.text, c.section, c.key, "x", c.size), c.expected)
        << testing::Hex(c.text) << " " << c.section << "/" << c.key;
  }
}

TEST(ReadProfileValue, VeryLongAndBinaryLines) {
  const std::string longValue(300000, 'v');
  // Size 80 leaves room for 79 of the 300000 characters.
  EXPECT_EQ(ReadProfileValue("[A]\nk=" + longValue + "\n", "A", "k", "x", 80),
            std::string(79, 'v'));
  std::string binary;
  // 7 and 256 have no common factor, so i * 7 % 256 runs through every byte value. Zero bytes,
  // line ends and brackets thus stand before and after the section.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 7 % 256);
  const std::string text = binary + "\n[A]\nk=1\n" + binary;
  EXPECT_EQ(ReadProfileValue(text, "A", "k", "x", 20), "1");
}

TEST(EditProfileText, ChangesOnlyTheKeyWritten) {
  const struct {
    const char* before;
    // Added lines take the line ends of the text, so a text with CR LF gets CR LF. A last line
    // without a line end is completed first, or the new line would run into it.
    const char* section;
    const char* key;
    // The new value replaces the rest of the line, so "1 ; old" becomes "2" and the remark goes
    // with the old value. The blanks before the value stay.
    const char* value;
    // With duplicate keys a write changes only the first, which is the one a read finds. Removal
    // has to take them all, or the next duplicate would come to light as the value.
    const char* after;
  } cases[] = {
      // In place: everything up to the value stays, and every other line.
      {"; made by hand\n[State]\nLastUser=1\n  junk  \n\n[User1]\nName=Bo\n", "State", "LastUser",
       "2", "; made by hand\n[State]\nLastUser=2\n  junk  \n\n[User1]\nName=Bo\n"},
      {"[state]\n  lastuser =  1 ; old\n", "State", "LastUser", "2", "[state]\n  lastuser =  2\n"},
      {"[State]\nLastUser=\n", "State", "LastUser", "3", "[State]\nLastUser=3\n"},
      {"[A]\r\nk=1\r\nj=2\r\n", "A", "k", "5", "[A]\r\nk=5\r\nj=2\r\n"},
      {"[A]\nk=1", "A", "k", "5", "[A]\nk=5"},
      {"[A]\nk=1\nk=2\n", "A", "k", "5", "[A]\nk=5\nk=2\n"},
      // A new key: after the section's last line that is not blank or a comment.
      {"[A]\nk=1\n\n; about B\n[B]\n", "A", "j", "2", "[A]\nk=1\nj=2\n\n; about B\n[B]\n"},
      {"[A]\n; nothing yet\n", "A", "j", "2", "[A]\nj=2\n; nothing yet\n"},
      {"[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
      {"[A]", "A", "j", "2", "[A]\nj=2\n"},
      {"[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
      {"j=0\n[A]\n", "A", "j", "2", "j=0\n[A]\nj=2\n"},
      {"[A]\n[B]\n[a]\nk=1\n", "A", "k", "2", "[A]\nk=2\n[B]\n[a]\nk=1\n"},
      // A new section: at the end.
      {"", "A", "k", "1", "[A]\nk=1\n"},
      {"[B]\nk=1", "A", "k", "1", "[B]\nk=1\n[A]\nk=1\n"},
      {"[B]\r\nk=1\r\n", "A", "k", "1", "[B]\r\nk=1\r\n[A]\r\nk=1\r\n"},
      {"[B]\nk=1\r", "A", "k", "1", "[B]\nk=1\r\n[A]\nk=1\n"},
      // An empty value removes the key, every line of it in its section.
      {"[A]\nk=1\nj=2\n", "A", "k", "", "[A]\nj=2\n"},
      {"[A]\nK=1\nj=2\nk = 3\n[B]\nk=4\n", "A", "k", "", "[A]\nj=2\n[B]\nk=4\n"},
      {"[A]\nj=2\nk=1", "A", "k", "", "[A]\nj=2\n"},
      {"[A]\nj=2\n", "A", "k", "", "[A]\nj=2\n"},
      {"[B]\nk=1\n", "A", "k", "", "[B]\nk=1\n"},
      {"", "A", "k", "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> edited = EditProfileText(c.before, c.section, c.key, c.value);
    ASSERT_TRUE(edited.has_value()) << c.before;
    // Compared as hexadecimal so that a failure shows differences in line ends and blanks.
    EXPECT_EQ(testing::Hex(*edited), testing::Hex(c.after)) << c.before;
    // An empty value has removed the key, so the read falls back to the default.
    const std::string expected = *c.value ? c.value : "x";
    EXPECT_EQ(ReadProfileValue(*edited, c.section, c.key, "x", 80), expected) << c.before;
  }
}

TEST(EditProfileText, RefusesWhatCouldNotBeReadBack) {
  const struct {
    // Blanks around names are trimmed on reading, "]" ends a section name and "=" a key, and a
    // line starting with "[" or ";" is a header or a comment. A line end inside a value would
    // begin a new line, here a section B.
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"", "k", "1"},   {" A", "k", "1"},  {"A]", "k", "1"},     {"A\nB", "k", "1"},
      {"A", "", "1"},   {"A", "k ", "1"},  {"A", "k=", "1"},     {"A", "[k", "1"},
      {"A", ";k", "1"}, {"A", "k\r", "1"}, {"A", "k", "1\n[B]"}, {"A", "k", "1\r"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(EditProfileText("[A]\nk=0\n", c.section, c.key, c.value).has_value())
        << c.section << "/" << c.key << "=" << c.value;
}

// Gives each test an empty directory of its own and a path in it where no file exists yet.
class ProfileFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, which therefore has to be declared first, as members are initialised in the
  // order of their declaration.
  std::filesystem::path file = dir / "lexo.ini";
};

TEST_F(ProfileFileTest, WritesReachTheDisk) {
  // A missing file reads like an empty one and gives the default.
  EXPECT_EQ(ReadProfileString(file, "State", "LastUser", "x", 20), "x");
  ASSERT_TRUE(WriteProfileString(file, "State", "LastUser", "0"));
  EXPECT_EQ(ReadFile(file), "[State]\nLastUser=0\n");
  ASSERT_TRUE(WriteProfileString(file, "User0", "Name", "Anna"));
  // The names differ in case from those written but match. Only the key's line goes; the emptied
  // section keeps its header.
  ASSERT_TRUE(WriteProfileString(file, "state", "lastuser", ""));
  EXPECT_EQ(ReadFile(file), "[State]\n[User0]\nName=Anna\n");
  EXPECT_EQ(ReadProfileString(file, "USER0", "NAME", "x", 80), "Anna");
  // Nothing else is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ProfileFileTest, RemovingFromNoFileCreatesNone) {
  // Counts as success because the key is absent afterwards either way.
  EXPECT_TRUE(WriteProfileString(file, "State", "LastUser", ""));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProfileFileTest, WhatCannotBeRewrittenIsLeftAlone) {
  // The missing directory is not created for the file, so the write fails.
  EXPECT_FALSE(WriteProfileString(dir / "missing" / "lexo.ini", "A", "k", "1"));
  // The name is refused before anything is written, so no file appears.
  EXPECT_FALSE(WriteProfileString(file, "A", "k=", "1"));
  EXPECT_FALSE(std::filesystem::exists(file));

  std::filesystem::create_directory(file);
  // A read does not report trouble, it only gives the default; a write tells by returning false.
  EXPECT_EQ(ReadProfileString(file, "A", "k", "x", 20), "x");
  EXPECT_FALSE(WriteProfileString(file, "A", "k", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(ProfileFileTest, AnOversizedFileIsNeitherReadNorRewritten) {
  std::string huge = "[A]\nk=1\n";
  // One byte over the limit. The semicolons form a single comment line, so the key before them
  // would be found if the file were read.
  huge.resize(kMaxProfileFileSize + 1, ';');
  WriteFile(file, huge);
  EXPECT_EQ(ReadProfileString(file, "A", "k", "x", 20), "x");
  EXPECT_FALSE(WriteProfileString(file, "A", "k", "2"));
  EXPECT_EQ(ReadFile(file).size(), huge.size());

  // A file of exactly the limit is still accepted, and the same key is now found.
  huge.resize(kMaxProfileFileSize);
  WriteFile(file, huge);
  EXPECT_EQ(ReadProfileString(file, "A", "k", "x", 20), "1");
}

TEST_F(ProfileFileTest, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
  // A pipe under the name would block an ordinary open until someone writes into it.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Filled beforehand to show that a failed load empties the text, so old content cannot pass for
  // the file's.
  std::string text = "left";
  EXPECT_FALSE(LoadProfileFile(file, text).ok());
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ReadWholeFile(file, text));
  EXPECT_FALSE(WriteProfileString(file, "A", "k", "1"));
  // The refused write has not put a regular file in the place of the pipe.
  EXPECT_TRUE(std::filesystem::is_fifo(file));
}

}  // namespace
}  // namespace vocanto
