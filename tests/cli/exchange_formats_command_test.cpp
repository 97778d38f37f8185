// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "app/user_card_file.h"
#include "cli/commands.h"
#include "dictionary/dictionary_files.h"
#include "exchange/card_exchange.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Runs `vocanto-cli` with the arguments (after the program name); the exit status.
int run(std::vector<std::string> arguments) {
  CLI::App app("vocanto-cli", "vocanto-cli");
  // A command line that names no subcommand is a ParseError, so it ends in the catch below.
  app.require_subcommand(1);
  int status = 0;
  // The commands report through the one status variable, which run() returns when the command line
  // itself was in order.
  cli::AddImportCommand(app, status);
  cli::AddExportCommand(app, status);
  cli::AddDictCommand(app, status);
  // parse() takes argv[0] for the program name, so one has to stand before the real arguments.
  arguments.insert(arguments.begin(), "vocanto-cli");
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, so this loop comes after the insert, and
  // the vector must stay unchanged until parse() is done.
  for (std::string& a : arguments) argv.push_back(a.data());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // CLI11 has its own exit codes for the different parse errors. Folding the nonzero ones into 2
    // lets the tests tell a refused command line from the 1 of a command that ran and failed.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return status;
}

// Entry 0 has both languages, with a grade on the English side and a comment on the German side.
// Entry 1 has German alone, so it cannot become a card when German and English are asked for.
const char kTwoEntries[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
 <identifiers>
  <identifier id="en"><name>English</name></identifier>
  <identifier id="de"><name>German</name></identifier>
 </identifiers>
 <entries>
  <entry id="0">
   <translation id="en"><text>dog</text>
    <grade><currentgrade>3</currentgrade><date>2026-12-20T08:00:00</date></grade></translation>
   <translation id="de"><text>Hund</text><comment>der</comment></translation>
  </entry>
  <entry id="1"><translation id="de"><text>Katze</text></translation></entry>
 </entries>
</kvtml>
)";

// The first two imports are refused with status 2 and must leave no card file behind. The third
// names two identifiers that are in the file and makes the card file.
TEST(ExchangeFormatsCommand, KvtmlImportNeedsTheIdentifiersAndTakesTheGrades) {
  TempDir dir;
  WriteFile(dir / "words.kvtml", kTwoEntries);
  // The cycles of the settings beside the card file count the due days.
  WriteFile(dir / "lexo.ini", "[State]\nCycleF3=10\n");
  const std::string cards = (dir / "UV0.VKT").string();
  EXPECT_EQ(run({"import", cards, (dir / "words.kvtml").string(), "--today", "2026-12-22"}), 2);
  // "fr" is not among the identifiers of the file, which are "en" and "de". Naming an unknown one
  // is refused like naming none.
  EXPECT_EQ(run({"import", cards, (dir / "words.kvtml").string(), "--mother", "de", "--foreign",
                 "fr", "--today", "2026-12-22"}),
            2);
  EXPECT_FALSE(std::filesystem::exists(cards));
  EXPECT_EQ(run({"import", cards, (dir / "words.kvtml").string(), "--mother", "de", "--foreign",
                 "en", "--today", "2026-12-22"}),
            0);
  // A fresh state loads the file from disk, so the checks below see what was saved and not what
  // the command had in memory.
  TestState s;
  ASSERT_TRUE(LoadCardFile(s.global, cards).status.ok());
  // One card from two entries: "Katze" has no English translation and is left out.
  ASSERT_EQ(s.global.cards.Size(), 1u);
  const TCards& dog = s.global.cards.At(0);
  EXPECT_EQ(dog.GetForeignText(), "dog");
  EXPECT_EQ(dog.GetMotherText(), "Hund");
  EXPECT_EQ(dog.GetNote(), "der");
  // Grade 3 becomes compartment 3, and the due day counts from the date of the grade, not from
  // today: 2026-12-20 plus the 10 days of CycleF3 is 2026-12-30.
  EXPECT_EQ(dog.GetForeignSet(), (ScheduleSet{DayNumberOf(Date{2026, 12, 30}), 3, 0}));
  // The German translation has no grade, so this direction starts as a new card due on the day
  // given by --today. Compartments of the mother direction are counted from 6, so 6 here is what 0
  // is for the foreign direction.
  EXPECT_EQ(dog.GetMotherSet(), (ScheduleSet{DayNumberOf(Date{2026, 12, 22}), 6, 0}));
}

// An import that fails while reading must end with status 1 before anything is saved: the card
// file keeps its bytes and no backup appears.
TEST(ExchangeFormatsCommand, AHostileXmlFileChangesNothing) {
  TempDir dir;
  TestState s;
  auto card = std::make_unique<TCards>(s.global.today);
  card->SetTexts("tree", "Baum", "");
  s.global.cards.AddCard(std::move(card));
  // The same bytes are the file on disk and the yardstick after each import, so even a save with
  // equal cards but other bytes would be noticed.
  const std::string before = SerializeCardFile(s.global);
  WriteFile(dir / "UV0.VKT", before);
  // The entities are nested: b stands for ten times a, and a is ten letters, so &b; would grow to
  // 100 characters. Each further level of this kind would multiply that by ten.
  WriteFile(dir / "bomb.kvtml",
            "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\">"
            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><kvtml version=\"2.0\"><entries>"
            "<entry><translation id=\"0\"><text>&b;</text></translation></entry></entries>"
            "</kvtml>");
  // The first 300 characters end within the grade of entry 0, so the elements opened before it are
  // never closed.
  WriteFile(dir / "cut.kvtml", std::string(kTwoEntries).substr(0, 300));
  for (const char* file : {"bomb.kvtml", "cut.kvtml"}) {
    // The cut file declares "en" and "de", not "0" and "1". The status is still 1 and not the 2 of
    // an unknown identifier, because the broken XML is what gets reported.
    EXPECT_EQ(run({"import", (dir / "UV0.VKT").string(), (dir / file).string(), "--mother", "0",
                   "--foreign", "1"}),
              1)
        << file;
    EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before) << file;
    EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK")) << file;
  }
}

// Exports two cards as kvtml, by file name and by option, and as Anki text, then imports each
// result into a card file of its own and compares the cards.
TEST(ExchangeFormatsCommand, ExportsInEachFormatAndImportsBackByContent) {
  TempDir dir;
  TestState s;
  for (const auto& [foreign, mother] :
       std::vector<std::pair<std::string, std::string>>{{"tree", "Baum"}, {"dog", "Hund"}}) {
    auto card = std::make_unique<TCards>(s.global.today);
    card->SetTexts(foreign, mother, "n");
    // AddCard puts the new card at the front, so "dog" ends up at 0 and "tree" at 1.
    s.global.cards.AddCard(std::move(card));
  }
  // The mother set comes first, then the foreign one. 6 + 3 is compartment 3 of the mother
  // direction; the foreign side is in compartment 1. The two sides differ, so mixing them up would
  // show below.
  s.global.cards.At(0).SetSets({s.global.today + 7, 6 + 3, 0}, {s.global.today + 1, 1, 0});
  WriteFile(dir / "UV0.VKT", SerializeCardFile(s.global));
  const std::string cards = (dir / "UV0.VKT").string();
  // No --format here: the name ending in .kvtml is enough to choose the format.
  ASSERT_EQ(run({"export", cards, (dir / "out.kvtml").string(), "--today", "2026-12-22"}), 0);
  ASSERT_EQ(run({"export", cards, (dir / "anki.txt").string(), "--format", "anki"}), 0);
  // --format decides against the .txt ending. The day is the same as for out.kvtml, since the two
  // files are compared byte for byte.
  ASSERT_EQ(run({"export", cards, (dir / "kvtml.txt").string(), "--format", "kvtml", "--today",
                 "2026-12-22"}),
            0);
  EXPECT_TRUE(ReadFile(dir / "out.kvtml").starts_with("<?xml"));
  EXPECT_TRUE(ReadFile(dir / "anki.txt").starts_with("#separator:tab\n"));
  EXPECT_EQ(ReadFile(dir / "kvtml.txt"), ReadFile(dir / "out.kvtml"));
  // The export goes through the same refusals: never over the card file.
  EXPECT_EQ(run({"export", cards, cards, "--format", "kvtml"}), 1);

  // kvtml.txt has the ending of a text file, so it can only be read properly if import looks at
  // the content. The same --mother and --foreign are given for the Anki file too and do no harm
  // there.
  for (const char* file : {"out.kvtml", "anki.txt", "kvtml.txt"}) {
    // No card file of this name exists yet, so the import starts from an empty one and exactly two
    // cards must come out.
    const std::string into = (dir / (std::string(file) + ".VKT")).string();
    ASSERT_EQ(run({"import", into, (dir / file).string(), "--mother", "0", "--foreign", "1",
                   "--today", "2026-12-22"}),
              0)
        << file;
    TestState back;
    ASSERT_TRUE(LoadCardFile(back.global, into).status.ok());
    ASSERT_EQ(back.global.cards.Size(), 2u) << file;
    // Written in list order, each read to the front: the same order again.
    EXPECT_EQ(back.global.cards.At(1).GetForeignText(), "dog") << file;
    EXPECT_EQ(back.global.cards.At(1).GetMotherText(), "Hund") << file;
    EXPECT_EQ(back.global.cards.At(1).GetNote(), "n") << file;
    // Loading a card file reverses the list, so the card at 0 in `s`, "dog", is at 1 in `back`.
    // The due day and compartment are compared for the two kvtml files; for the Anki file the
    // texts and the note are.
    if (std::string_view(file) != "anki.txt") {
      EXPECT_EQ(back.global.cards.At(1).GetMotherSet(), s.global.cards.At(0).GetMotherSet())
          << file;
    }
  }
}

// A dictionary has the lessons 0 to 11, while the kvtml file here has fourteen. The first eleven
// get 0 to 10 and whatever follows shares 11.
TEST(ExchangeFormatsCommand, DictMakeNumbersTheLessonsInFileOrderTheRestIntoEleven) {
  TempDir dir;
  // The title in the information element serves for the dictionary, so the command below is given
  // none.
  std::string file =
      "<kvtml version=\"2.0\"><information><title>Many</title></information><identifiers>"
      "<identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries>";
  for (int i = 0; i < 14; ++i)
    file += "<entry id=\"e" + std::to_string(i) + "\"><translation id=\"0\"><text>m" +
            std::to_string(i) + "</text></translation><translation id=\"1\"><text>f" +
            std::to_string(i) + "</text></translation></entry>";
  file += "</entries><lessons>";
  // Lessons in the reverse order of the entries: entry 13 is in the first lesson.
  for (int i = 13; i >= 0; --i)
    file += "<container><name>L</name><entry id=\"e" + std::to_string(i) + "\"/></container>";
  file += "</lessons></kvtml>";
  WriteFile(dir / "many.kvtml", file);
  const std::string out = (dir / "MANY.DIC").string();
  ASSERT_EQ(run({"dict", "make", out, "--kvtml", (dir / "many.kvtml").string(), "--mother", "0",
                 "--foreign", "1"}),
            0);
  TestState s;
  RecordingMessages messages;
  ASSERT_TRUE(ReadDictionary(s.global, out, "Many", messages));
  ASSERT_EQ(s.global.dictionaryCards.Size(), 14u);
  // Keyed by the mother tongue text, so the checks do not depend on the order of the entries in
  // the dictionary.
  std::map<std::string, std::int32_t> lessons;
  for (std::size_t i = 0; i < s.global.dictionaryCards.Size(); ++i) {
    const TCards& entry = s.global.dictionaryCards.At(i);
    // In a dictionary entry, the compartment of the foreign set holds the lesson number.
    lessons[std::string(entry.GetMotherText())] = entry.GetForeignSet().compartment;
  }
  // Entry i is in the lesson at position 13 - i, counted from 0: m13 gives 0, m3 gives 10 and m2
  // gives 11. For m1 and m0 it would be 12 and 13, which are held at 11.
  EXPECT_EQ(lessons["m13"], 0);
  EXPECT_EQ(lessons["m3"], 10);
  EXPECT_EQ(lessons["m2"], 11);
  EXPECT_EQ(lessons["m1"], 11);
  EXPECT_EQ(lessons["m0"], 11);
  // A word list still needs its title.
  EXPECT_EQ(run({"dict", "make", out, "--input", (dir / "many.kvtml").string()}), 2);
}

}  // namespace
}  // namespace vocanto
