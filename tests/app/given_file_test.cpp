// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/given_file.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_files.h"
#include "platform/messages.h"
#include "recording_messages.h"
#include "state/global.h"
#include "store/card_file.h"
#include "store/dictionary_file.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::StreamBytes;

// Checks how a file given to the program is recognised and what opening it leads to. A table
// passes leading bytes straight to KindOfGivenFile, while the fixture's tests write files and go
// through OpenGivenFile, which returns the next step, reports problems through the messages and
// calls back when there is no current user. The dictionaries are encoded here under one fixed
// title, which a later test expects as a message caption.
std::string Dictionary(std::vector<DictionaryEntry> entries) {
  return EncodeDictionary("English - German", entries);
}

TEST(GivenFile, TheFirstBytesTellWhatAFileIs) {
  // The UTF-8 literal is split before "e" because a hex escape takes in every hex digit that
  // follows it, so \x9Fe would be read as one escape.
  const struct {
    const char* what;
    // Entries with zero bytes give their length, since a string built from a plain literal ends at
    // the first zero: the header cut short would have 3 bytes and not 4.
    std::string head;
    GivenFileKind kind;
  } cases[] = {
      {"dictionary", Dictionary({{1, "Haus", "house", ""}}), GivenFileKind::dictionary},
      {"empty dictionary", Dictionary({}), GivenFileKind::dictionary},
      {"dictionary of version 1", StreamBytes(1).word(2).word(0).str("Old").str(),
       GivenFileKind::dictionary},
      {"dictionary without header", StreamBytes(0, false).word(2).word(0).str("Old").str(),
       GivenFileKind::dictionary},
      {"new user's card file", NewUserCardFileBytes("Vocanto V1.2"), GivenFileKind::cardFile},
      {"card file of format 5", StreamBytes().word(5).word(0).str("Vocanto").str(),
       GivenFileKind::cardFile},
      {"card file of version 256", StreamBytes(256).word(1).str(), GivenFileKind::cardFile},
      {"stream header cut short", std::string("\x3A\x01\x01\x00", 4), GivenFileKind::other},
      {"word list", "Haus\thouse\tnote\r\nBaum\ttree\n", GivenFileKind::text},
      {"UTF-8 word list",
       "\xEF\xBB\xBFStra\xC3\x9F"
       "e\tstreet\n",
       GivenFileKind::text},
      {"empty file", "", GivenFileKind::text},
      {"picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), GivenFileKind::other},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfGivenFile(c.head), c.kind) << c.what;
}

struct GivenFileOpeningTest : ::testing::Test {
  GivenFileOpeningTest() {
    // A directory apart from the one the given files are written to, so a given UV0.VKT is not the
    // current user's own card file although it has the same name.
    global.dataDirectory = (dir / "data").string();
    // A name here stands for a current user; the test without a user clears it.
    global.cardFileName = "UV0.VKT";
  }
  GivenFileOpening open(const std::string& name) {
    // The callback only counts. It leaves cardFileName as it is, like a learner who is asked for a
    // user and makes none.
    return OpenGivenFile(global, dir / name, messages, [this] { ++asked; });
  }
  testing::TempDir dir;
  testing::TestState state;
  Global& global = state.global;
  RecordingMessages messages;
  int asked = 0;
};

TEST_F(GivenFileOpeningTest, ADictionaryFillsTheDictionaryListForTheWordPicker) {
  testing::WriteFile(dir / "EN_DE.DIC",
                     Dictionary({{1, "Haus", "house", ""}, {3, "Baum", "tree", "der"}}));
  EXPECT_EQ(open("EN_DE.DIC"), GivenFileOpening::pickWords);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(global.dictionaryCards.Size(), 2u);
  // The entries are in lessons 1 and 3 with none in 2, so these are the ends of the range and not
  // a number of lessons.
  EXPECT_EQ(global.lowestLesson, 1);
  EXPECT_EQ(global.highestLesson, 3);
  EXPECT_EQ(asked, 0);
}

TEST_F(GivenFileOpeningTest, ADictionaryWithoutEntriesIsToldUnderItsTitle) {
  testing::WriteFile(dir / "EMPTY.DIC", Dictionary({}));
  EXPECT_EQ(open("EMPTY.DIC"), GivenFileOpening::notOpened);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kDictionaryEmpty);
  // The caption is the title stored in the dictionary, not the application's name, so the title
  // has to be read even when there are no entries.
  EXPECT_EQ(messages.shown[0].caption, "English - German");
}

TEST_F(GivenFileOpeningTest, WithoutAUserADictionaryAsksForOneAndOpensOnlyWhenOneIsMade) {
  testing::WriteFile(dir / "EN_DE.DIC", Dictionary({{1, "Haus", "house", ""}}));
  global.cardFileName.clear();
  EXPECT_EQ(open("EN_DE.DIC"), GivenFileOpening::notOpened);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(global.dictionaryCards.IsEmpty());
  EXPECT_TRUE(messages.shown.empty());
  // The user is looked for again after the callback returns: this one fills cardFileName and the
  // same call goes on to the word picker, whereas the counting callback above left it empty and
  // nothing was opened.
  EXPECT_EQ(OpenGivenFile(global, dir / "EN_DE.DIC", messages,
                          [this] { global.cardFileName = "UV0.VKT"; }),
            GivenFileOpening::pickWords);
}

TEST_F(GivenFileOpeningTest, ATextFileOpensTheImport) {
  testing::WriteFile(dir / "words.txt", "Haus\thouse\n");
  EXPECT_EQ(open("words.txt"), GivenFileOpening::importText);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GivenFileOpeningTest, ACardFileIsNotOpenedAndTheMessageSaysHowToReachIt) {
  testing::WriteFile(dir / "UV0.VKT", NewUserCardFileBytes("Vocanto V1.2"));
  EXPECT_EQ(open("UV0.VKT"), GivenFileOpening::notOpened);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_EQ(text, GivenCardFileText(global, dir / "UV0.VKT"));
  EXPECT_EQ(messages.shown[0].caption, kApplicationName);
  // The comparison with GivenCardFileText would hold for any wording, so the parts a learner needs
  // are looked for one by one: the file's name, the data directory, the "User" label and the
  // command with the full path.
  for (const std::string& part :
       {std::string("\"UV0.VKT\" is a card file"), global.dataDirectory, std::string("\"User\""),
        "vocanto-cli show \"" + (dir / "UV0.VKT").string() + "\""})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(GivenFileOpeningTest, AFileThatDoesNotOpenOrIsOfAnotherKindIsTold) {
  // It has the extension of a dictionary, so the refusal must come from what it is on disk and not
  // from its name.
  std::filesystem::create_directories(dir / "folder.DIC");
  testing::WriteFile(dir / "picture.png", std::string("\x89PNG\r\n\x1A\n\0\0", 10));
  const struct {
    const char* name;
    const char* told;
  } cases[] = {
      {"missing.DIC", "Cannot open"},
      {"folder.DIC", "not a regular file"},
      {"picture.png", "is neither a dictionary nor a text file"},
  };
  for (const auto& c : cases) {
    // The cases share one recorder; without clearing it the count of 1 below would fail from the
    // second case on.
    messages.shown.clear();
    EXPECT_EQ(open(c.name), GivenFileOpening::notOpened) << c.name;
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    EXPECT_NE(messages.shown[0].text.find(c.told), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find(c.name), std::string::npos) << messages.shown[0].text;
  }
  EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace vocanto
