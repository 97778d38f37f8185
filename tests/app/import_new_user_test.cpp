// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/import_new_user.h"

#include <gtest/gtest.h>

#include "app/manage_users.h"
#include "app/user_card_file.h"
#include "card_file_of.h"
#include "recording_messages.h"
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

// The new-user dialog played by a script: nullptr cancels it, a name is typed and OK pressed
// (the dialog closes with OK once a name was taken or refused).
std::function<UserDialogEnd()> newUserDialog(Global& g, const char* typed, Messages& messages,
                                             int& runs) {
  return [&g, typed, &messages, &runs] {
    ++runs;
    if (typed == nullptr) return UserDialogEnd::cancelled;
    CreateUser(g, typed, messages);
    return UserDialogEnd::ok;
  };
}

TEST(ImportNewUser, GoesOnOnlyWhenAUserWasCreated) {
  const struct {
    const char* typed;
    bool goesOn;
    const char* user;
  } cases[] = {{"Bob", true, "Bob"}, {"Anna", false, "Anna"}, {nullptr, false, "Anna"}};
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
    TestState s;
    Global& g = s.global;
    g.dataDirectory = dir.path().string();
    g.currentUserName = "Anna";
    g.cardFileName = "UV0.VKT";
    g.cards.AddCard(std::make_unique<TCards>(1));
    RecordingMessages messages;
    int runs = 0;
    const bool goesOn = NewUserForImport(g, newUserDialog(g, c.typed, messages, runs));
    EXPECT_EQ(goesOn, c.goesOn) << c.user;
    EXPECT_EQ(g.currentUserName, c.user);
    EXPECT_EQ(g.cards.Size(), c.goesOn ? 0u : 1u) << c.user;
  }
}

TEST(ImportNewUser, TakingTheBackupOfADamagedFileLeavesThePreviousUsersCards) {
  // Bob's settings were lost; his card file is damaged, its backup is whole.
  TempDir dir;
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  const std::string annas = CardFileOf(3);
  WriteFile(dir / "UV0.VKT", annas);
  WriteFile(dir / "UV100.VKT", WithClassNameFlipped(CardFileOf(4)));
  const std::string backup = CardFileOf(2);
  WriteFile(dir / "UV100.BAK", backup);
  TestState s;
  Global& g = s.global;
  g.dataDirectory = dir.path().string();
  g.currentUserName = "Anna";
  g.cardFileName = "UV0.VKT";
  RecordingMessages messages;
  ASSERT_EQ(LoadUserCardFile(g, messages).status.kind(), Status::Kind::ok);
  messages.answers = {kAnswerYes, kAnswerYes};  // his cards; load the backup
  int runs = 0;
  ASSERT_TRUE(NewUserForImport(g, newUserDialog(g, "Bob", messages, runs)));
  EXPECT_EQ(messages.shown.size(), 2u);  // the question and the damaged file, once
  EXPECT_EQ(g.cardFileName, "UV100.VKT");
  EXPECT_EQ(g.cards.Size(), 2u);
  EXPECT_TRUE(g.cardFileChanged);                   // the backup is what his file is to hold again
  EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == annas);  // not written over with Bob's cards
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST(ImportNewUser, AddWithoutAUserAsksForOneFirst) {
  const struct {
    bool user;          // a user is current
    const char* typed;  // in the new-user dialog, when it comes
    int runs;
    bool goesOn;
  } cases[] = {{true, nullptr, 0, true},
               {false, nullptr, 1, false},
               {false, "Bea", 1, true},
               {false, "", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user ? "user " : "no user ") + (c.typed ? c.typed : "(cancel)"));
    TempDir dir;
    TestState s;
    Global& g = s.global;
    g.dataDirectory = dir.path().string();
    if (c.user) {
      WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
      g.currentUserName = "Anna";
      g.cardFileName = "UV0.VKT";
    }
    RecordingMessages messages;
    int runs = 0;
    EXPECT_EQ(UserForImportAdd(g, newUserDialog(g, c.typed, messages, runs)), c.goesOn);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(g.cardFileName.empty(), !c.goesOn);
  }
}

}  // namespace
}  // namespace vocanto
