// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli import CARDFILE FILE: the cards of a tab-separated text file, a KVTML file or
// Anki's notes text added as "Add" adds them.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "exchange/card_exchange.h"
#include "exchange/text_files.h"
#include "exchange/text_import.h"
#include "platform/translation.h"

namespace vocanto::cli {

namespace {

// Registers a subcommand that loads a card file, adds the cards of an exchange file to it and
// saves it when the number of cards has changed. The command line fills one Options object, which
// the callback hands to importFile; that picks the reader by format and returns the counts, or
// reports the failure, sets the exit status and returns nullopt. Status 1 stands for a failed
// step, 2 for a KVTML language choice that cannot be used. Records go to standard output, messages
// to standard error.
struct Options {
  std::string cardFile;
  std::string textFile;
  std::optional<Date> today;
  std::optional<ExchangeFormat> format;
  std::string mother;
  std::string foreign;
};

const std::map<std::string, ExchangeFormat> kFormats = {
    {"tsv", ExchangeFormat::tsv}, {"kvtml", ExchangeFormat::kvtml}, {"anki", ExchangeFormat::anki}};

// The cast makes the argument fit %lld whatever integer type the line number has.
void printRejected(const RejectedLine& line) {
  std::printf("reject %lld\n", static_cast<long long>(line.line));
}

// The identifiers of a KVTML file, one a line, for the learner to choose from.
void listIdentifiers(const KvtmlDocument& document) {
  for (const KvtmlIdentifier& identifier : document.identifiers)
    std::fprintf(stderr, "  %s\t%s\n", identifier.id.c_str(),
                 KvtmlIdentifierLabel(identifier).c_str());
}

// Reads the file in its format and adds its cards; nullopt (told on standard error, with
// `status` set) when it was not read.
std::optional<TextImportCount> importFile(Global& global, const Options& options, int& status) {
  const std::filesystem::path file(options.textFile);
  // An explicit --format wins, but the detection runs even then, because value_or takes an
  // argument that is already evaluated.
  const ExchangeFormat format =
      options.format.value_or(DetectExchangeFormat(file, ExchangeFileHead(file)));
  // The first callback stays empty. The second prints during the import, so the reject records
  // come before the totals that the callback of the command prints afterwards.
  const TextImportCallbacks callbacks{{}, printRejected};
  if (format == ExchangeFormat::tsv) {
    std::unique_ptr<TextFileSource> source;
    // A file that cannot be opened gives nullopt here; an error during the import itself comes
    // back in the status of the count instead.
    const Status opened = TextFileSource::Open(options.textFile, source);
    if (!opened.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(opened.message()).c_str());
      status = 1;
      return std::nullopt;
    }
    return ImportCardsFromText(global, *source, callbacks);
  }
  std::string bytes;
  Status read = ReadExchangeFile(file, bytes);
  if (format == ExchangeFormat::anki) {
    if (!read.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"),
                   ForPerson(ExchangeFileRefusal(file, read)).c_str());
      status = 1;
      return std::nullopt;
    }
    return ImportAnkiCards(global, ParseAnkiText(bytes), callbacks);
  }
  KvtmlDocument document;
  // Parsing runs only on bytes that were read, and its status replaces the read status, so the one
  // branch below reports both kinds of failure.
  if (read.ok()) read = ParseKvtml(bytes, document);
  if (!read.ok()) {
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"),
                 ForPerson(ExchangeFileRefusal(file, read)).c_str());
    status = 1;
    return std::nullopt;
  }
  const auto known = [&](const std::string& id) {
    for (const KvtmlIdentifier& identifier : document.identifiers)
      if (identifier.id == id) return true;
    return false;
  };
  // Both identifiers must be given, differ and occur in the document. If it has 0 and 1, "--mother
  // 0 --foreign 1" passes, while "--mother 0" alone or 0 for both lists the choices and adds no
  // card.
  if (options.mother.empty() || options.foreign.empty() || options.mother == options.foreign ||
      !known(options.mother) || !known(options.foreign)) {
    std::fprintf(
        stderr,
        TrUtf8("vocanto-cli: choose two of the identifiers of %s with --mother ID --foreign "
               "ID:\n"),
        options.textFile.c_str());
    listIdentifiers(document);
    // The same status main returns for a command line it cannot parse: here too the arguments have
    // to change.
    status = 2;
    return std::nullopt;
  }
  return ImportKvtmlCards(global, document, options.mother, options.foreign, callbacks);
}

}  // namespace

void AddImportCommand(CLI::App& app, int& status) {
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "import",
      "loads CARDFILE as the program does, adds the cards of FILE as the import's \"Add\" does "
      "and saves CARDFILE (with its .BAK) when a card was added");
  command->add_option("CARDFILE", options->cardFile, "the card file")->required();
  command
      ->add_option("FILE", options->textFile,
                   "the tab-separated text file, KVTML file or Anki notes text")
      ->required();
  AddTodayOption(*command, options->today);
  // Without --format the optional stays empty, which is what makes importFile detect the format.
  command
      ->add_option("--format", options->format,
                   "the file's format (default: .kvtml and KVTML content, Anki's header line, "
                   "else tab-separated)")
      ->transform(CLI::CheckedTransformer(kFormats))
      ->type_name("tsv|kvtml|anki");
  command->add_option("--mother", options->mother, "KVTML: the identifier of the mother tongue");
  command->add_option("--foreign", options->foreign,
                      "KVTML: the identifier of the foreign language");
  // Runs inside app.parse, after this function has returned: the copied shared pointer keeps the
  // options alive, while status refers to the variable of main.
  command->callback([options, &status] {
    Session session(options->today);
    Global& global = session.global();
    // The card file's directory is saved into: no other Vocanto may save there meanwhile.
    DirectoryLock lock;
    // Locked before the load, not just before the save: otherwise another program could save in
    // between and have its work overwritten by the older cards held here.
    if (!LockForCommand(lock, options->cardFile)) {
      status = 1;
      return;
    }
    if (!LoadOrStartEmpty(global, options->cardFile, /*keepCopies=*/true)) {
      status = 1;
      return;
    }
    LoadCyclesBeside(global, options->cardFile);
    // Taken after the load, so that only the import can make a difference: 120 cards before and
    // 123 after lead to a save, 120 and 120 leave the card file unwritten.
    const std::size_t before = global.cards.Size();
    status = 0;
    const std::optional<TextImportCount> count = importFile(global, *options, status);
    // The reason has been told and status set by importFile; nothing is saved.
    if (!count) return;
    std::printf("read %lld\nrejected %lld\n", static_cast<long long>(count->read),
                static_cast<long long>(count->rejected));
    // Buffered output may fail only when it is flushed, so the flush decides the status; the steps
    // after it can turn it to 1 but never back to 0.
    status = std::fflush(stdout) == 0 ? 0 : 1;
    if (!count->status.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s could not be read to its end: %s\n"),
                   options->textFile.c_str(), ForPerson(count->status.message()).c_str());
      status = 1;
    }
    // Also reached when the text broke off midway: the cards added up to there are saved, and the
    // status remains 1.
    if (global.cards.Size() != before && !SaveForCommand(global, options->cardFile)) status = 1;
  });
}

}  // namespace vocanto::cli
