// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The saves of the desktop program at the end of a command and when it ends unasked, the
// ".BAK" of a run, and a card file another program changed while the program held it.
#include "app/save_moments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "app/user_card_file.h"
#include "card_file_of.h"
#include "cards/new_card.h"
#include "faulty_file_system.h"
#include "platform/directory_lock.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

std::size_t cardsIn(const std::filesystem::path& file) {
  TestState loaded;
  EXPECT_TRUE(LoadCardFile(loaded.global, file).status.ok()) << file;
  return loaded.global.cards.Size();
}

class SaveMoments : public ::testing::Test {
 protected:
  explicit SaveMoments(FileSystem& files = SystemFileSystem()) : s(files) {
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";
    g.currentUserName = "Anna";
    WriteFile(dir / "UV0.VKT", onDisk);
    WriteFile(dir / "UV0.BAK", olderBackup);
    LoadUserCardFile(g, messages);
  }
  void addWord(const char* foreign) { AddNewCard(g, MakeNewCard(foreign, "mother", "", g.today)); }

  TempDir dir;
  const std::string onDisk = CardFileOf(2);
  const std::string olderBackup = CardFileOf(1);
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
};

TEST_F(SaveMoments, ACommandThatChangedTheCardsIsSavedWhenItEndsAndTheBackupIsTheRunsFirst) {
  addWord("one");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  EXPECT_FALSE(g.cardFileChanged);
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 3u);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), onDisk);  // the file as it was before the run

  addWord("two");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 4u);
  // Later saves of the run leave the backup: a bad run can still be undone from it.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), onDisk);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"UV0.VKT", "UV0.BAK"}));
}

TEST_F(SaveMoments, ACommandThatChangedNothingOrSavedItselfWritesNothing) {
  SaveAfterCommand(g, messages, CommandEnd::ended);
  addWord("one");
  SaveAfterCommand(g, messages, CommandEnd::savedItself);
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), onDisk);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), olderBackup);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveMoments, AFailingSaveIsToldAndTheCardsStayMarkedForTheNextSave) {
  addWord("one");
  // The save's new file cannot be made: a directory stands under its name.
  std::filesystem::create_directory(dir / ".UV0.VKT.new");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(
                "The card file " + (dir / "UV0.VKT").string() + " could not be saved.\n", 0),
            0u)
      << messages.shown[0].text;
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), onDisk);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), olderBackup);

  // The learner goes on; the next command's end saves what is in memory.
  std::filesystem::remove(dir / ".UV0.VKT.new");
  addWord("two");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 4u);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), onDisk);
}

TEST_F(SaveMoments, TheEndUnaskedSavesWithoutAQuestionAndSaysWhatFailed) {
  EXPECT_EQ(SaveBeforeEndingUnasked(g), "");  // nothing changed: nothing written
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), onDisk);

  addWord("one");
  std::filesystem::create_directory(dir / ".UV0.VKT.new");
  const std::string failed = SaveBeforeEndingUnasked(g);
  EXPECT_EQ(failed.rfind("The card file " + (dir / "UV0.VKT").string() +
                             " could not be saved; it stays as it was saved last: ",
                         0),
            0u)
      << failed;
  EXPECT_NE(failed.find(".UV0.VKT.new"), std::string::npos) << failed;
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), onDisk);

  std::filesystem::remove(dir / ".UV0.VKT.new");
  EXPECT_EQ(SaveBeforeEndingUnasked(g), "");
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 3u);
  EXPECT_TRUE(messages.shown.empty());  // nothing was asked or shown
}

// A checkpoint of the session saves in the middle of a learning run, which goes on.
TEST_F(SaveMoments, TheEndUnaskedLeavesTheCardListWhereARunLeftIt) {
  addWord("one");
  g.cards.ResetCursor();
  g.cards.SkipCard();
  g.cards.SkipCard();
  const std::size_t position = g.cards.CursorPosition();
  EXPECT_EQ(SaveBeforeEndingUnasked(g), "");
  ASSERT_FALSE(g.cards.AtEnd());
  EXPECT_EQ(g.cards.CursorPosition(), position);
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 3u);
}

// Another program writes the card file while this one holds its cards.
TEST_F(SaveMoments, AVersionAnotherProgramWroteIsKeptBeforeEverySaveAndTheLearnerIsTold) {
  const std::string theirs = CardFileOf(5);
  const std::string alsoTheirs = CardFileOf(6);
  std::string sameSize;
  const struct {
    const char* what;
    std::function<void()> change;
    const char* copy;
    const std::string* kept;
  } cases[] = {
      {"replaced through a rename (a synchroniser)",
       [&] {
         WriteFile(dir / "other.tmp", theirs);
         std::filesystem::rename(dir / "other.tmp", dir / "UV0.VKT");
       },
       "UV0.VKT.changed", &theirs},
      {"written in place (an editor)",
       [&] {
         // Written over, a moment later: another size and modification time.
         std::filesystem::resize_file(dir / "UV0.VKT", 0);
         usleep(10000);
         WriteFile(dir / "UV0.VKT", alsoTheirs);
       },
       "UV0.VKT.changed.1", &alsoTheirs},
      {"rewritten in place to the same size: only its time tells",
       [&] {
         sameSize = ReadFile(dir / "UV0.VKT");
         sameSize[sameSize.find("mother") + 1] = 'a';
         usleep(20000);
         WriteFile(dir / "UV0.VKT", sameSize);
       },
       "UV0.VKT.changed.2", &sameSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    addWord(c.what);
    messages.shown.clear();
    SaveAfterCommand(g, messages, CommandEnd::ended);
    ASSERT_EQ(ReadFile(dir / c.copy), *c.kept);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::information);
    EXPECT_EQ(messages.shown[0].text, ChangedOnDiskText(dir / "UV0.VKT", dir / c.copy));
    EXPECT_NE(messages.shown[0].text.find(std::string("kept as ") + c.copy +
                                          ", which no save "
                                          "changes"),
              std::string::npos);
    EXPECT_FALSE(g.cardFileChanged);
  }
  // A save of its own is no change: the next one keeps nothing.
  addWord("mine");
  messages.shown.clear();
  SaveAfterCommand(g, messages, CommandEnd::ended);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"UV0.VKT", "UV0.BAK", "UV0.VKT.changed",
                                                        "UV0.VKT.changed.1", "UV0.VKT.changed.2"}));
}

TEST_F(SaveMoments, ACardFileMadeByAnotherProgramAfterAnEmptyStartIsKept) {
  std::filesystem::remove(dir / "UV0.VKT");
  std::filesystem::remove(dir / "UV0.BAK");
  LoadUserCardFile(g, messages);  // a new user's first cards: no file
  const std::string theirs = CardFileOf(4);
  WriteFile(dir / "UV0.VKT", theirs);
  addWord("one");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.changed"), theirs);
  EXPECT_EQ(cardsIn(dir / "UV0.VKT"), 1u);
}

// The copy goes through the file interface, whose double fails it.
class SaveMomentsOnFailingFiles : public SaveMoments {
 protected:
  SaveMomentsOnFailingFiles() : SaveMoments(files) {}
  static FailingFileSystem files;
};
FailingFileSystem SaveMomentsOnFailingFiles::files;

TEST_F(SaveMomentsOnFailingFiles, AChangedVersionThatCannotBeKeptIsNeverReplaced) {
  const std::string theirs = CardFileOf(5);
  WriteFile(dir / "other.tmp", theirs);
  std::filesystem::rename(dir / "other.tmp", dir / "UV0.VKT");
  files.Fail({FileCall::write, ".UV0.VKT.changed.new", 0, -1, ENOSPC});
  addWord("one");
  SaveAfterCommand(g, messages, CommandEnd::ended);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("changed by another program, and that version could not "
                                        "be kept"),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), theirs);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), olderBackup);
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"UV0.VKT", "UV0.BAK"}));
}

// A card file that a link puts into another directory is locked where it lives.
TEST(SaveMomentsOfUsers, ACardFileLinkedIntoADirectoryInUseIsNeverSavedOver) {
  TempDir dir;
  std::filesystem::create_directory(dir / "data");
  std::filesystem::create_directory(dir / "other");
  const std::string cards = CardFileOf(2);
  WriteFile(dir / "other" / "real.VKT", cards);
  std::filesystem::create_symlink(dir / "other" / "real.VKT", dir / "data" / "UV0.VKT");
  TestState s;
  Global& g = s.global;
  g.dataDirectory = (dir / "data").string();
  g.cardFileName = "UV0.VKT";
  RecordingMessages messages;
  {
    DirectoryLock another;  // another Vocanto on that directory
    ASSERT_TRUE(another.Take(dir / "other").ok());
    LoadUserCardFile(g, messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("lives in " + (dir / "other").string() +
                                          ", whose lock cannot be held"),
              std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(g.cards.Size(), 2u);  // read, but never saved over
    AddNewCard(g, MakeNewCard("x", "y", "", g.today));
    EXPECT_FALSE(SaveUserCardFile(g, "UV0.VKT", messages));
    EXPECT_EQ(ReadFile(dir / "other" / "real.VKT"), cards);
  }
  // Free, it is held while its cards are in memory, and saved through the link.
  messages.shown.clear();
  LoadUserCardFile(g, messages);
  EXPECT_TRUE(messages.shown.empty());
  DirectoryLock later;
  EXPECT_EQ(later.Take(dir / "other").kind(), Status::Kind::locked);
  AddNewCard(g, MakeNewCard("x", "y", "", g.today));
  EXPECT_TRUE(SaveUserCardFile(g, "UV0.VKT", messages));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "data" / "UV0.VKT"));
  EXPECT_EQ(cardsIn(dir / "other" / "real.VKT"), 3u);
}

TEST(SaveMomentsOfUsers, EachCardFileKeepsTheBackupOfItsFirstSaveInTheRun) {
  TempDir dir;
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
  g.dataDirectory = dir.path().string();
  const std::string anna = CardFileOf(2), bob = CardFileOf(3);
  WriteFile(dir / "A.VKT", anna);
  WriteFile(dir / "B.VKT", bob);
  for (const char* file : {"A.VKT", "B.VKT", "A.VKT"}) {
    g.cardFileName = file;
    LoadUserCardFile(g, messages);
    AddNewCard(g, MakeNewCard("x", "y", "", g.today));
    SaveAfterCommand(g, messages, CommandEnd::ended);
  }
  EXPECT_EQ(cardsIn(dir / "A.VKT"), 4u);
  EXPECT_EQ(ReadFile(dir / "A.BAK"), anna);  // back to Anna: her backup is still the first
  EXPECT_EQ(ReadFile(dir / "B.BAK"), bob);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace vocanto
