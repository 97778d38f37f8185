// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/user_card_file.h"
#include "cli/commands.h"
#include "platform/directory_lock.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Holds the bytes of a sound card file with one card, which the tests write as they are or cut
// short, and a way to run the command on two paths.
class ResaveCommand : public ::testing::Test {
 protected:
  ResaveCommand() {
    TestState state;
    state.global.header.formatWord = 5;
    auto card = std::make_unique<TCards>(state.global.today);
    card->SetTexts("la casa", "das Haus", "");
    state.global.cards.AddCard(std::move(card));
    good = SerializeCardFile(state.global);
  }

  int resave(const std::filesystem::path& in, const std::filesystem::path& out) {
    CLI::App app;
    // Starts at -1, so a command that never ran cannot be taken for one that succeeded.
    int status = -1;
    cli::AddResaveCommand(app, status);
    // CLI11 takes the arguments last first.
    app.parse(std::vector<std::string>{out.string(), in.string(), "resave"});
    return status;
  }

  TempDir dir;
  std::string good;
};

// While the lock on the directory is held elsewhere, resave must give 1 and leave both the target
// and its backup name untouched.
TEST_F(ResaveCommand, AnotherProgramSavingIntoTheDirectoryIsNotOverwritten) {
  WriteFile(dir / "in.VKT", good);
  WriteFile(dir / "out.VKT", "previous");
  DirectoryLock other;
  ASSERT_TRUE(other.Take(dir.path()).ok());
  EXPECT_EQ(resave(dir / "in.VKT", dir / "out.VKT"), 1);
  EXPECT_EQ(ReadFile(dir / "out.VKT"), "previous");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.BAK"));

  // Assigning a new lock object lets go of the one held. The same call then succeeds, which shows
  // that the lock was the reason for the refusal.
  other = DirectoryLock();
  EXPECT_EQ(resave(dir / "in.VKT", dir / "out.VKT"), 0);
  // On a normal save, the version that was in the target moves to the backup.
  EXPECT_EQ(ReadFile(dir / "out.BAK"), "previous");
}

// With input and output the same file, saving would destroy the only copy of the damaged bytes, so
// they and the old backup are copied aside before.
TEST_F(ResaveCommand, AFileSavedOverItselfThatWasNotWholeIsKeptFirst) {
  // Without its last 3 bytes the single card is not complete, hence the "0 of 1 cards" in the
  // message.
  const std::string damaged = good.substr(0, good.size() - 3);
  WriteFile(dir / "UV0.VKT", damaged);
  WriteFile(dir / "UV0.BAK", "older");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(resave(dir / "UV0.VKT", dir / "UV0.VKT"), 0);  // goes on with what came back
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("UV0.VKT was not read whole: 0 of 1 cards came back"), std::string::npos)
      << err;
  EXPECT_NE(err.find("Copies are kept as UV0.VKT.damaged and UV0.BAK.kept"), std::string::npos)
      << err;
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), damaged);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK.kept"), "older");
  // The backup keeps the version before the damage, as in the desktop program.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), "older");
}

}  // namespace
}  // namespace vocanto
