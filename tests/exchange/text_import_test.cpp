// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/text_files.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "text_in_memory.h"

namespace vocanto {
namespace {

using testing::TempDir;
using testing::TestState;
using testing::TextBytes;
using testing::WriteFile;

// Checks the text import, from raw bytes through the choice of encoding to cards, counters and
// messages. Most tests pass a literal to the import helper, which reads it from memory and gathers
// the count and the rejected lines. cardsOf then turns the card list into Texts, which can be
// compared and are printed in hex, so that 8-bit bytes stay readable in a failure. The tests of
// ImportTextFile use real files and RecordingMessages to follow the dialogue with the learner.
// Texts holds the mother text first, as a line of the file does.
struct Texts {
  std::string mother, foreign, note;
  friend bool operator==(const Texts&, const Texts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Texts& t) {
    return out << testing::Hex(t.mother) << " | " << testing::Hex(t.foreign) << " | "
               << testing::Hex(t.note);
  }
};

// Goes from the front of the list, where the newest card stands, so the last accepted line of a
// file comes first in the result.
std::vector<Texts> cardsOf(const Global& g) {
  std::vector<Texts> cards;
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& c = g.cards.At(i);
    cards.push_back({std::string(c.GetMotherText()), std::string(c.GetForeignText()),
                     std::string(c.GetNote())});
  }
  return cards;
}

struct Imported {
  TextImportCount count;
  std::vector<RejectedLine> rejected;
};

Imported import(Global& g, std::string_view bytes) {
  TextBytes source(bytes);
  Imported result;
  // The first callback, for progress, is left empty, and the import has to manage without it.
  result.count = ImportCardsFromText(
      g, source, {{}, [&](const RejectedLine& line) { result.rejected.push_back(line); }});
  return result;
}

std::vector<std::int64_t> linesOf(const std::vector<RejectedLine>& rejected) {
  std::vector<std::int64_t> lines;
  for (const RejectedLine& r : rejected) lines.push_back(r.line);
  return lines;
}

const std::string k300(300, 'x');
const std::string k255(255, 'x');
// Repeats a whole byte sequence, which std::string's fill constructor cannot do for a character of
// two bytes.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A line needs a mother and a foreign text; one made up only of blanks, commas or slashes counts
// as missing. Rejected lines still count as read. Just the CR directly before the LF belongs to
// the line end, so "b\r\r\n" keeps one CR. The limit of 255 applies after decoding: 300 letters of
// two bytes each give 255 characters, where a cut at 255 bytes would leave 127 and a half.
TEST(TextImport, LinesBecomeCards) {
  // Some literals below are split after a hex escape because a following letter such as "a" would
  // be read as another hex digit.
  const struct {
    const char* name;
    std::string file;
    std::vector<Texts> cards;  // in card-list order, front first
    std::int64_t read;
    std::vector<std::int64_t> rejectedLines;
  } cases[] = {
      {"three fields", "Haus\thouse\ta note\n", {{"Haus", "house", "a note"}}, 1, {}},
      {"two fields: empty note", "Haus\thouse\n", {{"Haus", "house", ""}}, 1, {}},
      {"one field, last line without line feed", "a\tb\nHaus", {{"a", "b", ""}}, 2, {2}},
      {"commas and spaces only", "Haus\t , ,\n", {}, 1, {1}},
      {"slashes and tabs only", " / \tb\n", {}, 1, {1}},
      {"three lines: the third first",
       "a\t1\nb\t2\nc\t3\n",
       {{"c", "3", ""}, {"b", "2", ""}, {"a", "1", ""}},
       3,
       {}},
      {"empty lines count and are rejected", "\n\na\tb\n\n", {{"a", "b", ""}}, 4, {1, 2, 4}},
      {"empty file", "", {}, 0, {}},
      {"one line feed", "\n", {}, 1, {1}},
      {"CR LF", "a\tb\tn\r\nc\td\r\n", {{"c", "d", ""}, {"a", "b", "n"}}, 2, {}},
      {"a CR elsewhere stays", "a\r\tb\r\r\n", {{"a\r", "b\r", ""}}, 1, {}},
      {"a fourth field is ignored", "a\tb\tc\td\te\n", {{"a", "b", "c"}}, 1, {}},
      {"fields cut at 255, the rest ignored",
       k300 + "\t" + k300 + "\t" + k300 + "\n",
       {{k255, k255, k255}},
       1,
       {}},
      {"a long line is one line",
       "a\tb\t" + std::string(5000, 'n') + "\nc\td\n",
       {{"c", "d", ""}, {"a", "b", std::string(255, 'n')}},
       2,
       {}},
      {"8-bit bytes as they are", "H\xE4user\thouses\n", {{"H\xE4user", "houses", ""}}, 1, {}},
      {"UTF-8 without byte order mark",
       "H\xC3\xA4user\thouses\t\xE2\x82\xAC\n",
       {{"H\xE4user", "houses", "\x80"}},
       1,
       {}},
      {"UTF-8 with byte order mark",
       "\xEF\xBB\xBF"
       "a\tb\n",
       {{"a", "b", ""}},
       1,
       {}},
      {"UTF-8: 255 characters after decoding",
       repeat("\xC3\xA4", 300) + "\tb\n",
       {{std::string(255, '\xE4'), "b", ""}},
       1,
       {}},
      {"marked as UTF-8, a field of stray bytes is bounded and rejected",
       "\xEF\xBB\xBF" + std::string(100000, '\x80') + "\tb\nok\tfine\n",
       {{"ok", "fine", ""}},
       2,
       {1}},
      {"a character outside the code page",
       "\xD0\x94om\thouse\nok\tfine\n",
       {{"ok", "fine", ""}},
       2,
       {1}},
  };
  for (const auto& c : cases) {
    TestState s;
    const Imported r = import(s.global, c.file);
    EXPECT_EQ(cardsOf(s.global), c.cards) << c.name;
    EXPECT_EQ(r.count.read, c.read) << c.name;
    // Ties the count to the callback: each rejected line is reported once, under its number in the
    // file, counted from 1 with the accepted lines included.
    EXPECT_EQ(r.count.rejected, static_cast<std::int64_t>(c.rejectedLines.size())) << c.name;
    EXPECT_EQ(linesOf(r.rejected), c.rejectedLines) << c.name;
  }
}

TEST(TextImport, ACardIsANewWordInBothDirectionsAndCounted) {
  TestState s;
  Global& g = s.global;
  // Starting values other than zero show that the import adds to the counters and does not set
  // them: two cards take 2 to 4 and 3 to 5.
  g.counters[0] = 2;
  g.counters[6] = 3;
  g.header.cardCount = 7;
  const DayNumber today = DayNumberOf(Date{2026, 12, 22});
  import(g, "a\tb\n\nc\td\n");
  ASSERT_EQ(g.cards.Size(), 2u);
  for (const TCards* card : {&g.cards.At(0), &g.cards.At(1)}) {
    // A card has one set for each direction. The second number, 0 here and 6 for the mother set,
    // matches the index of the counter that grows.
    EXPECT_EQ(card->GetForeignSet(), (ScheduleSet{today, 0, 0}));
    EXPECT_EQ(card->GetMotherSet(), (ScheduleSet{today, 6, 0}));
  }
  EXPECT_EQ(g.counters[0], 4);
  EXPECT_EQ(g.counters[6], 5);
  // The day's statistics count cards, not directions, so two cards give 2 and not 4. The empty
  // line between them adds nothing.
  EXPECT_EQ(g.statistics->days[0].newToday, 2);
  EXPECT_EQ(g.statistics->days[0].total, 2);
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(g.header.cardCount, 7);  // untouched by an import
}

// Without an accepted line there is nothing to save, so the changed mark has to stay off.
TEST(TextImport, OnlyRejectedLinesLeaveTheStateAsItWas) {
  TestState s;
  import(s.global, "\n \t \nx\n");
  EXPECT_TRUE(s.global.cards.IsEmpty());
  EXPECT_FALSE(s.global.cardFileChanged);
  EXPECT_EQ(s.global.counters[0], 0);
}

TEST(TextImport, UtfEightGoesToTheCodePageOfEachTextsFont) {
  TestState s;
  Global& g = s.global;
  g.header.foreignFont.bytes[FontRecord::kCharSet] = 204;  // Cyrillic
  const Imported r = import(g,
                            "Haus\t\xD0\x94\xD0\xBE\xD0\xBC\tH\xC3\xA4user\n"  // Дом
                            "\xD0\x94\xD0\xBE\xD0\xBC\tdom\n");  // Cyrillic in the mother tongue
  EXPECT_EQ(cardsOf(g), (std::vector<Texts>{{"Haus", "\xC4\xEE\xEC", "H\xE4user"}}));
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(r.rejected[0].line, 2);
  EXPECT_EQ(r.rejected[0].reason, RejectedLine::Reason::notInCodePage);
  // The first character that does not fit is the one reported, as a code point and not as a byte
  // of the file.
  EXPECT_EQ(r.rejected[0].character, U'\u0414');
  EXPECT_EQ(RejectedLineMessage(r.rejected[0]),
            "Line 2: the character U+0414 cannot be held in the character set of its field");
}

// UTF-8 is chosen only if there is a mark, or if the whole file is valid and has at least one
// character beyond ASCII. A single stray byte, even in a later line, makes the whole file count as
// card bytes, so the check cannot stop after the first block.
TEST(TextImport, EncodingOfTheFile) {
  const struct {
    std::string file;
    TextEncoding encoding;
  } cases[] = {
      {"plain ASCII\tx\n", TextEncoding::cardBytes},
      {"\xEF\xBB\xBFplain\tx\n", TextEncoding::utf8},
      {"\xC3\xA4\tx\n", TextEncoding::utf8},
      {"\xC3\xA4\tx\n\xE4\n", TextEncoding::cardBytes},                // one 8-bit byte
      {"\xC0\xAF\tx\n", TextEncoding::cardBytes},                      // overlong
      {"\xED\xA0\x80\tx\n", TextEncoding::cardBytes},                  // surrogate
      {"x\t\xC3", TextEncoding::cardBytes},                            // cut short
      {std::string(70000, 'a') + "\xE2\x82\xAC", TextEncoding::utf8},  // past the first block
  };
  for (const auto& c : cases) {
    TextBytes source(c.file);
    EXPECT_EQ(DetectTextEncoding(source).encoding, c.encoding) << testing::Hex(c.file.substr(0, 8));
  }
}

// 1000 lines offer far more steps than there are percentages, so 101 calls mean that each value
// from 0 to 100 is reported once and repeats are held back.
TEST(TextImport, ProgressMovesByPercentToTheEnd) {
  std::string file;
  for (int i = 0; i < 1000; ++i) file += "word" + std::to_string(i) + "\tWort\n";
  TestState s;
  TextBytes source(file);
  std::vector<int> seen;
  ImportCardsFromText(s.global, source, {[&](int percent) { seen.push_back(percent); }, {}});
  ASSERT_EQ(seen.size(), 101u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(TextImport, SkipTheRestStopsTheMessagesNotTheCount) {
  TestState s;
  RecordingMessages messages;
  messages.answers = {kAnswerOk, kAnswerSkipTheRest};
  TempDir dir;
  WriteFile(dir / "list.txt", "\n\ngood\tgut\n\n\n\n");
  const std::optional<TextImportCount> count = ImportTextFile(s.global, dir / "list.txt", messages);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->rejected, 5);
  ASSERT_EQ(messages.shown.size(), 3u);  // two line messages, then the summary
  EXPECT_EQ(messages.shown[0].text, "Incomplete card entry");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::okSkipTheRest);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(messages.shown[2].text, "Number of cards read 6\nCards rejected 5");
  EXPECT_EQ(s.global.cards.Size(), 1u);
}

TEST(TextImport, SummaryNamesRejectedLinesOnlyWhenThereAreAny) {
  TextImportCount count;
  count.read = 3;
  EXPECT_EQ(ImportSummary(count), "Number of cards read 3");
  count.rejected = 1;
  EXPECT_EQ(ImportSummary(count), "Number of cards read 3\nCards rejected 1");
}

TEST(TextImport, AFileThatDoesNotOpenIsToldAndChangesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "a directory");
  // On Linux a directory can be opened for reading and fails only at the first read, yet it has to
  // be told in the same way as a missing file.
  for (const auto& file : {dir / "missing.txt", dir / "a directory"}) {
    TestState s;
    RecordingMessages messages;
    EXPECT_FALSE(ImportTextFile(s.global, file, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "File open error");
    EXPECT_EQ(messages.shown[0].caption, "Vocanto");
  }
}

}  // namespace
}  // namespace vocanto
