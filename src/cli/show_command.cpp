// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli show FILE: what the program holds after loading a card file.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/card_file_report.h"
#include "cli/cli_common.h"
#include "cli/commands.h"

namespace vocanto::cli {

// Registers the show subcommand, whose callback loads a card file into a session and prints the
// report made from its global state, with status 1 when loading or writing fails.
void AddShowCommand(CLI::App& app, int& status) {
  struct Options {
    std::string file;
    std::optional<Date> today;
  };
  auto options = std::make_shared<Options>();
  CLI::App* show = app.add_subcommand(
      "show", "loads FILE as the program loads a card file on that day and prints what it holds");
  show->add_option("FILE", options->file, "the card file")->required();
  AddTodayOption(*show, options->today);
  show->callback([options, &status] {
    Session session(options->today);
    if (!LoadForCommand(session.global(), options->file)) {
      status = 1;
      return;
    }
    const std::string report = CardFileReport(session.global());
    // The length comes from the string, so the report needs no terminator and is written past a
    // zero byte too.
    std::fwrite(report.data(), 1, report.size(), stdout);
    status = std::fflush(stdout) == 0 ? 0 : 1;
  });
}

}  // namespace vocanto::cli
