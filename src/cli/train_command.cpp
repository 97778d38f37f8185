// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli train: one training run of the current user in the terminal.
#include <langinfo.h>

#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/train.h"
#include "platform/translation.h"

namespace vocanto::cli {

// Registers the train subcommand: parsing fills one shared TrainOptions, and the callback at the
// end hands it to RunTraining and stores the exit status. The options live in a shared_ptr that
// the lambdas copy, because these run during parsing, after this function has returned. `status`
// is captured by reference, so it must outlive the parse.
void AddTrainCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<TrainOptions>();
  CLI::App* train = app.add_subcommand(
      "train",
      "one training run of the current user, started and ended as Vocanto starts and ends");
  train
      ->add_option_function<std::string>(
          "--data", [options](const std::string& dir) { options->dataDirectory = dir; },
          "the data directory instead of the installed one")
      ->type_name("DIR");
  CLI::Option* written = train->add_flag_callback(
      "--written", [options] { options->kind = TrainingKind::written; }, "written training");
  CLI::Option* oral = train->add_flag_callback(
      "--oral", [options] { options->kind = TrainingKind::oral; }, "oral training");
  // Giving both flags is a parse error; giving neither leaves `kind` empty.
  written->excludes(oral);
  train
      ->add_option_function<std::string>(
          "--language",
          [options](const std::string& value) {
            // The IsMember check runs before this function, so the last branch is reached only for
            // "both".
            options->language = value == "mother"    ? TrainingLanguage::mother
                                : value == "foreign" ? TrainingLanguage::foreign
                                                     : TrainingLanguage::both;
          },
          "the training language chosen before the run")
      ->check(CLI::IsMember({"mother", "foreign", "both"}))
      ->type_name("mother|foreign|both");
  AddTodayOption(*train, options->today);
  train->add_flag("--porcelain", options->porcelain, "one record a line, for programs");
  train->callback([options, &status] {
    if (options->porcelain) StopTranslations();  // records for programs
    // A program starts in the "C" locale; nl_langinfo reports the character set of the user's
    // environment only once LC_CTYPE has been taken from it.
    std::setlocale(LC_CTYPE, "");
    options->terminalCharset = nl_langinfo(CODESET);
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
      const char* value = std::getenv(name.c_str());
      // A variable that is set but empty gives an empty string, not nullopt.
      return value ? std::optional<std::string>(value) : std::nullopt;
    };
    status = RunTraining(*options, environment, std::cin, std::cout, std::cerr);
  });
}

}  // namespace vocanto::cli
