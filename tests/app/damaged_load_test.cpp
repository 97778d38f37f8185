// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads of the current user's card file that are not whole: what the learner is told, the
// copies kept, the backup offered, and that no later save loses the cards that were on disk.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "card_file_of.h"
#include "platform/installation.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WithClassNameFlipped;
using testing::WriteFile;

// Puts damaged, missing or unreadable card files into a temporary directory, loads them through
// LoadUserCardFile or StartUp, and checks the messages shown and the files left on disk. Replies
// to questions are queued in RecordingMessages before the load. The fixture's Global already names
// the directory and UV0.VKT, so a test writes its files first and then loads; ShutDown afterwards
// shows what a save does, with cardFileChanged set by hand where the load is not expected to set
// it. Files are compared as bytes or loaded into a second state.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class DamagedLoad : public ::testing::Test {
 protected:
  DamagedLoad() {
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";
  }
  // Loads into a separate TestState, so the count comes from disk and not from the cards the
  // fixture holds in memory. A load whose status is not ok gives -1, which keeps an unreadable
  // file apart from a readable one with 0 cards.
  int cardsOnDisk(const std::string& name) const {
    TestState other;
    const CardFileLoad load = LoadCardFile(other.global, dir / name);
    return load.status.ok() ? static_cast<int>(other.global.cards.Size()) : -1;
  }

  TempDir dir;
  TestState s;
  // Refers into s, and members are initialised in declaration order, so it has to stay below s.
  Global& g = s.global;
  RecordingMessages messages;
};

TEST_F(DamagedLoad, IsToldKeptAndOffersTheBackup) {
  const std::string good = CardFileOf(4);
  const std::string full = CardFileOf(2000);
  // The expected numbers follow from the bytes: "left over" has 9 characters, and of the 4096 zero
  // bytes 6 are consumed before the end of the file is expected, which leaves 4090.
  const struct {
    const char* what;
    std::string bytes;
    // Only a part of the message. The entry cut short begins after the number of cards read, so
    // the test does not depend on where exactly half of the file falls.
    const char* cameBack;
  } cases[] = {
      {"flipped class name", WithClassNameFlipped(good),
       "0 of 4 cards could be read (Attempt to stream unregistered type 'TCardt')"},
      {"cut short", full.substr(0, full.size() / 2),
       " of 2,000 cards could be read (the file is damaged or ends from card "},
      {"bytes left over", good + "left over",
       "4 of 4 cards could be read (9 bytes are left over after the last card)"},
      {"zeros", std::string(4096, '\0'),
       "0 of 0 cards could be read (4090 bytes follow where the file should end)"},
      {"empty", "", "0 of 0 cards could be read (the file is empty)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty directory: in a shared one the second damaged file would be kept
    // under a numbered name and not as UV0.VKT.damaged.
    const TempDir here;
    TestState fresh;
    Global& h = fresh.global;
    h.dataDirectory = here.path().string();
    h.cardFileName = "UV0.VKT";
    WriteFile(here / "UV0.VKT", c.bytes);
    WriteFile(here / "UV0.BAK", good);
    RecordingMessages told;
    // Declines the backup, so the saves below are made without the good cards having been loaded
    // from it.
    told.answers = {kAnswerNo};
    LoadUserCardFile(h, told);
    ASSERT_EQ(told.shown.size(), 1u);
    const std::string& text = told.shown[0].text;
    EXPECT_TRUE(has(text, (here / "UV0.VKT").string() + " could not be read whole")) << text;
    EXPECT_TRUE(has(text, c.cameBack)) << text;
    EXPECT_TRUE(has(text, "UV0.VKT.damaged and UV0.BAK.kept")) << text;
    EXPECT_TRUE(has(text, "Load the backup UV0.BAK instead?")) << text;
    EXPECT_EQ(told.shown[0].buttons, MessageButtons::yesNo);
    EXPECT_EQ(ReadFile(here / "UV0.VKT.damaged"), c.bytes);
    EXPECT_EQ(ReadFile(here / "UV0.BAK.kept"), good);

    // Saves after it: the first leaves the .BAK, and the copies stay whatever follows.
    h.cardFileChanged = true;
    ASSERT_TRUE(ShutDown(h, told));
    EXPECT_EQ(ReadFile(here / "UV0.BAK"), good);
    // UV0.BAK is not compared again after these two calls; only the .damaged and .kept copies have
    // to outlast them.
    ASSERT_TRUE(ShutDown(h, told));
    ASSERT_TRUE(ShutDown(h, told));
    EXPECT_EQ(ReadFile(here / "UV0.VKT.damaged"), c.bytes);
    EXPECT_EQ(ReadFile(here / "UV0.BAK.kept"), good);
  }
}

TEST_F(DamagedLoad, TheBackupChosenIsWhatTheNextSaveWrites) {
  const std::string good = CardFileOf(3);
  WriteFile(dir / "UV0.VKT", WithClassNameFlipped(good));
  WriteFile(dir / "UV0.BAK", good);
  messages.answers = {kAnswerYes};
  LoadUserCardFile(g, messages);
  EXPECT_EQ(g.cards.Size(), 3u);
  // The load itself marks the cards as changed when the backup is taken. The test does not set the
  // flag, so the save that follows depends on it.
  EXPECT_TRUE(g.cardFileChanged);
  ASSERT_TRUE(ShutDown(g, messages));
  EXPECT_EQ(cardsOnDisk("UV0.VKT"), 3);
  // The file this save replaces is the damaged one, and it must not push the good backup out of
  // UV0.BAK.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), good);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(DamagedLoad, EachDamagedLoadKeepsItsOwnCopies) {
  WriteFile(dir / "UV0.VKT", "first");
  messages.answers = {kAnswerOk};
  LoadUserCardFile(g, messages);
  // Different contents show which load each copy came from: "first" must still be in .damaged
  // after the second load has put "second" into .damaged.1.
  WriteFile(dir / "UV0.VKT", "second");
  LoadUserCardFile(g, messages);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), "first");
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged.1"), "second");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(has(messages.shown[1].text, "kept as UV0.VKT.damaged.1,")) << messages.shown[1].text;
  EXPECT_EQ(messages.shown[1].buttons, MessageButtons::ok);  // no backup to offer
}

TEST_F(DamagedLoad, ACardFileThatCannotBeReadIsNeverSavedOver) {
  // A directory under the card file's name exists but cannot be read as a file, and unlike
  // withdrawn permissions this also holds when the tests run as root.
  std::filesystem::create_directory(dir / "UV0.VKT");
  // LastUser=0 leads to [User0], whose Voc entry names the directory made above, so StartUp comes
  // to load it.
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  const InstallationValues installation{dir.path().string(), dir.path().string(), true, {}};

  messages.answers = {kAnswerNo};
  EXPECT_FALSE(StartUp(g, installation, messages, nullptr));  // the learner ends it
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(
      has(messages.shown[0].text, (dir / "UV0.VKT").string() + " is there but cannot be read"))
      << messages.shown[0].text;

  messages.answers = {kAnswerYes};
  EXPECT_TRUE(StartUp(g, installation, messages, nullptr));  // goes on without saving
  g.cardFileChanged = true;
  EXPECT_FALSE(ShutDown(g, messages));
  EXPECT_TRUE(has(messages.shown.back().text, "saving would replace what it holds"))
      << messages.shown.back().text;
  EXPECT_FALSE(SaveBeforeQuitting(g, messages));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "UV0.VKT"));
  // A refused save has to stop before it makes a backup as well.
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST_F(DamagedLoad, AMissingCardFileIsANewUsersAndSavedAsUsual) {
  LoadUserCardFile(g, messages);
  EXPECT_TRUE(messages.shown.empty());
  g.cardFileChanged = true;
  EXPECT_TRUE(ShutDown(g, messages));
  // 0 and not -1: the save created a readable card file without cards.
  EXPECT_EQ(cardsOnDisk("UV0.VKT"), 0);
}

}  // namespace
}  // namespace vocanto
