// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli dict make|list|show|pick|add: dictionaries on the command line, on the same core
// as the choice dialog and the word picker.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "cli/card_file_report.h"
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "dictionary/dictionary_builder.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/word_picker.h"
#include "exchange/card_exchange.h"
#include "platform/fill_in.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "store/dictionary_file.h"

namespace vocanto::cli {

namespace {

// Fields of one output record, tab-separated, texts escaped.
class Record {
 public:
  explicit Record(std::string_view kind) : line_(kind) {}
  Record& text(std::string_view t) {
    line_ += '\t';
    line_ += EscapeText(t);
    return *this;
  }
  Record& number(long long n) { return text(std::to_string(n)); }
  // Written in one piece on destruction, so a temporary Record prints at the end of its statement.
  // The result of fwrite is not looked at here; finish() reports trouble with the output.
  ~Record() {
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), stdout);
  }

 private:
  std::string line_;
};

// The messages a dialog would show, as "message <caption> <text>" records.
class PrintedMessages final : public Messages {
 public:
  // Nobody is asked: the icon and the buttons are dropped and the answer is OK at once, so the
  // core goes on as if the learner had pressed it. The record goes to standard output, in order
  // with the others.
  int Show(std::string_view text, std::string_view caption, MessageIcon, MessageButtons) override {
    Record("message").text(caption).text(text);
    return kAnswerOk;
  }
};

// The names must match the IsMember list in addPickOptions: runPicker looks them up with at(),
// which throws for a name that is not here.
const std::map<std::string, SpinValue::Key> kKeys = {
    {"up", SpinValue::Key::up},       {"down", SpinValue::Key::down},
    {"pgup", SpinValue::Key::pageUp}, {"pgdn", SpinValue::Key::pageDown},
    {"home", SpinValue::Key::home},   {"end", SpinValue::Key::end}};

// The side as the command line gives it: a name, or the number a name stands for.
const std::map<std::string, std::int32_t> kSides = {{"foreign", 1}, {"mother", 0}};

// What `dict pick` and `dict add` have in common; the options of `dict add` derive from it. A side
// other than 0 means the foreign language.
struct PickOptions {
  std::string file;
  std::int32_t side = 1;
  std::vector<std::string> keys;
};

// CLI11 keeps references to the members of `options` and fills them while parsing, after this
// function has returned. The callers therefore hold the object in a shared_ptr that their callback
// captures.
void addPickOptions(CLI::App& command, PickOptions& options) {
  command.add_option("FILE", options.file, "the dictionary file")->required();
  command.add_option("--side", options.side, "the side the list shows (default: foreign)")
      ->transform(CLI::CheckedTransformer(kSides))
      ->type_name("mother|foreign");
  command.add_option("--keys", options.keys, "keys for the lesson field, each followed by a tick")
      ->delimiter(',')
      ->check(CLI::IsMember({"up", "down", "pgup", "pgdn", "home", "end"}))
      ->type_name("K,K,...");
}

// Each item carries picker.Position(row), not the row, because the row of an entry depends on what
// is shown. These are the numbers that --select of `dict add` takes.
void printShown(const WordPicker& picker) {
  Record("shown").text(picker.spin.Text()).number(picker.Displayed());
  for (std::size_t row = 0; row < picker.Size(); ++row)
    Record("item").number(static_cast<long long>(picker.Position(row))).text(picker.ItemText(row));
}

// The exit status of a command whose work went well: 1 when the buffered records could not be
// written out, for example to a full disk. Paths that have already failed call it only to flush
// and ignore the result.
int finish() {
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// Reads the options' dictionary as the choice dialog does before the picker, with the list on
// the options' side; false (messages printed, output flushed) when the picker would not open.
bool readForPicker(Global& global, const PickOptions& options) {
  // Kept in the shared state because runPicker hands it to Tick after each key.
  global.listSide = options.side != 0 ? Direction::foreign : Direction::mother;
  PrintedMessages messages;
  const std::string& file = options.file;
  if (!ReadDictionary(global, file, file, messages)) {
    finish();
    return false;
  }
  // A dictionary that reads well but has no entries is refused too. The file is read a second time
  // only for its title, which becomes the caption of the message.
  if (global.dictionaryCards.IsEmpty()) {
    std::string bytes;
    ReadWholeFile(file, bytes);
    messages.Show(kDictionaryEmpty, DecodeDictionaryHeader(bytes).title, MessageIcon::exclamation,
                  MessageButtons::ok);
    finish();
    return false;
  }
  return true;
}

// Opens the picker and applies the keys, each followed by one tick; prints every filling.
void runPicker(WordPicker& picker, Global& global, const std::vector<std::string>& keys) {
  // The first filling is printed before any key, so a run without --keys still lists the entries
  // once.
  printShown(picker);
  for (const std::string& key : keys) {
    picker.spin.Press(kKeys.at(key));
    // A key after which Tick returns false prints nothing, so there can be fewer "shown" records
    // than keys.
    if (picker.Tick(global.listSide)) printShown(picker);
  }
}

// The word list of a KVTML file, as `dict make --kvtml` reads it; false (told on standard
// error, `status` set) when the file cannot be read or the identifiers are not its own.
bool wordListOfKvtml(const std::string& file, const std::string& mother, const std::string& foreign,
                     std::string& title, KvtmlWordList& words, int& status) {
  KvtmlDocument document;
  const Status read = ReadKvtmlFile(file, document);
  if (!read.ok()) {
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"),
                 ForPerson(ExchangeFileRefusal(file, read)).c_str());
    status = 1;
    return false;
  }
  // The identifiers must be compared with those of the file itself, so this can be asked only
  // after the document has been read.
  const auto known = [&](const std::string& id) {
    for (const KvtmlIdentifier& identifier : document.identifiers)
      if (identifier.id == id) return true;
    return false;
  };
  // The same identifier twice is refused as well, since mother tongue and foreign language must
  // differ. The file's identifiers are then listed to choose from. The status is 2, as for other
  // wrong options; an unreadable file gives 1.
  if (mother == foreign || !known(mother) || !known(foreign)) {
    std::fprintf(
        stderr,
        TrUtf8("vocanto-cli: choose two of the identifiers of %s with --mother ID --foreign "
               "ID:\n"),
        file.c_str());
    for (const KvtmlIdentifier& identifier : document.identifiers)
      std::fprintf(stderr, "  %s\t%s\n", identifier.id.c_str(),
                   KvtmlIdentifierLabel(identifier).c_str());
    status = 2;
    return false;
  }
  // The title comes from the command line, else from the document, else from the file name without
  // its extension: "verbs.kvtml" gives "verbs".
  if (title.empty()) title = document.title;
  if (title.empty()) title = std::filesystem::path(file).stem().string();
  words = WordListOfKvtml(document, mother, foreign);
  // Only a warning; the dictionary is still made. Lessons count from 0, so for 14 lessons the last
  // is 14 - 1 = 13 and the text speaks of lessons 12 to 13.
  if (words.lessons > kDictionaryLessons)
    std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"),
                 FillIn(TrUtf8("{file} has {count} lessons; a dictionary holds lessons 0 to 11, so "
                               "lessons 12 to {last} (in file order) are put into lesson 11."),
                        {{"file", file},
                         {"count", std::to_string(words.lessons)},
                         {"last", std::to_string(words.lessons - 1)}})
                     .c_str());
  if (words.leftOut > 0)
    std::fprintf(
        stderr, TrUtf8("vocanto-cli: %s\n"),
        FillIn(TrUtf8("{file}: {count} entries without a text for both identifiers are left "
                      "out."),
               {{"file", file}, {"count", std::to_string(words.leftOut)}})
            .c_str());
  return true;
}

void addMake(CLI::App& dict, int& status) {
  struct Options {
    std::string out;
    std::string title;
    std::string input;
    std::string kvtml;
    std::string mother;
    std::string foreign;
    WordListEncoding encoding = WordListEncoding::utf8;
  };
  // Shared, because the callback runs during parsing, long after addMake has returned. The copy of
  // the pointer in the callback keeps the strings alive that CLI11 fills.
  auto options = std::make_shared<Options>();
  CLI::App* make = dict.add_subcommand(
      "make",
      "writes a dictionary file from lines lesson<TAB>mother<TAB>foreign[<TAB>note], or from a "
      "KVTML file");
  make->add_option("OUT", options->out, "the dictionary file to write")->required();
  make->add_option("--title", options->title,
                   "the dictionary's title (required but with --kvtml, whose title is the "
                   "default)");
  make->add_option("--encoding", options->encoding, "of the word list and the title")
      ->transform(CLI::CheckedTransformer(std::map<std::string, WordListEncoding>{
          {"utf-8", WordListEncoding::utf8}, {"cp1252", WordListEncoding::cp1252}}))
      ->type_name("cp1252|utf-8");
  CLI::Option* input =
      make->add_option("--input", options->input, "the word list (default: standard input)")
          ->type_name("FILE");
  CLI::Option* kvtml =
      make->add_option("--kvtml", options->kvtml,
                       "a KVTML file instead of a word list; its lessons become lessons 0 to 11 "
                       "in file order")
          ->type_name("FILE");
  // One source only: --kvtml together with --input is refused while parsing, and --mother and
  // --foreign are refused without --kvtml. The callback relies on this and tests only
  // options->kvtml.
  kvtml->excludes(input);
  make->add_option("--mother", options->mother, "--kvtml: the identifier of the mother tongue")
      ->needs(kvtml);
  make->add_option("--foreign", options->foreign, "--kvtml: the identifier of the foreign language")
      ->needs(kvtml);
  // Gets the word list from a KVTML file, standard input or a file, then builds the whole
  // dictionary in memory. OUT is touched only after the build has succeeded, so an error in the
  // list leaves an existing file as it was. Each way out sets `status`, here or in
  // wordListOfKvtml.
  make->callback([options, &status] {
    std::string list;
    // A copy, because wordListOfKvtml may fill it in; options->title stays as given and later
    // tells whether the title came from the command line.
    std::string title = options->title;
    WordListEncoding encoding = options->encoding;
    KvtmlWordList words;
    if (!options->kvtml.empty()) {
      if (!wordListOfKvtml(options->kvtml, options->mother, options->foreign, title, words, status))
        return;
      // Only the list is moved out; words.entryOfLine is still needed to word an error below.
      list = std::move(words.list);
      // A title given on the command line is in the chosen encoding; the file's is UTF-8.
      if (options->title.empty()) encoding = WordListEncoding::utf8;
    } else if (title.empty()) {
      // Reached only without --kvtml, as a word list has no title of its own to fall back on.
      std::fputs(TrUtf8("vocanto-cli: dict make needs --title\n"), stderr);
      status = 2;
      return;
    } else if (options->input.empty()) {
      std::ostringstream read;
      // Reads standard input to its end, line breaks included. Empty input gives an empty list,
      // which is left to BuildDictionary to judge.
      read << std::cin.rdbuf();
      list = read.str();
    } else if (!ReadWholeFile(options->input, list)) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: cannot read %s\n"), options->input.c_str());
      status = 1;
      return;
    }
    const BuiltDictionary built = BuildDictionary(list, title, encoding);
    if (!built.error.empty()) {
      std::string where =
          options->input.empty() ? std::string(TrUtf8("standard input")) : options->input;
      std::string error = built.error;
      if (!options->kvtml.empty()) {
        where = options->kvtml;
        // The word list's lines are the file's entries.
        long line = 0;
        if (std::sscanf(error.c_str(), "line %ld", &line) == 1 && line >= 1 &&
            static_cast<std::size_t>(line) <= words.entryOfLine.size())
          error = "entry " + std::to_string(words.entryOfLine[static_cast<std::size_t>(line - 1)]) +
                  error.substr(error.find(':'));
      }
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s: %s; nothing written\n"), where.c_str(),
                   error.c_str());
      status = 1;
      return;
    }
    const Status saved = ReplaceFile(options->out, built.bytes, nullptr);
    if (!saved) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: %s\n"), ForPerson(saved.message()).c_str());
      status = 1;
      return;
    }
    status = 0;
  });
}

void addList(CLI::App& dict, int& status) {
  auto directory = std::make_shared<std::string>();
  CLI::App* list = dict.add_subcommand(
      "list", "lists the dictionaries of data directory DIR as the choice dialog does");
  list->add_option("DIR", *directory, "the data directory")->required();
  list->callback([directory, &status] {
    StopTranslations();  // records for programs
    PrintedMessages messages;
    for (const DictionarySlot& slot : ListDictionaries(*directory, messages))
      Record("title").text(slot.title);
    // Messages printed along the way do not make the command fail; only output that cannot be
    // written does.
    status = finish();
  });
}

void addShow(CLI::App& dict, int& status) {
  auto file = std::make_shared<std::string>();
  CLI::App* show = dict.add_subcommand(
      "show", "reads FILE as the program reads a chosen dictionary and prints its entries");
  show->add_option("FILE", *file, "the dictionary file")->required();
  show->callback([file, &status] {
    StopTranslations();  // records for programs
    Session session(std::nullopt);
    Global& g = session.global();
    PrintedMessages messages;
    // The reason has already been printed as a "message" record on standard output, so nothing
    // goes to standard error here.
    if (!ReadDictionary(g, *file, *file, messages)) {
      finish();
      status = 1;
      return;
    }
    Record("lessons").number(g.lowestLesson).number(g.highestLesson);
    for (std::size_t i = 0; i < g.dictionaryCards.Size(); ++i) {
      const TCards& entry = g.dictionaryCards.At(i);
      Record("entry")
          .number(static_cast<long long>(i))
          .number(entry.GetForeignSet().compartment)
          .text(entry.GetForeignText())
          .text(entry.GetMotherText())
          .text(entry.GetNote());
    }
    status = finish();
  });
}

void addPick(CLI::App& dict, int& status) {
  auto options = std::make_shared<PickOptions>();
  CLI::App* pick = dict.add_subcommand(
      "pick", "opens the word picker on FILE and steps the lesson field with keys");
  addPickOptions(*pick, *options);
  pick->callback([options, &status] {
    StopTranslations();  // records for programs
    Session session(std::nullopt);
    Global& g = session.global();
    if (!readForPicker(g, *options)) {
      status = 1;
      return;
    }
    // Made only after readForPicker has filled g.dictionaryCards and set the side, since the
    // picker works on that shared state.
    WordPicker picker(g);
    runPicker(picker, g, options->keys);
    status = finish();
  });
}

void addAdd(CLI::App& dict, int& status) {
  struct Options : PickOptions {
    std::string cardFile;
    std::optional<Date> today;
    bool noCheck = false;
    bool all = false;
    // Positions as the "item" records print them, not row numbers.
    std::vector<std::size_t> select;
  };
  auto options = std::make_shared<Options>();
  CLI::App* add = dict.add_subcommand(
      "add", "accepts entries of dictionary FILE into CARDFILE as the word picker does");
  add->add_option("CARDFILE", options->cardFile, "the card file")->required();
  addPickOptions(*add, *options);
  AddTodayOption(*add, options->today);
  add->add_flag("--no-check", options->noCheck, "accept without the repeat test");
  CLI::Option* all = add->add_flag("--all", options->all, "accept every shown entry");
  CLI::Option* select =
      add->add_option("--select", options->select, "accept the entries at these positions")
          ->delimiter(',')
          ->type_name("POS,...");
  // Both at once are refused while parsing; neither of them is refused at the start of the
  // callback, before anything is locked or loaded.
  all->excludes(select);
  // The order matters: lock, load the card file, read the dictionary, choose, print, save. The two
  // captured option pointers belong to the CLI11 application, which is also what runs this
  // callback.
  add->callback([options, all, select, &status] {
    StopTranslations();  // records for programs
    if (all->count() == 0 && select->count() == 0) {
      std::fputs(TrUtf8("vocanto-cli: dict add needs --all or --select\n"), stderr);
      status = 2;
      return;
    }
    Session session(options->today);
    Global& g = session.global();
    // The card file's directory is saved into: no other Vocanto may save there meanwhile.
    DirectoryLock lock;
    // Locked before the load and held until the callback returns, so that no other Vocanto can
    // save the file between reading it here and writing it back.
    if (!LockForCommand(lock, options->cardFile)) {
      status = 1;
      return;
    }
    // Also false when a damaged file's copies could not be kept; the command then stops before it
    // changes anything.
    if (!LoadForCommand(g, options->cardFile, /*keepCopies=*/true)) {
      status = 1;
      return;
    }
    if (!readForPicker(g, *options)) {
      status = 1;
      return;
    }
    WordPicker picker(g);
    if (options->noCheck) g.repeatTestOn = false;
    // The keys come before the choice, so --all and --select apply to what the last key left in
    // the list.
    runPicker(picker, g, options->keys);
    std::vector<AcceptedEntry> accepted;
    if (options->all) {
      accepted = picker.AcceptAll();
    } else {
      // The set drops repeated positions. With positions 4, 7 and 9 shown, "--select 7,7" marks
      // the rows false, true, false.
      const std::set<std::size_t> wanted(options->select.begin(), options->select.end());
      std::vector<bool> rows(picker.Size());
      std::set<std::size_t> shown;
      for (std::size_t row = 0; row < picker.Size(); ++row) {
        rows[row] = wanted.count(picker.Position(row)) != 0;
        shown.insert(picker.Position(row));
      }
      // Checked in full before Accept, so one wrong position means that no entry at all is
      // accepted. The set is sorted, so the lowest missing position is the one named. The output
      // is flushed first to put the records ahead of the error text.
      for (const std::size_t position : wanted) {
        if (shown.count(position) == 0) {
          finish();
          std::fprintf(stderr, TrUtf8("vocanto-cli: position %zu is not shown; nothing accepted\n"),
                       position);
          status = 2;
          return;
        }
      }
      accepted = picker.Accept(rows);
    }
    // Indexed by the numeric value of entry.result, so the names must stay in the order of that
    // enumeration, and a new result needs a name here.
    static const char* const kResults[] = {"new", "replace", "repeat"};
    for (const AcceptedEntry& entry : accepted)
      Record(kResults[static_cast<int>(entry.result)])
          .number(static_cast<long long>(entry.position));
    // When the records could not be written, the command ends before the save, so the card file
    // does not change without its report.
    if (finish() != 0) {
      status = 1;
      return;
    }
    // Saves only if accepting changed something; otherwise the file is left alone and the status
    // is 0.
    status = g.cardFileChanged && !SaveForCommand(g, options->cardFile) ? 1 : 0;
  });
}

}  // namespace

// The callbacks keep a reference to `status`, so the caller's variable must live until parsing is
// over. Exactly one subcommand is required: `dict` alone is a usage error from CLI11.
void AddDictCommand(CLI::App& app, int& status) {
  CLI::App* dict = app.add_subcommand("dict", "dictionary files: make, list, show, pick, add");
  dict->require_subcommand(1);
  addMake(*dict, status);
  addList(*dict, status);
  addShow(*dict, status);
  addPick(*dict, status);
  addAdd(*dict, status);
}

}  // namespace vocanto::cli
