// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the subcommands of vocanto-cli share: the shared state on a chosen day, loading a card
// file as the program does, and the options every command spells the same way.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/day_number.h"
#include "platform/directory_lock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vocanto::cli {

// The shared state of one command: the system clock, or a fixed day from --today. The keyboard
// layouts stay in memory: the command line never switches the desktop's keyboard.
class Session {
 public:
  explicit Session(const std::optional<Date>& today);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Global& global() { return *global_; }

 private:
  SystemClock system_;
  std::unique_ptr<FixedClock> fixed_;
  InMemoryKeyboardLayouts keyboards_;
  std::unique_ptr<Global> global_;
};

// Adds "--today YYYY-MM-DD" to a subcommand, parsed into `today`.
CLI::Option* AddTodayOption(CLI::App& command, std::optional<Date>& today);

// Loads a card file as the program loads one; false (with a message on standard error) when it
// does not open or names a class the program does not know. A damaged file loads what came
// back and says so. A command that saves (`keepCopies`) first keeps copies of a file that did
// not load whole and of its ".BAK", as the desktop program does, and says where they are.
bool LoadForCommand(Global& global, const std::string& file, bool keepCopies = false);

// Locks the directory where `file` really lives (links resolved) for a command that saves it
// (see DirectoryLock); false, with a message on standard error, when another Vocanto holds it
// or the lock cannot be held.
// A message of the core (Windows-1252 bytes) as text for the terminal.
std::string ForPerson(const std::string& coreText);

bool LockForCommand(DirectoryLock& lock, const std::filesystem::path& file);

// As LoadForCommand, but a card file that does not exist is an empty one, as at the program's
// start.
bool LoadOrStartEmpty(Global& global, const std::string& file, bool keepCopies = false);

// The repetition cycles of the settings file ("lexo.ini") in the directory of `cardFile`, the
// defaults without one: the due days of the other trainers' grades are counted with them.
void LoadCyclesBeside(Global& global, const std::filesystem::path& cardFile);

// Saves the cards in memory as `file` as the program saves a card file (see SaveCardsAs: the
// previous file becomes its ".BAK", but not after a load of it that was not whole; a version
// another program wrote since the load is kept first, and standard error says where); false
// (with the reason on standard error) when that fails.
bool SaveForCommand(Global& global, const std::string& file);

}  // namespace vocanto::cli
