// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_common.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/user_card_file.h"
#include "cli/card_file_report.h"
#include "platform/kept_copies.h"
#include "platform/safe_save.h"

namespace vocanto::cli {

Session::Session(const std::optional<Date>& today) {
  if (today) fixed_ = std::make_unique<FixedClock>(*today);
  const Clock& clock = fixed_ ? static_cast<const Clock&>(*fixed_) : system_;
  global_ = std::make_unique<Global>(clock, keyboards_);
}

CLI::Option* AddTodayOption(CLI::App& command, std::optional<Date>& today) {
  return command
      .add_option_function<std::string>(
          "--today",
          [&today](const std::string& value) {
            today = ParseIsoDate(value);
            if (!today) throw CLI::ValidationError("--today", "not a date (YYYY-MM-DD): " + value);
          },
          "the day the program runs on (default: today)")
      ->type_name("YYYY-MM-DD");
}

bool LoadForCommand(Global& global, const std::string& file, bool keepCopies) {
  const CardFileLoad load = LoadCardFile(global, file);
  switch (load.result) {
    case CardFileLoad::Result::notOpened:
      std::fprintf(
          stderr, "vocanto-cli: cannot open %s: %s\n", file.c_str(),
          load.status.reason().empty() ? "not a readable file" : load.status.reason().c_str());
      return false;
    case CardFileLoad::Result::unregisteredType:
      std::fprintf(stderr, "vocanto-cli: %s: %s\n", file.c_str(), load.status.message().c_str());
      return false;
    case CardFileLoad::Result::damaged: {
      std::fprintf(stderr, "vocanto-cli: %s was not read whole: %zu of %d cards came back (%s)\n",
                   file.c_str(), load.cardsRead, std::max(global.cardTotal, 0),
                   load.damage.c_str());
      if (!keepCopies) return true;
      // Before anything is saved: the versions on disk, where no later save reaches them.
      const KeptVersions kept = KeepVersionsOf(file, BackupPathOf(file));
      std::fprintf(stderr, "vocanto-cli: %s\n", kept.Sentence().c_str());
      return kept.ok();
    }
    case CardFileLoad::Result::loaded:
      return true;
  }
  return true;
}

bool LockForCommand(DirectoryLock& lock, const std::filesystem::path& directory) {
  if (lock.Take(directory) != DirectoryLock::Result::heldElsewhere) return true;
  std::fprintf(stderr, "vocanto-cli: %s %s (only one program at a time may save there)\n",
               kAlreadyRunningMessage, (directory.empty() ? "." : directory.c_str()));
  return false;
}

bool LoadOrStartEmpty(Global& global, const std::string& file, bool keepCopies) {
  // A card file that is not there is an empty one, as at the program's start.
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return true;
  return LoadForCommand(global, file, keepCopies);
}

bool SaveForCommand(Global& global, const std::string& file) {
  const Status saved = SaveCardFile(global, file);
  if (!saved.ok()) std::fprintf(stderr, "vocanto-cli: %s\n", saved.message().c_str());
  return saved.ok();
}

}  // namespace vocanto::cli
