// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli import CARDFILE TEXTFILE: the cards of a text file added as "Add" adds them.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "exchange/text_files.h"
#include "exchange/text_import.h"
#include "platform/translation.h"

namespace vocanto::cli {

void AddImportCommand(CLI::App& app, int& status) {
  struct Options {
    std::string cardFile;
    std::string textFile;
    std::optional<Date> today;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "import",
      "loads CARDFILE as the program does, adds the cards of TEXTFILE as the import's \"Add\" "
      "does and saves CARDFILE (with its .BAK) when a card was added");
  command->add_option("CARDFILE", options->cardFile, "the card file")->required();
  command->add_option("TEXTFILE", options->textFile, "the tab-separated text file")->required();
  AddTodayOption(*command, options->today);
  command->callback([options, &status] {
    Session session(options->today);
    Global& global = session.global();
    // The card file's directory is saved into: no other Vocanto may save there meanwhile.
    DirectoryLock lock;
    if (!LockForCommand(lock, options->cardFile)) {
      status = 1;
      return;
    }
    if (!LoadOrStartEmpty(global, options->cardFile, /*keepCopies=*/true)) {
      status = 1;
      return;
    }
    std::unique_ptr<TextFileSource> source;
    const Status opened = TextFileSource::Open(options->textFile, source);
    if (!opened.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(opened.message()).c_str());
      status = 1;
      return;
    }
    const std::size_t before = global.cards.Size();
    const TextImportCount count = ImportCardsFromText(
        global, *source, {{}, [](const RejectedLine& line) {
                            std::printf("reject %lld\n", static_cast<long long>(line.line));
                          }});
    std::printf("read %lld\nrejected %lld\n", static_cast<long long>(count.read),
                static_cast<long long>(count.rejected));
    status = std::fflush(stdout) == 0 ? 0 : 1;
    if (!count.status.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s could not be read to its end: %s\n"),
                   options->textFile.c_str(), ForPerson(count.status.message()).c_str());
      status = 1;
    }
    if (global.cards.Size() != before && !SaveForCommand(global, options->cardFile)) status = 1;
  });
}

}  // namespace vocanto::cli
