// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::StreamBytes;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// A dictionary of entries (foreign text, lesson) in file order.
std::string dictionary(std::string_view title,
                       const std::vector<std::pair<std::string, std::int32_t>>& entries = {},
                       std::int32_t type = 2) {
  // The type word defaults to 2, which the listing and the reader accept; tests pass 1 or 5 to get
  // a file that is turned away. The entry count in the header comes from the list itself, so
  // header and cards agree unless a test cuts the bytes afterwards.
  StreamBytes b;
  b.word(type).word(static_cast<std::int32_t>(entries.size())).str(title);
  for (const auto& [foreign, lesson] : entries)
    b.card(foreign, "m" + foreign, "", lesson, 0, 0, false);
  return b.str();
}

std::vector<std::string> titles(const std::vector<DictionarySlot>& slots) {
  std::vector<std::string> out;
  for (const DictionarySlot& slot : slots) out.push_back(slot.title);
  return out;
}

// googletest builds a new fixture for each test, so files and recorded messages do not carry over.
// g refers into s and must stay declared after it, because members are initialised in the order of
// their declaration.
class Dictionaries : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingMessages messages;
  TestState s;
  Global& g = s.global;
};

TEST_F(Dictionaries, AreListedByFileNameWithoutRegardToCase) {
  WriteFile(dir / "b.dic", dictionary("Second"));
  // A.DIC and a.DiC are two files only where the file system tells case apart; elsewhere the write
  // of a.DiC would replace A.DIC.
  WriteFile(dir / "A.DIC", dictionary("First"));
  WriteFile(dir / "a.DiC", dictionary("First too"));  // ties with A.DIC: bytewise after it
  WriteFile(dir / "C.DICT", dictionary("not a name that counts"));
  WriteFile(dir / "DIC", dictionary("nor this"));
  std::filesystem::create_directory(dir / "D.DIC");
  std::filesystem::create_symlink(dir / "b.dic", dir / "E.DIC");
  std::filesystem::create_symlink(dir / "missing", dir / "F.DIC");
  // The extension must be exactly DIC, in either case, with a name before it. The directory D.DIC
  // is left out, the link E.DIC counts because it leads to a regular file, and F.DIC does not
  // because its target is missing.
  EXPECT_EQ(FindDictionaryFiles(dir.path()),
            (std::vector<std::string>{"A.DIC", "a.DiC", "b.dic", "E.DIC"}));
  // "Second" comes twice because E.DIC leads to b.dic: slots are made per file name, and equal
  // titles are kept.
  EXPECT_EQ(titles(ListDictionaries(dir.path(), messages)),
            (std::vector<std::string>{"First", "First too", "Second", "Second"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(ListDictionaries(dir / "nowhere", messages).empty());
}

TEST_F(Dictionaries, TheListingEndsAtSixteenAtANonDictionaryAndAtAFileThatDoesNotOpen) {
  for (int i = 0; i < 17; ++i) {
    // The zero in front keeps the order of names equal to the order of numbers; without it D10
    // would sort before D2 and the last slot would not be number 15.
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(dir / ("D" + n + ".DIC"), dictionary("Title " + n));
  }
  const std::vector<DictionarySlot> all = ListDictionaries(dir.path(), messages);
  ASSERT_EQ(all.size(), 16u);
  EXPECT_EQ(all.back().title, "Title 15");
  EXPECT_EQ(all.back().path, dir / "D15.DIC");

  WriteFile(dir / "D05.DIC", dictionary("Notes", {}, 1));
  // A file of another type ends the listing instead of being skipped: D00 to D04 give 5 slots, and
  // D06 onwards are not listed although they are valid. This end is silent.
  EXPECT_EQ(ListDictionaries(dir.path(), messages).size(), 5u);
  EXPECT_TRUE(messages.shown.empty());

  ::chmod((dir / "D03.DIC").c_str(), 0);
  if (::access((dir / "D03.DIC").c_str(), R_OK) == 0) {
    // Permissions stop nobody who may read everything: a regular file whose first read
    // fails (the start of this process's memory is never mapped) stands in for it.
    std::filesystem::remove(dir / "D03.DIC");
    std::filesystem::create_symlink("/proc/self/mem", dir / "D03.DIC");
  }
  // D03 now ends the listing before D05 is reached, leaving D00 to D02. Unlike a file of the wrong
  // type, one that cannot be read is reported, once and under its bare file name.
  EXPECT_EQ(ListDictionaries(dir.path(), messages).size(), 3u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ERR F2003: Unable to open file for reading.");
  EXPECT_EQ(messages.shown[0].caption, "D03.DIC");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
}

TEST_F(Dictionaries, AreReadLastFirstWithTheirLowestAndHighestLesson) {
  const struct {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    std::int32_t lowest, highest;
  } cases[] = {
      {{{"a", 3}, {"b", 1}, {"c", 7}}, 1, 7},
      {{{"a", 3}, {"b", 15}, {"c", 7}}, 0, 7},  // 15 counts as lesson 0
      {{}, 32000, 0},
  };
  // Every round overwrites the same file and reads into the same g, so the cards and lesson bounds
  // of the round before must be gone. The empty dictionary comes last: it has to leave no cards
  // and the starting bounds 32000 and 0.
  for (const auto& c : cases) {
    WriteFile(dir / "X.DIC", dictionary("T", c.entries));
    EXPECT_TRUE(ReadDictionary(g, dir / "X.DIC", "caption", messages));
    EXPECT_EQ(g.lowestLesson, c.lowest);
    EXPECT_EQ(g.highestLesson, c.highest);
    ASSERT_EQ(g.dictionaryCards.Size(), c.entries.size());
    // The last entry of the file stands at position 0: with a, b, c in the file, At(0) is c, which
    // is entries[3 - 1 - 0].
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      EXPECT_EQ(g.dictionaryCards.At(i).GetForeignText(),
                c.entries[c.entries.size() - 1 - i].first);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dictionaries, AFileThatIsNoDictionaryIsReportedUnderItsPath) {
  WriteFile(dir / "X.DIC", dictionary("T", {{"a", 1}}));
  // This good read puts one card into the list, so the first failing read below has something to
  // clear.
  ReadDictionary(g, dir / "X.DIC", "caption", messages);
  WriteFile(dir / "N.DIC", dictionary("T", {{"a", 1}}, 5));
  const struct {
    std::filesystem::path file;
    const char* message;
  } cases[] = {
      {dir / "N.DIC", "ERR F2005: Bad filetype, can not read dictionary"},
      {dir / "missing.DIC", "ERR F2004: Unable to open file for reading."},
      {dir.path(), "ERR F2004: Unable to open file for reading."},  // a directory
  };
  for (const auto& c : cases) {
    // The recorder gathers messages over calls; without clearing, the count of 1 would hold only
    // in the first round.
    messages.shown.clear();
    EXPECT_FALSE(ReadDictionary(g, c.file, c.file.string(), messages));
    EXPECT_TRUE(g.dictionaryCards.IsEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].caption, c.file.string());
  }
}

TEST_F(Dictionaries, ChoosingOpensTheFirstSlotWithTheTitle) {
  WriteFile(dir / "A.DIC", dictionary("Same", {{"first", 1}}));
  WriteFile(dir / "B.DIC", dictionary("Same", {{"second", 1}}));
  WriteFile(dir / "C.DIC", dictionary("X", {{"one", 1}}));
  WriteFile(dir / "D.DIC", dictionary("Empty"));
  // The first 20 bytes still hold the header with its title, so the file is listed as "Cut", but
  // its only card is incomplete. Choosing it therefore ends as an empty dictionary.
  WriteFile(dir / "E.DIC", dictionary("Cut", {{"a", 1}}).substr(0, 20));
  std::vector<DictionarySlot> slots = ListDictionaries(dir.path(), messages);
  // A listing would not yield this slot, since the file does not exist. It stands for a file that
  // disappears between listing and choosing.
  slots.push_back({dir / "gone.DIC", "Gone"});
  // The title is compared with regard to case, so "same" does not find "Same". "X" closes without
  // a message although C.DIC has that title. "Gone" gives two messages in order: the reader's
  // under the path, then the one about emptiness under the title.
  const struct {
    std::optional<std::string_view> selected;
    DictionaryChoice choice;
    std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  } cases[] = {
      {std::nullopt, DictionaryChoice::close, {}},
      {"X", DictionaryChoice::close, {}},  // a single character cannot be opened
      {"Same", DictionaryChoice::pickWords, {}},
      {"Other", DictionaryChoice::close, {{"Other", "ERR F2001: Dictionary not found"}}},
      {"same", DictionaryChoice::close, {{"same", "ERR F2001: Dictionary not found"}}},
      {"Empty", DictionaryChoice::close, {{"Empty", "ERR F2002: Dictionnary empty"}}},
      {"Cut", DictionaryChoice::close, {{"Cut", "ERR F2002: Dictionnary empty"}}},
      {"Gone",
       DictionaryChoice::close,
       {{(dir / "gone.DIC").string(), "ERR F2004: Unable to open file for reading."},
        {"Gone", "ERR F2002: Dictionnary empty"}}},
  };
  for (const auto& c : cases) {
    messages.shown.clear();
    EXPECT_EQ(ChooseDictionary(g, slots, c.selected, messages), c.choice)
        << c.selected.value_or("(none)");
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& m : messages.shown) shown.emplace_back(m.caption, m.text);
    EXPECT_EQ(shown, c.messages) << c.selected.value_or("(none)");
  }
  // The last case left no cards, so "Same" is chosen again. A.DIC and B.DIC share the title, and
  // the card "first" shows that the earlier slot was opened.
  ChooseDictionary(g, slots, "Same", messages);
  EXPECT_EQ(g.dictionaryCards.At(0).GetForeignText(), "first");
}

}  // namespace
}  // namespace vocanto
