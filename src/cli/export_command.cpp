// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli export CARDFILE FILE: every card written to a tab-separated text file, a KVTML
// file or Anki's notes text, as the export does.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "exchange/card_exchange.h"
#include "exchange/text_export.h"
#include "exchange/text_files.h"
#include "platform/directory_lock.h"
#include "platform/installation.h"
#include "platform/safe_save.h"
#include "platform/translation.h"

namespace vocanto::cli {

void AddExportCommand(CLI::App& app, int& status) {
  struct Options {
    std::string cardFile;
    std::string textFile;
    std::optional<Date> today;
    bool utf8 = false;
    std::optional<ExchangeFormat> format;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "export",
      "loads CARDFILE as the program does and writes every card to TEXTFILE as the export does");
  command->add_option("CARDFILE", options->cardFile, "the card file")->required();
  command->add_option("TEXTFILE", options->textFile, "the text file to write")->required();
  AddTodayOption(*command, options->today);
  command->add_flag("--utf8", options->utf8,
                    "write UTF-8 (without byte order mark) instead of the cards' 8-bit bytes");
  command
      ->add_option("--format", options->format,
                   "the file's format (default: kvtml for .kvtml, else tsv; kvtml and anki are "
                   "UTF-8)")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, ExchangeFormat>{{"tsv", ExchangeFormat::tsv},
                                                {"kvtml", ExchangeFormat::kvtml},
                                                {"anki", ExchangeFormat::anki}}))
      ->type_name("tsv|kvtml|anki");
  command->callback([options, &status] {
    Session session(options->today);
    Global& global = session.global();
    if (!LoadOrStartEmpty(global, options->cardFile)) {
      status = 1;
      return;
    }
    // The card file named here, and its backup, are card files as much as the program's; its
    // directory holds the program's files as a data directory does, and so does the installed
    // data directory.
    const std::filesystem::path cardFile(options->cardFile);
    std::vector<std::filesystem::path> dataDirectories = {RealDirectoryOf(cardFile)};
    const InstallationValues installed =
        ReadInstallationValues([](const std::string& name) -> std::optional<std::string> {
          const char* value = std::getenv(name.c_str());
          return value ? std::optional<std::string>(value) : std::nullopt;
        });
    if (installed.complete) dataDirectories.push_back(installed.files);
    const Status allowed =
        CheckExportTarget(options->textFile, {cardFile, BackupPathOf(cardFile)}, dataDirectories);
    if (!allowed.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(allowed.message()).c_str());
      status = 1;
      return;
    }
    std::unique_ptr<TextFileSink> sink;
    const Status opened = TextFileSink::Open(options->textFile, sink);
    if (!opened.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(opened.message()).c_str());
      status = 1;
      return;
    }
    // A file that is not there yet has no content to tell its format: its name does.
    const ExchangeFormat format =
        options->format.value_or(DetectExchangeFormat(options->textFile, {}));
    LoadCyclesBeside(global, cardFile);
    TextExportCount count;
    if (format == ExchangeFormat::kvtml)
      count = ExportCardsToKvtml(global, *sink);
    else if (format == ExchangeFormat::anki)
      count = ExportCardsToAnki(global, *sink);
    else
      count = ExportCardsToText(global, *sink,
                                options->utf8 ? TextEncoding::utf8 : TextEncoding::cardBytes);
    if (!count.status.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(count.status.message()).c_str());
      status = 1;
      return;
    }
    std::printf("written %lld\nchanged %lld\n", static_cast<long long>(count.written),
                static_cast<long long>(count.changed));
    status = std::fflush(stdout) == 0 ? 0 : 1;
  });
}

}  // namespace vocanto::cli
