// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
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
  // The day stands behind "export" because it is an option of that subcommand. Fixing it keeps the
  // runs independent of the clock.
  arguments.insert(arguments.begin(), {"vocanto-cli", "export", "--today", "2026-12-22"});
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  // A ParseError is not caught here, so a wrong command line fails the test instead of passing for
  // a refusal with status 1.
  app.parse(static_cast<int>(argv.size()), argv.data());
  return status;
}

// A target is refused for its content as well as for its name: other.dat has no ending that tells,
// yet it holds a card file. Each refusal must give 1 and leave the bytes alone.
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

  // An ordinary text file may be replaced, so the old text is gone afterwards. The line has mother
  // tongue, foreign text and note; the note is empty, hence the tab before the line end.
  WriteFile(dir / "list.txt", "old text\n");
  EXPECT_EQ(runExport({card0, (dir / "list.txt").string()}), 0);
  EXPECT_EQ(ReadFile(dir / "list.txt"), "Baum\ttree\t\r\n");
}

// Covers targets that are not current card files but are still refused: the settings and the
// damaged copy beside the card file, and a card file in the old format in another directory.
TEST(ExportCommand, NeverWritesOverTheProgramsFilesBesideTheCardFileNorAnOldCardFile) {
  TempDir dir;
  TestState s;
  auto card = std::make_unique<TCards>(s.global.today);
  card->SetTexts("tree", "Baum", "");
  s.global.cards.AddCard(std::move(card));
  WriteFile(dir / "UV0.VKT", SerializeCardFile(s.global));
  const std::string settings = "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n";
  WriteFile(dir / "lexo.ini", settings);
  // The content is plain text, so this file can be refused only for its name and place.
  WriteFile(dir / "UV0.VKT.damaged", "a damaged version");
  std::filesystem::create_directory(dir / "other");
  // A card file of stream version 0: no stream header, format word 1, one card.
  testing::StreamBytes old(0, false);
  old.word(1).word(1).str("banner").emptyStatistics().card("la casa", "das Haus", "", 0, 0, 0,
                                                           false);
  WriteFile(dir / "other" / "OLD.VKT", old.str());
  const std::string card0 = (dir / "UV0.VKT").string();
  // Each target is paired with the bytes it must still have after the refused export.
  const std::pair<std::filesystem::path, std::string> kept[] = {
      {dir / "lexo.ini", settings},
      {dir / "UV0.VKT.damaged", "a damaged version"},
      {dir / "other" / "OLD.VKT", old.str()},
  };
  for (const auto& [target, bytes] : kept) {
    EXPECT_EQ(runExport({card0, target.string()}), 1) << target;
    EXPECT_EQ(ReadFile(target), bytes) << target;
  }
  // A settings file that is not beside the card file is an ordinary text file.
  WriteFile(dir / "other" / "lexo.ini", "some text");
  EXPECT_EQ(runExport({card0, (dir / "other" / "lexo.ini").string()}), 0);
  EXPECT_EQ(ReadFile(dir / "other" / "lexo.ini"), "Baum\ttree\t\r\n");

  // Unless that is the installed data directory.
  std::filesystem::create_directories(dir / "config" / "Aldervane");
  // The configuration names `other` as the directory of both the card files and the dictionaries,
  // which makes the lexo.ini in there the settings file of an installation.
  WriteFile(dir / "config" / "Aldervane" / "Vocanto.conf",
            "[General]\nFiles=" + (dir / "other").string() + "\nDicts=" + (dir / "other").string() +
                "\n");
  // The export above replaced this file, so the settings are written again before the second try.
  WriteFile(dir / "other" / "lexo.ini", settings);
  const char* before = std::getenv("XDG_CONFIG_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv. `before` itself is
  // used afterwards only to tell an unset variable from an empty one.
  const std::string previous = before ? before : "";
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  // The same command succeeded above; the configuration now found through XDG_CONFIG_HOME makes
  // the difference. EXPECT rather than ASSERT lets the test go on to restore the variable.
  EXPECT_EQ(runExport({card0, (dir / "other" / "lexo.ini").string()}), 1);
  // The environment belongs to the whole test process, so later tests must find it as it was,
  // unset included.
  if (before)
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ReadFile(dir / "other" / "lexo.ini"), settings);
}

}  // namespace
}  // namespace vocanto
