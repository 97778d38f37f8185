// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli: looks into card files, repairs them and trains in a terminal, on the program's
// own core.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app("vocanto-cli: Vocanto's card files and training on the command line", "vocanto-cli");
  app.require_subcommand(1);
  int status = 0;
  vocanto::cli::AddShowCommand(app, status);
  vocanto::cli::AddResaveCommand(app, status);
  vocanto::cli::AddTrainCommand(app, status);
  vocanto::cli::AddDictCommand(app, status);
  vocanto::cli::AddImportCommand(app, status);
  vocanto::cli::AddExportCommand(app, status);
  vocanto::cli::AddStatsCommand(app, status);
  vocanto::cli::AddInventoryCommand(app, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help is not an error; a wrong command line exits with status 2.
    const int printed = app.exit(error);
    return error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success) ? printed : 2;
  }
  return status;
}
