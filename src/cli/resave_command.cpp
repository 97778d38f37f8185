// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli resave IN OUT: a card file loaded and saved as the program does.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"

namespace vocanto::cli {

void AddResaveCommand(CLI::App& app, int& status) {
  struct Options {
    std::string in;
    std::string out;
    std::string user;
    std::optional<Date> today;
  };
  auto options = std::make_shared<Options>();
  CLI::App* resave = app.add_subcommand(
      "resave",
      "loads IN as the program loads a card file and saves it as OUT as the program saves one "
      "(a previous OUT becomes its .BAK)");
  resave->add_option("IN", options->in, "the card file to load")->required();
  resave->add_option("OUT", options->out, "the card file to write")->required();
  AddTodayOption(*resave, options->today);
  resave->add_option("--user", options->user, "the user name written into the file")
      ->type_name("NAME");
  resave->callback([options, &status] {
    Session session(options->today);
    Global& global = session.global();
    global.currentUserName = options->user;
    // The directory of OUT is saved into: no other Vocanto may save there meanwhile.
    DirectoryLock lock;
    if (!LockForCommand(lock, options->out)) {
      status = 1;
      return;
    }
    if (!LoadForCommand(global, options->in, /*keepCopies=*/true)) {
      status = 1;
      return;
    }
    status = SaveForCommand(global, options->out) ? 0 : 1;
  });
}

}  // namespace vocanto::cli
