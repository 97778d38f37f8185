// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli: looks into card files, repairs them and trains in a terminal, on the program's
// own core.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "platform/translation.h"

namespace {

// Where a command was wanted and the line holds a word that names none (or an option there is
// not), the error names it, where the parser would only say that a command is required.
bool toldUnknownCommand(const CLI::App& app) {
  const CLI::App* at = &app;
  std::string path = app.get_name();
  for (;;) {
    const auto chosen = at->get_subcommands();
    if (chosen.empty()) break;
    at = chosen.front();
    path += " " + at->get_name();
  }
  const auto commands = at->get_subcommands({});
  if (commands.empty()) return false;
  std::string names;
  for (const CLI::App* command : commands)
    names += (names.empty() ? "" : ", ") + command->get_name();
  for (const std::string& word : at->remaining()) {
    if (word.empty()) continue;
    const bool option = word.front() == '-';
    std::fprintf(stderr, "%s: unknown %s \"%s\"%s\nRun with --help for more information.\n",
                 path.c_str(), option ? "option" : "command", word.c_str(),
                 option ? "" : (" (the commands: " + names + ")").c_str());
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Messages to a person in the desktop's language; the records for programs stay English.
  vocanto::StartTranslations(vocanto::LocaleDirectoryOf(vocanto::ProgramDirectory()));
  CLI::App app("vocanto-cli: Vocanto's card files and training on the command line", "vocanto-cli");
  app.set_version_flag("--version", "vocanto-cli " VOCANTO_VERSION);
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
  vocanto::cli::AddMergeCommand(app, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and the version are no errors; a wrong command line exits with status 2.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    if (!toldUnknownCommand(app)) app.exit(error);
    return 2;
  }
  return status;
}
