// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_common.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/startup.h"
#include "app/user_card_file.h"
#include "cli/card_file_report.h"
#include "platform/code_page.h"
#include "platform/kept_copies.h"
#include "platform/safe_save.h"
#include "platform/translation.h"

namespace vocanto::cli {

Session::Session(const std::optional<Date>& today) {
  if (today) fixed_ = std::make_unique<FixedClock>(*today);
  // The cast gives both branches one type. The chosen clock is passed on by reference, which is
  // why Session declares its clocks before global_: they are destroyed after it.
  const Clock& clock = fixed_ ? static_cast<const Clock&>(*fixed_) : system_;
  global_ = std::make_unique<Global>(clock, keyboards_);
}

CLI::Option* AddTodayOption(CLI::App& command, std::optional<Date>& today) {
  return command
      .add_option_function<std::string>(
          "--today",
          [&today](const std::string& value) {
            // today is captured by reference and filled while the command line is parsed, so the
            // caller's variable must still exist then.
            today = ParseIsoDate(value);
            if (!today) throw CLI::ValidationError("--today", "not a date (YYYY-MM-DD): " + value);
          },
          "the day the program runs on (default: today)")
      ->type_name("YYYY-MM-DD");
}

void LoadCyclesBeside(Global& global, const std::filesystem::path& cardFile) {
  LoadCycles(global, SettingsSnapshot(RealDirectoryOf(cardFile) / "lexo.ini"));
}

bool LoadForCommand(Global& global, const std::string& file, bool keepCopies) {
  const CardFileLoad load = LoadCardFile(global, file);
  if (load.status.ok()) return true;
  if (!load.opened()) {
    std::fprintf(stderr, TrUtf8("vocanto-cli: cannot open %s: %s\n"), file.c_str(),
                 load.status.reason().empty() ? TrUtf8("not a readable file")
                                              : load.status.reason().c_str());
    return false;
  }
  if (load.status.kind() == Status::Kind::unregisteredType) {
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s: %s\n"), file.c_str(),
                 ForPerson(load.status.message()).c_str());
    return false;
  }
  std::fprintf(stderr,
               TrUtf8("vocanto-cli: %s was not read whole: %zu of %d cards came back (%s)\n"),
               file.c_str(), load.cardsRead, std::max(global.header.cardCount, 0),
               ForPerson(load.status.message()).c_str());
  if (!keepCopies) return true;
  // Before anything is saved: the versions on disk, where no later save reaches them.
  std::vector<std::filesystem::path> copies;
  const Status kept = KeepVersionsOf(file, BackupPathOf(file), copies, global.files);
  std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"),
               ForPerson(KeptVersionsSentence(copies, kept)).c_str());
  // Kept safe: the save of this file leaves its ".BAK", the version before the damage, as the
  // desktop program does.
  global.keepBackupOnNextSave = kept.ok();
  return kept.ok();
}

std::string ForPerson(const std::string& coreText) {
  // The core's messages are Windows-1252 bytes; English ones are ASCII and pass as they are.
  if (CurrentTranslation().language.empty()) return coreText;
  return DecodeCodePage(coreText, "CP1252");
}

bool LockForCommand(DirectoryLock& lock, const std::filesystem::path& file) {
  // Kept safe: a link into a data directory in use is locked where its file lives.
  const std::filesystem::path directory = RealDirectoryOf(file);
  const Status taken = lock.Take(directory);
  if (taken.ok()) return true;
  if (taken.kind() == Status::Kind::locked) {
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s %s (only one program at a time may save there)\n"),
                 TrUtf8(kAlreadyRunningMessage), (directory.empty() ? "." : directory.c_str()));
  } else {
    std::fprintf(stderr,
                 TrUtf8("vocanto-cli: cannot lock the directory of %s, so nothing is saved: %s\n"),
                 file.c_str(), ForPerson(taken.message()).c_str());
  }
  return false;
}

bool LoadOrStartEmpty(Global& global, const std::string& file, bool keepCopies) {
  // A card file that is not there is an empty one, as at the program's start.
  struct stat info {};
  if (IsNotThere(global.files.PathStatus(file, info))) {
    global.cardFileVersion = {file, std::nullopt};  // none there: one made meanwhile is kept
    return true;
  }
  return LoadForCommand(global, file, keepCopies);
}

bool SaveForCommand(Global& global, const std::string& file) {
  const CardFileSave save = SaveCardsAs(global, file);
  if (!save.notice.empty())
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(save.notice).c_str());
  if (!save.status.ok())
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(save.status.message()).c_str());
  return save.status.ok();
}

}  // namespace vocanto::cli
