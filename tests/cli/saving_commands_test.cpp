// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the commands that save a card file (import, dict add, resave) keep safe: the ".BAK"
// after a damaged load, the lock where the file really lives, a lock that cannot be held.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "card_file_of.h"
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "platform/directory_lock.h"
#include "state/global.h"
#include "store/dictionary_file.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Runs a vocanto-cli command line; its exit status and what it said on standard error.
int run(std::vector<std::string> arguments, std::string* err = nullptr) {
  CLI::App app("vocanto-cli", "vocanto-cli");
  // Starts at -1, so a command that set no status is seen as a failure by the tests.
  int status = -1;
  cli::AddImportCommand(app, status);
  cli::AddDictCommand(app, status);
  cli::AddResaveCommand(app, status);
  arguments.insert(arguments.begin(), "vocanto-cli");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  // Parsing also runs the command, so both streams have to be captured before this call.
  app.parse(static_cast<int>(argv.size()), argv.data());
  ::testing::internal::GetCapturedStdout();
  // Collected even when the caller does not want it: GoogleTest allows one capture of a stream at
  // a time, and the next run would start another.
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (err != nullptr) *err = said;
  return status;
}

// Provides a word list and a dictionary with one entry each, so that import and dict add have
// something to put into the card file.
class SavingCommands : public ::testing::Test {
 protected:
  SavingCommands() {
    WriteFile(dir / "words.txt", "Baum\ttree\n");
    WriteFile(dir / "EN.DIC", EncodeDictionary("English", {{1, "Haus", "house", ""}}));
  }
  // The command lines of the three commands saving `cardFile`.
  std::vector<std::vector<std::string>> commands(const std::filesystem::path& cardFile) const {
    // Resave gets the file as input and output, so all three commands load and save the same path
    // and can be held to the same rules.
    const std::string file = cardFile.string();
    return {{"import", file, (dir / "words.txt").string(), "--today", "2026-12-22"},
            {"dict", "add", file, (dir / "EN.DIC").string(), "--all", "--today", "2026-12-22"},
            {"resave", file, file, "--today", "2026-12-22"}};
  }
  TempDir dir;
};

// The three commands must treat a damaged file alike: go on with the cards that came back, keep
// copies of the damaged file and of its backup, and not let the save replace the backup with the
// damaged version.
TEST_F(SavingCommands, TheBackupOfADamagedCardFileIsKept) {
  const std::string good = CardFileOf(3);
  const std::string damaged = good.substr(0, good.size() - 3);
  for (const auto& command : commands(dir / "UV0.VKT")) {
    SCOPED_TRACE(command[0]);
    // Each command starts from the same damaged file and backup, since the one before has saved
    // over it. The copies are removed too; otherwise those of an earlier command could satisfy the
    // checks.
    WriteFile(dir / "UV0.VKT", damaged);
    WriteFile(dir / "UV0.BAK", "the version before the damage");
    for (const char* copy : {"UV0.VKT.damaged", "UV0.BAK.kept"})
      std::filesystem::remove(dir / copy);
    std::string err;
    EXPECT_EQ(run(command, &err), 0) << err;
    EXPECT_NE(err.find("Copies are kept as UV0.VKT.damaged and UV0.BAK.kept"), std::string::npos)
        << err;
    EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), damaged);
    EXPECT_EQ(ReadFile(dir / "UV0.BAK"), "the version before the damage");
    EXPECT_NE(ReadFile(dir / "UV0.VKT"), damaged);  // saved, with what came back
  }
}

// The card file is reached through a link from a directory that nobody has locked. A command that
// locked the directory of the link would get through, so the lock has to be taken where the link
// leads.
TEST_F(SavingCommands, ALinkIntoADataDirectoryInUseIsLockedThere) {
  std::filesystem::create_directory(dir / "data");
  const std::string cards = CardFileOf(2);
  WriteFile(dir / "data" / "UV0.VKT", cards);
  std::filesystem::create_symlink(dir / "data" / "UV0.VKT", dir / "link.VKT");
  DirectoryLock desktop;  // the desktop program on that data directory
  ASSERT_TRUE(desktop.Take(dir / "data").ok());
  for (const auto& command : commands(dir / "link.VKT")) {
    SCOPED_TRACE(command[0]);
    std::string err;
    EXPECT_EQ(run(command, &err), 1);
    // The user is told that the program is already running, not that the file could not be opened.
    EXPECT_NE(err.find(kAlreadyRunningMessage), std::string::npos) << err;
    EXPECT_EQ(ReadFile(dir / "data" / "UV0.VKT"), cards);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "UV0.BAK"));
  }
}

// A lock that cannot be made at all stops the save just like one held by another program, but with
// a message that names the card file, the lock file and the reason.
TEST_F(SavingCommands, ALockThatCannotBeHeldSavesNothing) {
  const std::string cards = CardFileOf(2);
  WriteFile(dir / "UV0.VKT", cards);
  // A directory under the name of the lock file cannot serve as a lock file, which makes the
  // locking fail for each command.
  std::filesystem::create_directory(dir / kLockFileName);
  for (const auto& command : commands(dir / "UV0.VKT")) {
    SCOPED_TRACE(command[0]);
    std::string err;
    EXPECT_EQ(run(command, &err), 1);
    EXPECT_NE(err.find("cannot lock the directory of " + (dir / "UV0.VKT").string() +
                       ", so nothing is saved: \"" + (dir / kLockFileName).string() +
                       "\": a directory, not a regular file"),
              std::string::npos)
        << err;
    EXPECT_EQ(ReadFile(dir / "UV0.VKT"), cards);
  }
}

// Between the load and the save, another program replaces the card file. The save still goes
// through, but the version with 7 cards must survive as UV0.VKT.changed.
TEST_F(SavingCommands, AVersionWrittenMeanwhileIsKeptAndToldOnStandardError) {
  WriteFile(dir / "UV0.VKT", CardFileOf(2));
  TestState s;
  ASSERT_TRUE(cli::LoadOrStartEmpty(s.global, (dir / "UV0.VKT").string()));
  const std::string theirs = CardFileOf(7);
  WriteFile(dir / "other", theirs);
  // Renaming puts a different file in place of the loaded one in a single step, as a program does
  // that writes its new version beside the old one first.
  std::filesystem::rename(dir / "other", dir / "UV0.VKT");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(cli::SaveForCommand(s.global, (dir / "UV0.VKT").string()));
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Compared as a whole, so this one line must be all that is said.
  EXPECT_EQ(err,
            "vocanto-cli: " + ChangedOnDiskText(dir / "UV0.VKT", dir / "UV0.VKT.changed") + "\n");
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.changed"), theirs);
}

}  // namespace
}  // namespace vocanto
