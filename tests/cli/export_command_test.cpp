// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "app/user_card_file.h"
#include "cli/commands.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Runs `vocanto-cli export` with the arguments; the exit status.
int runExport(std::vector<std::string> arguments) {
  CLI::App app("vocanto-cli", "vocanto-cli");
  int status = 0;
  cli::AddExportCommand(app, status);
  arguments.insert(arguments.begin(), {"vocanto-cli", "export", "--today", "2026-12-22"});
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  app.parse(static_cast<int>(argv.size()), argv.data());
  return status;
}

TEST(ExportCommand, NeverWritesOverACardFile) {
  TempDir dir;
  TestState s;
  auto card = std::make_unique<TCards>(s.global.today);
  card->SetTexts("tree", "Baum", "");
  s.global.cards.AddCard(std::move(card));
  const std::string cardFile = SerializeCardFile(s.global);
  WriteFile(dir / "UV0.VKT", cardFile);
  WriteFile(dir / "UV0.BAK", cardFile);
  WriteFile(dir / "other.dat", cardFile);
  const std::string card0 = (dir / "UV0.VKT").string();
  for (const char* target : {"UV0.VKT", "UV0.BAK", "other.dat"}) {
    EXPECT_EQ(runExport({card0, (dir / target).string()}), 1) << target;
    EXPECT_EQ(ReadFile(dir / target), cardFile) << target;
  }
  // The card file named is refused before it exists too; it is not made.
  EXPECT_EQ(runExport({(dir / "NEW.VKT").string(), (dir / "NEW.VKT").string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "NEW.VKT"));

  WriteFile(dir / "list.txt", "old text\n");
  EXPECT_EQ(runExport({card0, (dir / "list.txt").string()}), 0);
  EXPECT_EQ(ReadFile(dir / "list.txt"), "Baum\ttree\t\r\n");
}

}  // namespace
}  // namespace vocanto
