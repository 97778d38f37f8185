// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "faulty_file_system.h"
#include "platform/installation.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Gives each test a data directory of its own and a state that points to it. The order of the
// members matters: g refers into s, and the constructor needs both dir and g.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() { g.dataDirectory = dir.path().string(); }

  // Replaces the whole settings file; the tests that loop over cases rely on nothing being left
  // from the case before.
  void settings(const std::string& text) { WriteFile(dir / "lexo.ini", text); }

  // A card file with `n` new cards, as the program saves it.
  void cardFile(const std::string& name, int n) {
    // A state of its own, so that writing a file leaves the cards and the change mark of the
    // fixture's g as they are.
    TestState other;
    other.global.header.formatWord = 1;
    for (int i = 0; i < n; ++i) {
      auto card = std::make_unique<TCards>(other.global.today);
      card->SetTexts("f" + std::to_string(i), "m" + std::to_string(i), "");
      other.global.cards.AddCard(std::move(card));
    }
    WriteFile(dir / name, SerializeCardFile(other.global));
  }

  TempDir dir;
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
};

// CycleF1 to CycleF4 fill the places 1 to 4; the first and the last place stay 0 in these cases.
// In the last case section and key are found whatever their case, " 2days" reads as 2, -4 is kept,
// and CycleF3, which is not given, falls back to 7.
TEST_F(StartUpTest, CyclesFromTheSettings) {
  const struct {
    const char* lines;
    std::array<std::int32_t, 6> cycles;
  } cases[] = {
      {"", {0, 1, 3, 7, 14, 0}},
      {"[State]\nCycleF3=x\n", {0, 1, 3, 7, 14, 0}},
      {"[State]\nCycleF3=\n", {0, 1, 3, 0, 14, 0}},
      {"[state]\ncyclef1= 2days\nCycleF2=-4\nCycleF4=abc\n", {0, 2, -4, 7, 0, 0}},
  };
  for (const auto& c : cases) {
    settings(c.lines);
    // The same g is loaded again for each case, so the defaults have to be set anew every time:
    // the third case leaves 0 in place 3, and the fourth expects 7 there.
    LoadUserState(g, messages);
    EXPECT_EQ(g.cycles, c.cycles) << c.lines;
  }
}

TEST_F(StartUpTest, TheCurrentUser) {
  const struct {
    std::string lines;
    // Empty when the settings lead to no user: the number is then 0 and the card file name stays
    // as it was.
    const char* name;
    std::int32_t number;
    // A name given out starts from the slot number times 100: slot 2 gets UV200.VKT, slot 1 gets
    // UV100.VKT, or UV101.VKT when the first is taken.
    const char* cardFile;
    // Comes from TestL: missing or -5 gives foreign, while 0 and a text without a number give
    // mother.
    Direction direction;
    bool told;  // the unusable card file name is reported
  } cases[] = {
      {"", "", 0, "kept.VKT", Direction::foreign, false},
      {"[State]\nLastUser=2\n[User2]\nName=Anna\nVoc=UV200.VKT\n", "Anna", 2, "UV200.VKT",
       Direction::foreign, false},
      {"[State]\nLastUser=3\n[User2]\nName=Anna\n", "", 0, "kept.VKT", Direction::foreign, false},
      {"[State]\nLastUser=1\n[User1]\nName=\n", "", 0, "kept.VKT", Direction::foreign, false},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nTestL=-5\nVoc=b.VKT\n", "Bo", 1, "b.VKT",
       Direction::foreign, false},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nTestL=0\nVoc=b.VKT\n", "Bo", 1, "b.VKT",
       Direction::mother, false},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nTestL=abc\nVoc=b.VKT\n", "Bo", 1, "b.VKT",
       Direction::mother, false},
      // A user without a usable card file name never keeps the one in use (another user's):
      // he gets the name a new user of his slot would get.
      {"[State]\nLastUser=2\n[User2]\nName=Anna\n", "Anna", 2, "UV200.VKT", Direction::foreign,
       false},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=\n", "Bo", 1, "UV100.VKT", Direction::foreign,
       false},
      // Only plain file names are joined to the data directory.
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=../other.VKT\n", "Bo", 1, "UV100.VKT",
       Direction::foreign, true},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=/etc/x.VKT\n", "Bo", 1, "UV100.VKT",
       Direction::foreign, true},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=..\n", "Bo", 1, "UV100.VKT", Direction::foreign,
       true},
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=a\\b.VKT\n", "Bo", 1, "UV100.VKT",
       Direction::foreign, true},
      // A name that would be read cut short.
      {"[State]\nLastUser=1\n[User1]\nName=Bo\nVoc=" + std::string(76, 'v') + ".VKT\n", "Bo", 1,
       "UV100.VKT", Direction::foreign, true},
      // The name another user's "Voc" holds is not taken; the next free one is.
      {"[State]\nLastUser=1\n[User0]\nName=Al\nVoc=UV100.VKT\n[User1]\nName=Bo\nVoc=\n", "Bo", 1,
       "UV101.VKT", Direction::foreign, false},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, since a load without a user leaves fields untouched and would
    // show the values of the case before.
    TestState fresh;
    Global& h = fresh.global;
    h.dataDirectory = dir.path().string();
    // A marker: if it is still there after the load, no card file name was set.
    h.cardFileName = "kept.VKT";
    // The cases share one directory and several expect UV100.VKT. A load that already created the
    // card file would push the next of them on to UV101.VKT.
    settings(c.lines);
    // The file read ahead is the one loaded, or none when the settings name none as it stands.
    const std::filesystem::path ahead =
        CardFileToReadAhead(InstallationValues{dir.path().string(), dir.path().string(), true, {}});
    const std::string voc = "Voc=" + std::string(c.cardFile) + "\n";
    // The whole line is searched for, line end included. With Voc=../other.VKT the user is given
    // UV100.VKT, no line "Voc=UV100.VKT" is found, and so nothing may be read ahead.
    const bool asItStands = *c.name != '\0' && c.lines.find(voc) != std::string::npos;
    EXPECT_EQ(ahead, asItStands ? dir / c.cardFile : std::filesystem::path()) << c.lines;
    RecordingMessages told;
    LoadUserState(h, told);
    EXPECT_EQ(h.currentUserName, c.name) << c.lines;
    EXPECT_EQ(h.userNumber, c.number) << c.lines;
    EXPECT_EQ(h.cardFileName, c.cardFile) << c.lines;
    EXPECT_EQ(h.currentDirection, c.direction) << c.lines;
    // An empty or missing Voc is replaced silently; only a name that is there but cannot be used
    // is worth a message.
    EXPECT_EQ(told.shown.size(), c.told ? 1u : 0u) << c.lines;
    if (c.told) {
      EXPECT_NE(told.shown[0].text.find("Bo"), std::string::npos) << told.shown[0].text;
    }
    // What the user is given is what the next start finds.
    if (*c.name != '\0') {
      // A second load with a new recorder: had the replacement not been stored in the settings,
      // the unusable name would be reported again.
      RecordingMessages again;
      LoadUserState(h, again);
      EXPECT_EQ(h.cardFileName, c.cardFile) << c.lines;
      EXPECT_TRUE(again.shown.empty()) << c.lines;
    }
  }
}

// Slot 0 would get UV0.VKT, but a file of that name exists and may hold somebody's cards. The
// search goes on to UV1.VKT, so the user does not start with cards that are not known to be his.
TEST_F(StartUpTest, AFileAlreadyThereIsNotTakenForAUserWithoutACardFileName) {
  settings("[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=\n");
  cardFile("UV0.VKT", 3);
  LoadUserState(g, messages);
  EXPECT_EQ(g.cardFileName, "UV1.VKT");
}

TEST_F(StartUpTest, IncompleteInstallationEndsWithTheMessage) {
  InstallationValues installation;
  installation.files = dir.path().string();
  // No dialog is passed, so the start has to end on the incomplete values before it gets as far as
  // asking for a user.
  EXPECT_FALSE(StartUp(g, installation, messages, nullptr));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Vocanto not installed correctly, please reinstall.");
  EXPECT_EQ(messages.shown[0].caption, "Vocanto");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
}

TEST_F(StartUpTest, StartsWithTheUsersCardsAndTheDaysOff) {
  settings("[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  cardFile("UV0.VKT", 3);
  // The date is written year:month:day and matches the day the test state takes for today.
  WriteFile(dir / "dates.vkt", "days off\n2026:12:22\n");  // today
  InstallationValues installation{dir.path().string(), dir.path().string(), true, {}};
  bool asked = false;
  EXPECT_TRUE(StartUp(g, installation, messages, [&] { asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(g.cards.Size(), 3u);
  // The defaults 1, 3, 7 and 14 each grow by one because today is a day off; the zeros at both
  // ends stay.
  EXPECT_EQ(g.cycles, (std::array<std::int32_t, 6>{0, 2, 4, 8, 15, 0}));
  EXPECT_EQ(MainCaption(g), "Vocanto   -   User:   Anna");
  EXPECT_TRUE(messages.shown.empty());
  // Loading alone does not mark the cards as changed, otherwise every start would lead to a save
  // at the end.
  EXPECT_FALSE(g.cardFileChanged);
}

TEST_F(StartUpTest, NoUserOpensTheFirstStartDialog) {
  InstallationValues installation{dir.path().string(), dir.path().string(), true, {}};
  bool asked = false;
  // The dialog makes no user here, and the program starts all the same, with no cards and an empty
  // name in the caption.
  EXPECT_TRUE(StartUp(g, installation, messages, [&] { asked = true; }));
  EXPECT_TRUE(asked);
  EXPECT_EQ(g.cards.Size(), 0u);
  EXPECT_EQ(MainCaption(g), "Vocanto   -   User:   ");
}

TEST_F(StartUpTest, ASettingsFileThatCannotBeReadIsNoFirstStart) {
  // A directory under the settings file's name exists but cannot be read as a file, which has to
  // be told apart from a file that is missing. Only the missing one means a first start.
  std::filesystem::create_directory(dir / "lexo.ini");  // there, but no file to read
  cardFile("UV0.VKT", 3);
  InstallationValues installation{dir.path().string(), dir.path().string(), true, {}};
  bool asked = false;
  EXPECT_FALSE(StartUp(g, installation, messages, [&] { asked = true; }));
  EXPECT_FALSE(asked);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find((dir / "lexo.ini").string() + " cannot be read"),
            std::string::npos)
      << messages.shown[0].text;
  // No backup means that no save has touched the card file of a user whose settings could not be
  // read.
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST_F(StartUpTest, ASettingsFileWhoseReadingFailsIsNoFirstStart) {
  const std::string text = "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n";
  // The settings are whole in each case and only the access fails, at a different step each time.
  // The reason shown is the system's text for the error; the two faults without an error number of
  // their own report an input/output error.
  const struct {
    const char* what;
    FileFault fault;
    const char* reason;
  } cases[] = {
      {"the open is refused", {FileCall::open, "lexo.ini", 0, -1, EACCES}, " (Permission denied)"},
      {"the read fails", {FileCall::read, "lexo.ini"}, " (Input/output error)"},
      {"its status cannot be read", {FileCall::status, "lexo.ini"}, " (Input/output error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir here;
    WriteFile(here / "lexo.ini", text);
    // Declared before the state that works through it, so that it also outlives that state.
    FailingFileSystem files(c.fault);
    TestState state(files);
    RecordingMessages told;
    const InstallationValues installation{here.path().string(), here.path().string(), true, {}};
    bool asked = false;
    EXPECT_FALSE(StartUp(state.global, installation, told, [&] { asked = true; }));
    EXPECT_FALSE(asked);
    ASSERT_EQ(told.shown.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks how the message begins and
    // leaves its further advice open.
    EXPECT_EQ(told.shown[0].text.rfind("The settings file " + (here / "lexo.ini").string() +
                                           " cannot be read" + c.reason + ". ",
                                       0),
              0u)
        << told.shown[0].text;
    EXPECT_EQ(ReadFile(here / "lexo.ini"), text);
    // A read that fails after a successful open still has to close the file.
    EXPECT_EQ(files.openFiles(), 0u);
  }
}

TEST_F(StartUpTest, ShutDownSavesOnlyAChange) {
  g.cardFileName = "UV0.VKT";
  cardFile("UV0.VKT", 2);
  const std::string before = ReadFile(dir / "UV0.VKT");
  LoadUserCardFile(g, messages);
  // Nothing has changed since the load, so success here means there was nothing to save; the
  // missing backup shows that no file was written.
  EXPECT_TRUE(ShutDown(g, messages));
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
  // The mark alone decides: the cards are as loaded, and still the file is written and its former
  // content becomes the backup.
  g.cardFileChanged = true;
  EXPECT_TRUE(ShutDown(g, messages));
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), SerializeCardFile(g));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartUpTest, AFailedSaveIsReportedAndLosesNothing) {
  g.cardFileName = "UV0.VKT";
  // A file cannot be renamed over a directory, so the save fails at its target whatever rights the
  // test runs with.
  std::filesystem::create_directory(dir / "UV0.VKT");  // cannot be replaced by a file
  g.cardFileChanged = true;
  EXPECT_FALSE(ShutDown(g, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
  // The mark has to survive the failure, or the next save would take the cards for stored and skip
  // them.
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "UV0.VKT"));
}

TEST_F(StartUpTest, SwitchCardFileSavesThePreviousUsersChanges) {
  cardFile("UV0.VKT", 1);
  cardFile("UV100.VKT", 4);
  g.cardFileName = "UV0.VKT";
  LoadUserCardFile(g, messages);
  g.cards.At(0).SetNote("changed");
  g.cardFileChanged = true;
  // The new name is set before the switch and the previous one is passed along: the cards in
  // memory are saved under the argument, then those of g.cardFileName are loaded. Mixed up, the
  // old cards would land in the new user's file.
  g.cardFileName = "UV100.VKT";
  SwitchCardFile(g, "UV0.VKT", messages);
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_FALSE(g.cardFileChanged);
  // By now g holds the new user's cards, so the saved note is read from disk into a state of its
  // own.
  TestState check;
  LoadCardFile(check.global, dir / "UV0.VKT");
  EXPECT_EQ(check.global.cards.At(0).GetNote(), "changed");
}

TEST_F(StartUpTest, AFailedSaveOnAUserChangeCanBeRetriedOrGivenUp) {
  cardFile("UV100.VKT", 4);
  std::filesystem::create_directory(dir / "UV0.VKT");  // the previous user's file cannot be saved
  g.cardFileChanged = true;
  g.cardFileName = "UV100.VKT";
  // Answers are used up in order: the first failure is answered with another try, which fails
  // again, and the second answer gives up. That makes two messages.
  messages.answers = {kAnswerYes, kAnswerNo};  // try again once, then give up
  SwitchCardFile(g, "UV0.VKT", messages);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::yesNo);
  EXPECT_NE(messages.shown[1].text.find("UV0.VKT"), std::string::npos);
  // Giving up does not stop the switch: the new user's four cards are loaded although the previous
  // file could not be written.
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "UV0.VKT"));
}

TEST_F(StartUpTest, DamagedCardFileIsReportedAndKept) {
  cardFile("UV0.VKT", 3);
  const std::string whole = ReadFile(dir / "UV0.VKT");
  // Ten bytes short, the file breaks off inside its third card: the two whole cards before it are
  // loaded and the status says incomplete.
  WriteFile(dir / "UV0.VKT", whole.substr(0, whole.size() - 10));
  g.cardFileName = "UV0.VKT";
  const CardFileLoad load = LoadUserCardFile(g, messages);
  EXPECT_EQ(load.status.kind(), Status::Kind::incomplete);
  EXPECT_EQ(g.cards.Size(), 2u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("damaged"), std::string::npos);
  // The copy holds the damaged bytes exactly as found, so a later save of the two remaining cards
  // cannot destroy what might still be recovered.
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), whole.substr(0, whole.size() - 10));
}

}  // namespace
}  // namespace vocanto
