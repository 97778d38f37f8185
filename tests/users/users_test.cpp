// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "users/users.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "app/manage_users.h"
#include "app/startup.h"
#include "app/user_card_file.h"
#include "platform/messages.h"
#include "state/global.h"
#include "state/settings.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Exercises creating, choosing and deleting users on real files in a temporary directory, where
// lexo.ini holds the users' slots and each user has a card file. UsersTest calls the core
// functions directly on one Global, with messages recorded and answers queued beforehand.
// ManageUsersTest builds on it and scripts the dialogs, so that ManageUsers runs its own loop and
// leaves a log of what it did in which order. The checks compare the state in memory, the settings
// and the card files, since a failed or cancelled step may change some of them and not others. A
// new user's file is named after the slot times 100: slot 2 gets UV200.VKT.
constexpr const char* kAbsent = "<absent>";

class UsersTest : public ::testing::Test {
 protected:
  // Has to happen before any call into the core, which finds lexo.ini and the card files through
  // this directory.
  UsersTest() { g.dataDirectory = dir.path().string(); }

  void settings(const std::string& text) { WriteFile(dir / "lexo.ini", text); }
  std::string ini() const { return ReadFile(dir / "lexo.ini"); }
  // A missing setting comes back as the marker kAbsent, so one string comparison can check either
  // a value or its absence.
  std::string setting(const std::string& section, const std::string& key) const {
    std::string value;
    return ReadSetting(g, section, key, value, 200) ? value : kAbsent;
  }

  // A card file with `n` cards, as the program saves it.
  void cardFile(const std::string& name, int n) {
    // The file is built in a Global of its own, which leaves the cards and counters of the state
    // under test alone. With n = 0 it is a valid card file without cards.
    TestState other;
    for (int i = 0; i < n; ++i) addCard(other.global, i);
    WriteFile(dir / name, SerializeCardFile(other.global));
  }
  // Adding a card to the list leaves the compartment counters to the caller, so the new card is
  // counted here once for each direction. The changed flag is left to the caller too.
  static void addCard(Global& h, int i) {
    auto card = std::make_unique<TCards>(h.today);
    card->SetTexts("f" + std::to_string(i), "m" + std::to_string(i), "");
    h.cards.AddCard(std::move(card));
    ++h.counters[kForeignNew];
    ++h.counters[kMotherNew];
  }
  // The number of cards a card file of the data directory holds; -1 when it does not load.
  int cardsIn(const std::string& name) const {
    // Loads into a separate state, so a test can look at a file on disk while other cards are in
    // memory.
    TestState other;
    const CardFileLoad load = LoadCardFile(other.global, dir / name);
    return load.status.ok() ? static_cast<int>(other.global.cards.Size()) : -1;
  }

  // Anna (slot 0, 3 cards) and Bea (slot 1, 2 cards); Anna is current with her cards in
  // memory and one card added since they were loaded.
  void annaWithChangesAndBea() {
    settings(
        "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n[User1]\nName=Bea\n"
        "Voc=UV100.VKT\n");
    cardFile("UV0.VKT", 3);
    cardFile("UV100.VKT", 2);
    // The user state comes first, because it supplies the card file name that the second call
    // loads from.
    LoadUserState(g, messages);
    LoadUserCardFile(g, messages);
    // From here on memory holds 4 cards and UV0.VKT holds 3. The tests tell by these two numbers
    // whether the cards were saved, reloaded or left alone.
    addCard(g, 3);
    g.cardFileChanged = true;
  }

  // 1 when the new-user dialog closes, -1 when it stays open for another name.
  int create(std::string_view typed) {
    // A refused name closes the dialog as well, so 1 does not prove that a user was created. Tests
    // that care look at the messages and the settings.
    return CreateUser(g, typed, messages) == NewUserOutcome::blank ? -1 : 1;
  }

  // An unknown name fails the test and gives no selection, which ChooseUser and DeleteUser take as
  // nothing to do.
  std::optional<std::size_t> lineOf(const UserLines& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].name == name) return i;
    ADD_FAILURE() << "no line " << name;
    return std::nullopt;
  }
  void remove(std::string_view name, int answer = kAnswerOk) {
    // The answer must be waiting before DeleteUser asks its question.
    messages.answers.push_back(answer);
    const UserLines lines = DeleteDialogLines(g);
    DeleteUser(g, lines, lineOf(lines, name), messages);
  }

  TempDir dir;
  TestState s;
  // Bound to the state declared just above it. The order of the two members matters, since members
  // are initialized in the order of their declaration.
  Global& g = s.global;
  RecordingMessages messages;
};

// The users dialog leaves out "Administrator" while the delete dialog lists it, so the same
// settings give two lists. Each line keeps its slot number, because positions and slots drift
// apart as soon as a slot is free or left out.
TEST_F(UsersTest, TheListsOfTheDialogs) {
  const std::string three = "[User0]\nName=Anna\n[User1]\nName=Administrator\n[User3]\nName=Carl\n";
  const UserLines threeUsers{{"Anna", 0}, {"Carl", 3}};
  const UserLines threeDeletable{{"Anna", 0}, {"Administrator", 1}, {"Carl", 3}};
  const struct {
    std::string lines;
    UserLines users;
    UserLines deletable;
    std::optional<std::size_t> selected;
  } cases[] = {
      {"", {}, {}, std::nullopt},
      {three, threeUsers, threeDeletable, 0},
      // "LastUser" is taken as a position in the list, not as a slot.
      {three + "[State]\nLastUser=1\n", threeUsers, threeDeletable, 1},
      {three + "[State]\nLastUser=7\n", threeUsers, threeDeletable, 1},
      {three + "[State]\nLastUser=-2\n", threeUsers, threeDeletable, 0},
      {three + "[State]\nLastUser=abc\n", threeUsers, threeDeletable, 0},
      {three + "[State]\nLastUser=99999999999\n", threeUsers, threeDeletable, 1},
      // Empty names and "x" (which reads as absent) are free slots; there is no slot 10.
      {"[User2]\nName=\n[User4]\nName=x\n[User5]\nName=Bo\n[User10]\nName=Eve\n",
       {{"Bo", 5}},
       {{"Bo", 5}},
       0},
      {"[State]\nLastUser=0\n[User0]\nName=Administrator\n",
       {},
       {{"Administrator", 0}},
       std::nullopt},
  };
  for (const auto& c : cases) {
    settings(c.lines);
    const UserLines users = UsersDialogLines(g);
    EXPECT_EQ(users, c.users) << c.lines;
    EXPECT_EQ(DeleteDialogLines(g), c.deletable) << c.lines;
    EXPECT_EQ(InitialUserSelection(g, users.size()), c.selected) << c.lines;
    // The delete dialog ignores LastUser and starts on its first line whenever it has one.
    EXPECT_EQ(InitialDeleteSelection(c.deletable),
              c.deletable.empty() ? std::nullopt : std::optional<std::size_t>(0));
  }
}

TEST_F(UsersTest, ChoosingAUserTakesHisCardFileName) {
  const struct {
    const char* voc;
    const char* cardFile;
    bool reported;
  } cases[] = {
      {"Voc=dan.VKT\n", "dan.VKT", false},
      // Without a card file name of his own he gets the one a new user of his slot would get,
      // never the previous user's.
      {"", "UV300.VKT", true},
      {"Voc=\n", "UV300.VKT", true},
      {"Voc=x\n", "UV300.VKT", true},
      {"Voc=../a.VKT\n", "UV300.VKT", true},
      {"Voc=/etc/passwd\n", "UV300.VKT", true},
      // Never one of the program's own files: lexo.ini and lexo.BAK would become card files.
      {"Voc=lexo.ini\n", "UV300.VKT", true},
      {"Voc=.vocanto.lock\n", "UV300.VKT", true},
      {"Voc=UV0.VKT.damaged\n", "UV300.VKT", true},
  };
  for (const auto& c : cases) {
    settings(std::string("[State]\nLastUser=0\n[User0]\nName=Anna\n[User3]\nName=Dan\n") + c.voc);
    // The previous user's values are put back for each case, so a name or file left over from Anna
    // would show as "Anna" or "old.VKT".
    g.currentUserName = "Anna";
    g.userNumber = 0;
    g.cardFileName = "old.VKT";
    messages.shown.clear();
    const UserLines lines = UsersDialogLines(g);
    ChooseUser(g, lines, 1, messages);
    EXPECT_EQ(g.currentUserName, "Dan");
    EXPECT_EQ(g.userNumber, 3);
    EXPECT_EQ(setting("State", "LastUser"), "3");
    EXPECT_EQ(g.cardFileName, c.cardFile) << c.voc;
    ASSERT_EQ(messages.shown.size(), c.reported ? 1u : 0u) << c.voc;
    if (c.reported) {
      const std::string& text = messages.shown[0].text;
      if (std::string(c.voc).find("lexo.ini") != std::string::npos) {
        EXPECT_NE(text.find("\"lexo.ini\", names one of Vocanto's own files. The user's cards "
                            "are kept in UV300.VKT from now on."),
                  std::string::npos)
            << text;
      }
      // A message that does not mention Dan can only be the plain one for a missing definition,
      // which has a fixed text and no caption.
      if (text.find("Dan") == std::string::npos) {
        EXPECT_EQ(text, "ERR F4001: Voc file definition not found");
        EXPECT_EQ(messages.shown[0].caption, "");
      }
      EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
      EXPECT_EQ(messages.shown[0].buttons, MessageButtons::ok);
    }
    // The replacement name is also written to the settings, so the next start finds the same file
    // and has nothing to report. A usable name stays as it was.
    EXPECT_EQ(setting("User3", "Voc"), c.cardFile) << c.voc;
  }
}

TEST_F(UsersTest, WithoutASelectedLineNothingChanges) {
  settings("[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  g.currentUserName = "Anna";
  g.cardFileName = "UV0.VKT";
  const std::string before = ini();
  // Two ways to have no line: no selection at all, and position 1 in a list whose only line is 0.
  // Both must return before anything is written or asked.
  for (const std::optional<std::size_t> selected : {std::optional<std::size_t>(), {1}}) {
    ChooseUser(g, UsersDialogLines(g), selected, messages);
    DeleteUser(g, DeleteDialogLines(g), selected, messages);
  }
  ChooseUser(g, {}, std::nullopt, messages);
  EXPECT_EQ(ini(), before);
  EXPECT_EQ(g.currentUserName, "Anna");
  EXPECT_TRUE(messages.shown.empty());
}

// The button goes by the number of lines it is given: nine pass, the tenth brings the message.
// Whether a slot is really free is decided later, in CreateUser.
TEST_F(UsersTest, NewUserIsOfferedBelowTenListedUsers) {
  UserLines lines;
  for (int i = 0; i < 9; ++i) lines.push_back({"u" + std::to_string(i), i});
  EXPECT_TRUE(NewUserButton(lines, messages));
  lines.push_back({"u9", 9});
  EXPECT_FALSE(NewUserButton(lines, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Can't add a new user, max 10.");
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
}

TEST_F(UsersTest, TheFirstUserGetsSlot0AndAnEmptyCardFile) {
  EXPECT_EQ(create("Anna - French"), 1);
  EXPECT_TRUE(messages.shown.empty());
  // The order of the lines shows the order of the writes: Name, LastUser, Voc.
  EXPECT_EQ(ini(), "[User0]\nName=Anna - French\nVoc=UV0.VKT\n[State]\nLastUser=0\n");
  EXPECT_EQ(g.currentUserName, "Anna - French");
  EXPECT_EQ(g.userNumber, 0);
  EXPECT_EQ(g.cardFileName, "UV0.VKT");

  TestState other;
  ASSERT_EQ(LoadCardFile(other.global, dir / "UV0.VKT").status.kind(), Status::Kind::ok);
  EXPECT_EQ(other.global.header.formatWord, 1);
  EXPECT_EQ(other.global.header.cardCount, 0);
  // Searching from position 0 and expecting 0 tests for a prefix, so the rest of the banner may
  // vary.
  EXPECT_EQ(other.global.header.banner.rfind("Vocanto V1.2 ", 0), 0u) << other.global.header.banner;
  // There was no earlier file to keep, so no backup may appear.
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

// The cards in memory still belong to Anna when Carl is created. They have to reach UV0.VKT before
// the list is emptied, and the 3-card version it replaces becomes UV0.BAK.
TEST_F(UsersTest, CreatingAUserSavesTheChangedCardsFirstAndStartsEmpty) {
  annaWithChangesAndBea();
  g.header.formatWord = 6;  // Anna's file keeps no statistics
  g.statistics->days[0].answered[0] = 5;
  EXPECT_EQ(create("Carl"), 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(cardsIn("UV0.VKT"), 4);
  EXPECT_EQ(cardsIn("UV0.BAK"), 3);
  EXPECT_EQ(setting("User2", "Voc"), "UV200.VKT");
  EXPECT_EQ(g.userNumber, 2);
  EXPECT_EQ(g.cardFileName, "UV200.VKT");
  EXPECT_TRUE(g.cards.IsEmpty());
  EXPECT_EQ(g.counters, CompartmentCounters{});
  EXPECT_FALSE(g.cardFileChanged);
  // A fresh history that counts today's answers in today's record.
  EXPECT_EQ(g.statistics->days[0].answered[0], 0);
  EXPECT_EQ(g.statistics->days[0].day, 22);
  EXPECT_EQ(g.statistics->days[1].day, 0);

  // Carl's first save keeps his statistics, whatever Anna's file did.
  ASSERT_TRUE(SaveUserCardFile(g, g.cardFileName, messages));
  TestState other;
  ASSERT_EQ(LoadCardFile(other.global, dir / "UV200.VKT").status.kind(), Status::Kind::ok);
  // Anna's format word 6 has this bit set (6 & 2 is 2). Had it been carried over to Carl, his file
  // would be saved without statistics.
  EXPECT_EQ(other.global.header.formatWord & 2, 0);
  EXPECT_EQ(other.global.header.banner, g.header.banner);
}

TEST_F(UsersTest, AFreedSlotIsReusedAndTheOldFileKeptAsBackup) {
  for (const char* name : {"Anna", "Bea", "Carl"}) ASSERT_EQ(create(name), 1);
  // Written straight to disk while Carl is the current user, so nothing in memory knows of these
  // two cards.
  cardFile("UV100.VKT", 2);  // Bea trained
  const std::string beasFile = ReadFile(dir / "UV100.VKT");
  remove("Bea");
  EXPECT_EQ(UsersDialogLines(g), (UserLines{{"Anna", 0}, {"Carl", 2}}));
  EXPECT_EQ(setting("User1", "Name"), kAbsent);
  EXPECT_EQ(setting("User1", "Voc"), kAbsent);
  EXPECT_EQ(setting("State", "LastUser"), "0");
  EXPECT_EQ(ReadFile(dir / "UV100.VKT"), beasFile);  // deleting keeps the card file

  // Bea's cards are still there: Dora is asked whether they are hers, and says no.
  messages.shown.clear();
  // Replaces the whole queue of answers, so that the No is the first one the question gets.
  messages.answers = {kAnswerNo};
  EXPECT_EQ(create("Dora"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("UV100.VKT is already there, with 2 cards. Are these "
                                        "Dora's cards?"),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_NE(messages.shown[0].text.find("the file is kept as UV100.VKT.kept."), std::string::npos)
      << messages.shown[0].text;
  // Dora gets slot 1, the lowest free one, and with it the file name that Bea's cards still
  // occupy.
  EXPECT_EQ(g.userNumber, 1);
  EXPECT_EQ(g.cardFileName, "UV100.VKT");
  EXPECT_EQ(cardsIn("UV100.VKT"), 0);
  EXPECT_EQ(ReadFile(dir / "UV100.BAK"), beasFile);
  // Bea's cards survive twice. UV100.BAK is the name an ordinary save gives to the file it
  // replaces, so the copy under .kept does not depend on later saves.
  EXPECT_EQ(ReadFile(dir / "UV100.VKT.kept"), beasFile);
}

// Answering Yes loads the cards found under the slot's file name instead of starting empty. The
// file itself is not rewritten: its bytes stay the same and no backup appears.
TEST_F(UsersTest, ANewUserOverACardFileThatHoldsCardsMayTakeThem) {
  // The settings were lost; the cards were not.
  cardFile("UV0.VKT", 1234);
  const std::string cards = ReadFile(dir / "UV0.VKT");
  messages.answers = {kAnswerYes};
  EXPECT_EQ(create("Anna"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  // The count as the load messages write it.
  EXPECT_NE(messages.shown[0].text.find("UV0.VKT is already there, with 1,234 cards. Are these "
                                        "Anna's cards?"),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(g.currentUserName, "Anna");
  EXPECT_EQ(g.cardFileName, "UV0.VKT");
  EXPECT_EQ(setting("User0", "Voc"), "UV0.VKT");
  EXPECT_EQ(g.cards.Size(), 1234u);
  // Compared inside EXPECT_TRUE, so a mismatch does not print two whole card files.
  EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == cards);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

// What brings up the question is the number of cards in the file, not that the file exists.
TEST_F(UsersTest, ANewUserOverAnEmptyCardFileIsNotAsked) {
  cardFile("UV0.VKT", 0);
  EXPECT_EQ(create("Anna"), 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(cardsIn("UV0.VKT"), 0);
}

// Slot 0 is free after Anna is deleted, yet "Bea" in slot 1 must still be found. The name is
// therefore checked against all slots before the first free one is taken.
TEST_F(UsersTest, AUsedNameIsRefusedEvenWithALowerSlotFree) {
  for (const char* name : {"Anna", "Bea"}) ASSERT_EQ(create(name), 1);
  remove("Anna");
  const std::string before = ini();
  messages.shown.clear();
  EXPECT_EQ(create("Bea"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "User name exists, please choose another");
  EXPECT_EQ(messages.shown[0].caption, "Bea");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(ini(), before);
  EXPECT_EQ(g.userNumber, 1);

  // Names are told apart by case.
  EXPECT_EQ(create("bea"), 1);
  EXPECT_EQ(g.userNumber, 0);
}

// Slot 4 holds the Administrator, so only nine users are listed and the button lets the learner go
// on. CreateUser counts slots, finds all ten taken and refuses with a message of its own, leaving
// settings and current user alone.
TEST_F(UsersTest, TenUsersLeaveNoSlotEvenWithAnAdministratorUnlisted) {
  std::string lines;
  for (int i = 0; i < 10; ++i)
    lines += "[User" + std::to_string(i) +
             "]\nName=" + (i == 4 ? std::string("Administrator") : "u" + std::to_string(i)) + "\n";
  settings(lines);
  const UserLines listed = UsersDialogLines(g);
  EXPECT_EQ(listed.size(), 9u);
  EXPECT_TRUE(NewUserButton(listed, messages));
  EXPECT_EQ(create("Zoe"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Too many users, max 10.");
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(ini(), lines);
  EXPECT_TRUE(g.currentUserName.empty());
}

TEST_F(UsersTest, AnAdministratorIsCreatedButOnlyOfferedForDeletion) {
  EXPECT_EQ(create("Administrator"), 1);
  EXPECT_EQ(g.currentUserName, "Administrator");
  EXPECT_TRUE(std::filesystem::exists(dir / "UV0.VKT"));
  EXPECT_TRUE(UsersDialogLines(g).empty());
  EXPECT_EQ(DeleteDialogLines(g), (UserLines{{"Administrator", 0}}));
}

// Only the first line counts, without the blanks around it, so "\n Anna" is as blank as "". A lone
// "x" is refused too, because the settings read it back as absent and the user could not be found
// again.
TEST_F(UsersTest, ABlankNameIsRefusedAndTheDialogStaysOpen) {
  for (const char* typed : {"", "   ", "\t \t", "\n Anna", " \r\nAnna", "x", " x\t"}) {
    g.currentUserName = "Kept";
    messages.shown.clear();
    EXPECT_EQ(CreateUser(g, typed, messages), NewUserOutcome::blank) << typed;
    ASSERT_EQ(messages.shown.size(), 1u) << typed;
    EXPECT_FALSE(messages.shown[0].text.empty());
    EXPECT_EQ(messages.shown[0].caption, "Vocanto");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::ok);
    // The name is checked before anything is written, so neither the settings nor a card file may
    // come into being.
    EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini")) << typed;
    EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT")) << typed;
    EXPECT_EQ(g.currentUserName, "Kept");
  }
}

// The name in memory must equal the one read back later, so it is trimmed and cut to 79 characters
// before use. In the last case the cut leaves 78 letters and a space, and the space goes as well.
// Blanks inside a name stay.
TEST_F(UsersTest, ANameIsKeptAsTheSettingsGiveItBack) {
  const struct {
    std::string typed;
    std::string name;
  } cases[] = {
      {" Anna  \tB ", "Anna  \tB"},
      {"Anna\nsecond line", "Anna"},
      {"J\xF6rg - Fran\xE7"
       "ais",
       "J\xF6rg - Fran\xE7"
       "ais"},
      {std::string(200, 'a'), std::string(79, 'a')},
      {std::string(78, 'a') + " b", std::string(78, 'a')},
  };
  for (const auto& c : cases) {
    TestState fresh;
    Global& h = fresh.global;
    // Each case has its own directory, so each name is the first user and gets slot 0.
    TempDir data;
    h.dataDirectory = data.path().string();
    EXPECT_EQ(CreateUser(h, c.typed, messages), NewUserOutcome::created);
    EXPECT_EQ(h.currentUserName, c.name);
    EXPECT_EQ(UsersDialogLines(h), (UserLines{{c.name, 0}}));
    messages.shown.clear();
    // The raw text differs from the stored name in these cases, so the refusal shows that names
    // are compared after trimming and cutting.
    EXPECT_EQ(CreateUser(h, c.typed, messages), NewUserOutcome::refused);  // typed again
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    EXPECT_EQ(messages.shown[0].text, "User name exists, please choose another");
  }
}

TEST_F(UsersTest, AFailedSaveStopsTheCreationAndKeepsTheCards) {
  annaWithChangesAndBea();
  std::filesystem::remove(dir / "UV0.VKT");
  // A directory under the card file's name makes the save fail on the file system itself, with no
  // need for a faked error.
  std::filesystem::create_directory(dir / "UV0.VKT");  // cannot be replaced by a file
  const std::string before = ini();
  EXPECT_EQ(create("Carl"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
  // Unchanged settings prove that the save comes before the first write for the new user. The
  // changed flag stays set as well, so Anna's four cards can still be saved later.
  EXPECT_EQ(ini(), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV200.VKT"));
  EXPECT_EQ(g.currentUserName, "Anna");
  EXPECT_EQ(g.userNumber, 0);
  EXPECT_EQ(g.cardFileName, "UV0.VKT");
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(g.cardFileChanged);
}

TEST_F(UsersTest, ANewCardFileThatCannotBeWrittenIsReported) {
  annaWithChangesAndBea();
  // With nothing to save for Anna, the creation gets past its first step and fails only when it
  // writes the new user's file.
  g.cardFileChanged = false;
  std::filesystem::create_directory(dir / "UV200.VKT");
  EXPECT_EQ(create("Carl"), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ERR F4002: Unable to open file for writing.");
  EXPECT_EQ(messages.shown[0].caption, (dir / "UV200.VKT").string());
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  // The settings are written; the cards in memory and the user number stay.
  EXPECT_EQ(setting("User2", "Name"), "Carl");
  EXPECT_EQ(setting("User2", "Voc"), "UV200.VKT");
  EXPECT_EQ(setting("State", "LastUser"), "2");
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_EQ(g.userNumber, 0);
}

// Deleting removes the settings of a user and nothing else. A cancelled question changes nothing,
// and removing Bea leaves Anna current.
TEST_F(UsersTest, DeletingAsksFirstAndKeepsTheCurrentUsersCards) {
  annaWithChangesAndBea();
  const std::string before = ini();
  remove("Anna", kAnswerCancel);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Delete user Anna ?");
  EXPECT_EQ(messages.shown[0].caption, "Vocanto");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::okCancel);
  EXPECT_EQ(ini(), before);
  EXPECT_EQ(g.currentUserName, "Anna");

  remove("Bea");
  EXPECT_EQ(g.currentUserName, "Anna");
  remove("Anna");
  EXPECT_EQ(g.currentUserName, "");
  // The keys are gone but the empty section headers stay. LastUser is 0 even though no user is
  // left in that slot.
  EXPECT_EQ(ini(), "[State]\nLastUser=0\n[User0]\n[User1]\n");
  EXPECT_EQ(g.userNumber, 0);
  EXPECT_EQ(g.cardFileName, "UV0.VKT");
  EXPECT_EQ(g.cards.Size(), 4u);
  // The deletion did not save either: the file still has 3 cards and memory has 4, along with the
  // file name needed to save them later.
  EXPECT_EQ(cardsIn("UV0.VKT"), 3);
}

// The chosen line only supplies a name, and the slots are then searched for it from the lowest.
// Two slots named Eve thus lose slot 3 first, even when the line of slot 5 was chosen.
TEST_F(UsersTest, DeletingANameTakesItsLowestSlot) {
  settings("[State]\nLastUser=5\n[User3]\nName=Eve\nVoc=a.VKT\n[User5]\nName=Eve\nVoc=b.VKT\n");
  const UserLines lines = DeleteDialogLines(g);
  ASSERT_EQ(lines.size(), 2u);
  DeleteUser(g, lines, 1, messages);  // the line of slot 5
  EXPECT_EQ(setting("User3", "Name"), kAbsent);
  EXPECT_EQ(setting("User5", "Voc"), "b.VKT");
}

// The three dialogs, each acting on the core as the real one does when the learner clicks.
class FakeDialogs final : public UserDialogs {
 public:
  enum class Kind { users, newUser, remove };
  // One expected dialog: which one must open, and what the learner does in it. The result tells
  // ManageUsers how the dialog ended.
  struct Step {
    Kind kind;
    std::function<UserDialogEnd()> act;
  };

  explicit FakeDialogs(const Global& g) : g_(g) {}

  UserDialogEnd RunUsers() override { return run(Kind::users, "users"); }
  UserDialogEnd RunNewUser() override { return run(Kind::newUser, "new user"); }
  UserDialogEnd RunDelete() override { return run(Kind::remove, "delete"); }
  void SetCaption(const std::string& caption) override { log.push_back("caption " + caption); }
  // Logs the number of cards at both moments, so the log shows whether the reload took place while
  // the cursor was on.
  void SetWaitCursor(bool on) override {
    log.push_back(std::string(on ? "wait on" : "wait off") + ", cards " +
                  std::to_string(g_.cards.Size()));
  }

  std::deque<Step> script;
  std::vector<std::string> log;

 private:
  // An unexpected dialog fails the test and reports a cancel. ManageUsers ends on that, whereas
  // another result could keep its loop running with an empty script.
  UserDialogEnd run(Kind kind, const char* name) {
    log.push_back(name);
    if (script.empty() || script.front().kind != kind) {
      ADD_FAILURE() << "unexpected dialog " << name;
      return UserDialogEnd::cancelled;
    }
    // The step is moved out before it is popped, since popping destroys the front element and the
    // action must still be there to run.
    const Step step = std::move(script.front());
    script.pop_front();
    return step.act();
  }

  const Global& g_;
};

// The helpers only queue steps. Nothing happens until run() starts the command, so they have to be
// called in the order in which the dialogs will open.
class ManageUsersTest : public UsersTest {
 protected:
  using Kind = FakeDialogs::Kind;

  void choose(const std::string& name) {
    // The name is captured by copy because the step runs after this call has returned. The list is
    // read only when the dialog opens, so it includes users that earlier steps created.
    dialogs.script.push_back({Kind::users, [this, name] {
                                const UserLines lines = UsersDialogLines(g);
                                ChooseUser(g, lines, lineOf(lines, name), messages);
                                return UserDialogEnd::ok;
                              }});
  }
  void press(UserDialogEnd result) {
    dialogs.script.push_back({Kind::users, [result] { return result; }});
  }
  void newUser(const std::string& typed) {
    dialogs.script.push_back({Kind::newUser, [this, typed] {
                                // A blank name leaves the real dialog open, which is reported as
                                // an end other than ok.
                                return create(typed) == 1 ? UserDialogEnd::ok
                                                          : UserDialogEnd::other;
                              }});
  }
  void deleteUser(const std::string& name) {
    dialogs.script.push_back({Kind::remove, [this, name] {
                                remove(name);
                                return UserDialogEnd::ok;
                              }});
  }
  void cancel(Kind kind) {
    dialogs.script.push_back({kind, [] { return UserDialogEnd::cancelled; }});
  }
  void run() {
    ManageUsers(g, dialogs, messages);
    // Leftover steps mean that the command ended sooner than the test expected.
    EXPECT_TRUE(dialogs.script.empty());
  }

  // Can be built from g because the base class, which owns it, is complete before this member is
  // initialized.
  FakeDialogs dialogs{g};
};

using Log = std::vector<std::string>;

TEST_F(ManageUsersTest, CancelLeavesTheCardsInMemory) {
  annaWithChangesAndBea();
  press(UserDialogEnd::cancelled);
  run();
  EXPECT_EQ(dialogs.log, Log{"users"});
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(g.cardFileChanged);
}

// The caption changes first, then the cursor goes on with Anna's 4 cards still in memory and off
// with Bea's 2. Anna's added card must have reached UV0.VKT before her list was replaced.
TEST_F(ManageUsersTest, ChoosingAnotherUserSavesAndLoadsUnderTheWaitCursor) {
  annaWithChangesAndBea();
  choose("Bea");
  run();
  EXPECT_EQ(dialogs.log, (Log{"users", "caption Vocanto   -   User:   Bea", "wait on, cards 4",
                              "wait off, cards 2"}));
  EXPECT_EQ(cardsIn("UV0.VKT"), 4);
  EXPECT_EQ(g.cardFileName, "UV100.VKT");
  EXPECT_FALSE(g.cardFileChanged);
  EXPECT_EQ(setting("State", "LastUser"), "1");
}

// The file to load is the one already in memory, so a reload would throw away Anna's unsaved card.
// No wait cursor appears in the log and the changed flag stays set.
TEST_F(ManageUsersTest, ChoosingTheSameUserReloadsNothing) {
  annaWithChangesAndBea();
  choose("Anna");
  run();
  EXPECT_EQ(dialogs.log, (Log{"users", "caption Vocanto   -   User:   Anna"}));
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(g.cardFileChanged);
}

// Anna was current when the command began, but Carl's empty list has replaced her cards since.
// Choosing her again must therefore reload: 0 cards when the cursor goes on, and 4 when it goes
// off, because creating Carl saved her added card.
TEST_F(ManageUsersTest, ANewUserThenThePreviousUserAgainReloadsHisCards) {
  annaWithChangesAndBea();
  press(UserDialogEnd::newUser);
  newUser("Carl");
  choose("Anna");
  run();
  EXPECT_EQ(dialogs.log,
            (Log{"users", "new user", "caption Vocanto   -   User:   Carl", "users",
                 "caption Vocanto   -   User:   Anna", "wait on, cards 0", "wait off, cards 4"}));
  EXPECT_EQ(cardsIn("UV200.VKT"), 0);
  EXPECT_EQ(g.userNumber, 0);
  EXPECT_EQ(g.cards.Size(), 4u);
}

// Cancel does not undo the creation: Carl stays current with his empty file.
TEST_F(ManageUsersTest, ANewUserThenCancelKeepsHisEmptyCards) {
  annaWithChangesAndBea();
  press(UserDialogEnd::newUser);
  newUser("Carl");
  press(UserDialogEnd::cancelled);
  run();
  EXPECT_EQ(dialogs.log, (Log{"users", "new user", "caption Vocanto   -   User:   Carl", "users"}));
  EXPECT_EQ(g.cardFileName, "UV200.VKT");
  EXPECT_TRUE(g.cards.IsEmpty());
}

// The caption loses its name at once, but the cards and their file name stay in memory. ShutDown
// can then still save all 4 cards, although the settings no longer know Anna.
TEST_F(ManageUsersTest, DeletingTheCurrentUserThenCancelKeepsHisCardsForTheEnd) {
  annaWithChangesAndBea();
  press(UserDialogEnd::deleteUser);
  deleteUser("Anna");
  press(UserDialogEnd::cancelled);
  run();
  EXPECT_EQ(dialogs.log, (Log{"users", "delete", "caption Vocanto   -   User:   ", "users"}));
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(ShutDown(g, messages));
  EXPECT_EQ(cardsIn("UV0.VKT"), 4);
}

// Cancelling the delete or new-user dialog ends the whole command and does not go back to the
// users dialog. The command runs twice here and the log collects both runs: its first three
// entries come from the first.
TEST_F(ManageUsersTest, CancelledNewUserOrDeleteEndsTheCommand) {
  annaWithChangesAndBea();
  press(UserDialogEnd::other);  // any other end runs the users dialog again
  press(UserDialogEnd::deleteUser);
  cancel(Kind::remove);
  run();
  press(UserDialogEnd::newUser);
  cancel(Kind::newUser);
  run();
  EXPECT_EQ(dialogs.log, (Log{"users", "users", "delete", "users", "new user"}));
  EXPECT_EQ(g.cards.Size(), 4u);
  EXPECT_TRUE(g.cardFileChanged);
}

}  // namespace
}  // namespace vocanto
