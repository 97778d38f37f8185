#include "app/import_new_user.h"

#include <gtest/gtest.h>

#include "app/manage_users.h"
#include "recording_messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

TEST(ImportNewUser, GoesOnOnlyWhenAUserWasCreated) {
  const struct {
    const char* typed;  // nullptr: the dialog is cancelled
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
    const bool goesOn = NewUserForImport(
        g,
        [&] {
          // The dialog closes with OK once a name was taken or refused.
          if (c.typed == nullptr) return UserDialogEnd::cancelled;
          CreateUser(g, c.typed, messages);
          return UserDialogEnd::ok;
        },
        messages);
    EXPECT_EQ(goesOn, c.goesOn) << c.user;
    EXPECT_EQ(g.currentUserName, c.user);
    EXPECT_EQ(g.cards.size(), c.goesOn ? 0u : 1u) << c.user;
  }
}

}  // namespace
}  // namespace vocanto
