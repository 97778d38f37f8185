// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/user_card_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "faulty_file_system.h"
#include "platform/safe_save.h"
#include "state/global.h"
#include "test_support.h"
#include "users/users.h"

namespace vocanto {
namespace {

using testing::FaultyFileSystem;
using testing::Hex;
using testing::ReadFile;
using testing::SaveStep;
using testing::StreamBytes;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Walks the list through the cursor it keeps itself, so a call moves that cursor. The reset comes
// first because the cursor may stand anywhere after a load. The texts come out front to back,
// which makes the result usable for checks of card order.
std::vector<std::string> foreignTexts(Global& g) {
  std::vector<std::string> out;
  g.cards.ResetCursor();
  while (TCards* card = g.cards.NextCard()) out.emplace_back(card->GetForeignText());
  return out;
}

// A font block of one repeated byte. Giving each of the three fonts its own fill lets a test tell
// from a single byte which block ended up in which place.
std::string fontBytes(std::uint8_t fill) {
  return std::string(60, static_cast<char>(fill));
}

// A format-5 file: header items, statistics, options, then the given cards (full layout).
// Records in `ends` where each card record ends.
StreamBytes extendedFile(int cards, std::vector<std::size_t>* ends = nullptr,
                         std::int32_t format = 5) {
  // The items carry no names in the file, so their order here is the format. A new item in the
  // wrong place would shift the reading of everything after it.
  StreamBytes b;
  b.word(format).word(cards).str("banner").str("user");
  // The bit of value 2 in the format word means that the file holds no statistics object. Format 5
  // has the bits 4 and 1 set, so the statistics are written.
  if ((format & 2) == 0) b.emptyStatistics();
  b.bytes(fontBytes(0x11)).bytes(fontBytes(0x22)).bytes(fontBytes(0x33));
  b.str("00000419").str("00000407").str("spare");
  b.str("2,65,66").word(-3).word(4).word(1).word(1);
  b.word(5000).word(2).word(1);
  for (int i = 1; i <= 5; ++i) b.str("r" + std::to_string(i));
  for (int i = 0; i < cards; ++i) {
    // Each card goes into compartment 1 for the foreign direction and 7 for the mother-tongue one.
    // The days differ per card and per direction (card 1 gets 2461001 and 2462001), so mixed-up
    // cards or directions show in a check.
    b.card("f" + std::to_string(i), "m" + std::to_string(i), "n", 1, 0, 2461000 + i, true, 7, 1,
           2462000 + i);
    if (ends) ends->push_back(b.size());
  }
  return b;
}

TEST(NewUserCardFile, IsByteForByteTheEmptyFile) {
  const std::string bytes = NewUserCardFileBytes("Vocanto V1.2");
  // The pieces with zero bytes are built with explicit lengths, since a plain literal would end at
  // its first zero. The two length words match their texts: 0x0C is 12 for "Vocanto V1.2" and 0x0B
  // is 11 for "TStatistics". The 26208 zeros are 364 day records of 18 four-byte words.
  const std::string expected =
      std::string(":\x01\x01\0\0", 5) + std::string("\x01\0\0\0", 4) + std::string(4, '\0') +
      std::string("\x0C\0\0\0", 4) + "Vocanto V1.2" + std::string("\x02\x5B\x0B\0\0\0", 6) +
      "TStatistics" + std::string("\x01\0\0\0\x01\0\0\0", 8) + std::string(4 + 26208, '\0') + "]";
  EXPECT_EQ(Hex(bytes), Hex(expected));
}

TEST(LoadCardFile, ReadsEveryItemOfTheExtendedFile) {
  TestState s;
  Global& g = s.global;
  // Set to a known direction before the load, so that the check further down can tell an untouched
  // value from one written by the loader.
  g.currentDirection = Direction::mother;
  const CardFileLoad load = LoadCardFileBytes(g, extendedFile(2).str());
  EXPECT_EQ(load.status.kind(), Status::Kind::ok);
  EXPECT_EQ(g.header.formatWord, 5);
  EXPECT_EQ(g.header.cardCount, 2);
  EXPECT_EQ(g.header.banner, "banner");
  EXPECT_EQ(g.header.motherFont.bytes[0], 0x11);
  EXPECT_EQ(g.header.foreignFont.bytes[0], 0x22);
  EXPECT_EQ(g.header.motherLayoutName, "00000419");
  EXPECT_EQ(g.header.foreignLayoutName, "00000407");
  EXPECT_EQ(g.header.barDefinition, "2,65,66");
  EXPECT_EQ(g.header.barOffsetX, -3);
  EXPECT_EQ(g.header.barOffsetY, 4);
  EXPECT_EQ(g.header.stripFlag, 1);
  EXPECT_EQ(g.header.barSwitchedOn, 1);
  EXPECT_EQ(g.header.learningDelay, 5000);
  EXPECT_EQ(g.header.trainingLanguage, TrainingLanguage::both);
  EXPECT_EQ(g.header.lastTrainingKind, TrainingKind::oral);
  EXPECT_EQ(g.header.reservedTexts[4], "r5");
  EXPECT_EQ(g.currentDirection, Direction::mother);  // a load leaves it alone
  // Each card read goes to the front of the list, so a short file comes out reversed: f0 is read
  // first and ends up last. Position 0 is therefore card 1, with the mother-tongue day 2462001.
  EXPECT_EQ(foreignTexts(g), (std::vector<std::string>{"f1", "f0"}));
  EXPECT_EQ(g.cards.At(0).GetMotherSet(), (ScheduleSet{2462001, 7, 1}));
  // The mother-tongue layout is loaded first, so the foreign-language one ends up active.
  EXPECT_EQ(s.keyboards.calls, (std::vector<std::string>{"load:00000419", "load:00000407"}));
  // The last layout loaded is the active one. Both handles are also kept in the global state, so
  // the program can switch between them later.
  EXPECT_EQ(s.keyboards.Active(), 0x04070407u);
  EXPECT_EQ(g.foreignLayout, 0x04070407u);
  EXPECT_EQ(g.motherLayout, 0x04190419u);
  // Statistics brought to today, with both directions counted.
  EXPECT_EQ(g.statistics->days[0].day, 22);
  // Two cards count once per direction: two in compartment 1 and two in compartment 7 make a stock
  // of 4 in the first place. The counters keep the directions apart, hence 2 and 2.
  EXPECT_EQ(g.statistics->days[0].stock[0], 4);
  EXPECT_EQ(g.statistics->days[0].stock[1], 0);
  EXPECT_EQ(g.counters[1], 2);
  EXPECT_EQ(g.counters[7], 2);
}

// Format 1 lacks the bit of value 4, so the file has neither the extended header items nor a
// mother-tongue schedule on its cards. The loader derives that schedule from the foreign one: same
// day, compartment plus 6, last field 0.
TEST(LoadCardFile, OldFormatHasTheShortLayoutAndDerivedValues) {
  TestState s;
  Global& g = s.global;
  // Values unlike the usual 8000 and "0", so the checks after the load prove that the old format
  // leaves them alone and does not reset them.
  g.header.learningDelay = 1234;
  g.header.barDefinition = "1,65";
  StreamBytes b;
  b.word(1).word(2).str("old").emptyStatistics();
  b.card("a", "A", "", 2, 1, 2461111, false);
  b.card("b", "B", "", 4, 0, 2461222, false);
  EXPECT_EQ(LoadCardFileBytes(g, b.str()).status.kind(), Status::Kind::ok);
  EXPECT_EQ(g.header.learningDelay, 1234);  // items 6 to 24 are not in the file
  EXPECT_EQ(g.header.barDefinition, "1,65");
  EXPECT_TRUE(s.keyboards.calls.empty());
  ASSERT_EQ(g.cards.Size(), 2u);
  // Card b was read last and is in front. Its foreign compartment 4 gives 4 + 6 = 10; card a
  // behind it has 2 + 6 = 8, and its stored 1 in the last field is not carried over to the
  // mother-tongue side.
  EXPECT_EQ(g.cards.At(0).GetForeignSet(), (ScheduleSet{2461222, 4, 0}));
  EXPECT_EQ(g.cards.At(0).GetMotherSet(), (ScheduleSet{2461222, 10, 0}));
  EXPECT_EQ(g.cards.At(1).GetMotherSet(), (ScheduleSet{2461111, 8, 0}));

  // Saved, it becomes format 5 with the full card layout.
  const std::string saved = SerializeCardFile(g);
  TestState again;
  EXPECT_EQ(LoadCardFileBytes(again.global, saved).status.kind(), Status::Kind::ok);
  EXPECT_EQ(again.global.header.formatWord, 5);
  EXPECT_EQ(again.global.header.learningDelay, 1234);
  // The order turns round twice: the file's a, b becomes b, a in the list, is saved like that, and
  // is reversed again by the second load. Card b is now at position 1.
  EXPECT_EQ(foreignTexts(again.global), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(again.global.cards.At(1).GetMotherSet(), (ScheduleSet{2461222, 10, 0}));
}

// Foreign compartments run from 0 to 5 and mother-tongue ones from 6 to 11. A value outside its
// range falls back to the lowest of its own side, 0 or 6, and the two sides are judged separately:
// a stored 3 is fine for foreign but becomes 6 for mother.
TEST(LoadCardFile, FixesCompartmentValuesOutOfRange) {
  const struct {
    bool full;
    std::int32_t foreign, mother;          // as stored
    std::int32_t wantForeign, wantMother;  // after loading
  } cases[] = {
      {true, 7, 3, 0, 6},           {true, 5, 11, 5, 11},
      {true, -1, 12, 0, 6},         {false, 7, 0, 0, 6},  // derived 13 is out of range
      {false, 3, 0, 3, 9},          {true, 0x7FFFFFFF, 0x7FFFFFFF, 0, 6},
      {false, 0x7FFFFFFE, 0, 0, 6},  // the derivation wraps without overflow
  };
  for (const auto& c : cases) {
    TestState s;
    StreamBytes b;
    // Format 3 has the bit of value 2 set and the bit of value 4 clear: no statistics and short
    // cards. That is why the extended items, statistics included, are written for the full case
    // alone.
    b.word(c.full ? 5 : 3).word(1).str("");
    if (c.full) {
      b.str("").emptyStatistics();
      b.bytes(fontBytes(0)).bytes(fontBytes(0)).bytes(fontBytes(0)).str("").str("").str("");
      b.str("0").word(0).word(0).word(0).word(0).word(8000).word(1).word(0);
      for (int i = 0; i < 5; ++i) b.str("");
    }
    b.card("x", "y", "", c.foreign, 0, 5, c.full, c.mother, 0, 5);
    LoadCardFileBytes(s.global, b.str());
    ASSERT_EQ(s.global.cards.Size(), 1u);
    EXPECT_EQ(s.global.cards.At(0).GetForeignSet().compartment, c.wantForeign) << c.foreign;
    EXPECT_EQ(s.global.cards.At(0).GetMotherSet().compartment, c.wantMother) << c.mother;
    // One card must be counted exactly twice, once per direction, whatever was stored. This also
    // covers the huge values, which would be far outside the counters if used as an index before
    // the correction.
    EXPECT_EQ(std::accumulate(s.global.counters.begin(), s.global.counters.end(), 0), 2);
  }
}

// Saving does not undo the reversal done by loading, so a list of this length changes direction
// with every load and save.
TEST(LoadCardFile, SaveWritesTheCardsInListOrder) {
  TestState s;
  LoadCardFileBytes(s.global, extendedFile(3).str());
  EXPECT_EQ(foreignTexts(s.global), (std::vector<std::string>{"f2", "f1", "f0"}));
  TestState again;
  LoadCardFileBytes(again.global, SerializeCardFile(s.global));
  EXPECT_EQ(foreignTexts(again.global), (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST(LoadCardFile, MixesTheOrderOfLongerFiles) {
  // The expected order holds for this day, so the date is pinned. Plain reversal would give f7 f6
  // f5 f4 f3 f2 f1 f0; the mixing has exchanged f7 and f3, at positions 0 and 4.
  TestState s(Date{2026, 12, 23});  // day number 2461398, even
  LoadCardFileBytes(s.global, extendedFile(8).str());
  EXPECT_EQ(foreignTexts(s.global),
            (std::vector<std::string>{"f3", "f6", "f5", "f4", "f7", "f2", "f1", "f0"}));
}

TEST(SerializeCardFile, WritesTheSpareItemsAsCopiesAndTheUserName) {
  TestState s;
  Global& g = s.global;
  LoadCardFileBytes(g, extendedFile(0).str());
  // The user name written comes from the running state; the name "user" read from the file is not
  // written back.
  g.currentUserName = "Anna";
  const std::string bytes = SerializeCardFile(g);
  StreamBytes expected;
  expected.word(5).word(0).str("banner").str("Anna").emptyStatistics();
  // The third font was 0x33 and the third layout "spare" in the file read. Both are written as
  // copies of the mother-tongue items, 0x11 and "00000419".
  expected.bytes(fontBytes(0x11)).bytes(fontBytes(0x22)).bytes(fontBytes(0x11));
  expected.str("00000419").str("00000407").str("00000419");
  expected.str("2,65,66").word(-3).word(4).word(1).word(1).word(5000).word(2).word(1);
  for (int i = 1; i <= 5; ++i) expected.str("r" + std::to_string(i));
  // The statistics were brought to today before saving.
  std::string want = expected.str();
  // Offset of the first day record: stream header 5, format word 4, card count 4, "banner" with
  // its length word 10, "Anna" with its own 8, then 29 for the start of the statistics object and
  // the word before its days. That makes 60.
  const std::size_t record0 = 5 + 4 + 4 + 10 + 8 + 29;
  ASSERT_EQ(bytes.size(), want.size());
  EXPECT_EQ(Hex(bytes.substr(0, record0)), Hex(want.substr(0, record0)));
  // The first day record is 18 words of 4 bytes, 72 in all. It is left out because saving fills in
  // today's date there; everything before and after it must match exactly.
  EXPECT_EQ(Hex(bytes.substr(record0 + 72)), Hex(want.substr(record0 + 72)));
}

TEST(SerializeCardFile, FormatWordAlwaysAsksForTheExtendedLayout) {
  const struct {
    std::int32_t read, saved;
  } cases[] = {{0, 4}, {1, 5}, {2, 6}, {5, 5}, {8, 12}, {-1, 0x7FFFFFFF}, {-8, 0x7FFFFFFC}};
  for (const auto& c : cases) EXPECT_EQ(SavedFormatWord(c.read), c.saved) << c.read;
  // A damaged file with a negative format word is read with the short layout, yet saved with
  // the full one: the saved file must read back whole.
  TestState s;
  StreamBytes b;
  b.word(-8).word(1).str("").emptyStatistics().card("x", "y", "", 2, 0, 9, false);
  LoadCardFileBytes(s.global, b.str());
  ASSERT_EQ(s.global.cards.Size(), 1u);
  TestState again;
  EXPECT_EQ(LoadCardFileBytes(again.global, SerializeCardFile(s.global)).status.kind(),
            Status::Kind::ok);
  // The short card had foreign compartment 2, so 2 + 6 = 8 was derived at the first load, written
  // out in full and read back. A mismatch between format word and card layout would break this.
  EXPECT_EQ(again.global.cards.At(0).GetMotherSet().compartment, 8);
}

TEST(SerializeCardFile, FileWithoutStatisticsKeepsItsFormatBits) {
  TestState s;
  Global& g = s.global;
  // A recognisable value in the statistics in memory, to show whether a file without statistics
  // disturbs them.
  g.statistics->days[0].day = 5;
  StreamBytes b;
  b.word(2).word(1).str("dictionary").card("x", "y", "", 3, 0, 9, false);
  EXPECT_EQ(LoadCardFileBytes(g, b.str()).status.kind(), Status::Kind::ok);
  EXPECT_EQ(g.statistics->days[0].day, 5);  // untouched: none in the file
  const std::string bytes = SerializeCardFile(g);
  ipstream in(bytes);
  // 2 with the bit of value 4 added is 6. The bit of value 2 stays set, so the file must still
  // have no statistics object; writing one would put the next reader out of step.
  EXPECT_EQ(in.ReadWord(), 6);
  EXPECT_EQ(bytes.find("TStatistics"), std::string::npos);
}

TEST(LoadCardFile, ReadsVersion0AndVersion1Streams) {
  for (std::uint32_t version : {0u, 1u}) {
    TestState s;
    StreamBytes b(version, version != 0);
    b.word(1).word(1).str("old stream");
    // The statistics are spelled out word by word for these older streams: one leading word, then
    // 364 days of 18 words. The format word is still 1, so the mother-tongue schedule is derived
    // here too (2 + 6 = 8).
    b.beginObject("TStatistics").word(0);
    for (int i = 0; i < 364 * 18; ++i) b.word(0);
    b.endObject();
    b.beginObject("TCards").str("gato").str("Katze").str("").word(2).word(1).raw32(2460000);
    b.endObject();
    EXPECT_EQ(LoadCardFileBytes(s.global, b.str()).status.kind(), Status::Kind::ok) << version;
    ASSERT_EQ(s.global.cards.Size(), 1u) << version;
    EXPECT_EQ(s.global.header.banner, "old stream");
    EXPECT_EQ(s.global.cards.At(0).GetMotherText(), "Katze");
    EXPECT_EQ(s.global.cards.At(0).GetForeignSet(), (ScheduleSet{2460000, 2, 1}));
    EXPECT_EQ(s.global.cards.At(0).GetMotherSet(), (ScheduleSet{2460000, 8, 0}));
  }
}

TEST(LoadCardFile, TruncatedAnywhereKeepsTheWholeCardsBeforeTheCut) {
  std::vector<std::size_t> ends;
  const std::string bytes = extendedFile(3, &ends).str();
  // Every prefix is tried, from the empty file to one byte short of the whole. The uncut file is
  // left out, so the status must be incomplete each time, and at most two of the three cards can
  // be whole.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TestState s;
    const CardFileLoad load = LoadCardFileBytes(s.global, bytes.substr(0, cut));
    // A card counts as whole when its record ends at or before the cut. A card cut in its last
    // byte must be dropped, not kept with half its values.
    const auto whole = static_cast<std::size_t>(
        std::count_if(ends.begin(), ends.end(), [&](std::size_t end) { return end <= cut; }));
    ASSERT_EQ(s.global.cards.Size(), whole) << "cut at " << cut;
    EXPECT_EQ(load.status.kind(), Status::Kind::incomplete) << "cut at " << cut;
    // The counters must agree with the cards that were kept, two per card, even when the load
    // broke off in the middle of another one.
    EXPECT_EQ(std::accumulate(s.global.counters.begin(), s.global.counters.end(), 0),
              static_cast<int>(2 * whole));
    ASSERT_NE(s.global.statistics, nullptr);
  }
}

TEST(LoadCardFile, DamagedHeaderKeepsWhatDidNotComeBack) {
  TestState s;
  Global& g = s.global;
  // Cut inside the bar definition: the fonts and layouts came back, the rest did not.
  const std::string bytes = extendedFile(1).str();
  const std::size_t at = bytes.find("2,65,66");
  // Three bytes of the text remain, "2,6", while its length word announces seven. The partial text
  // must not be taken over, so the definition is "0", and the delay behind it stays at 8000.
  LoadCardFileBytes(g, bytes.substr(0, at + 3));
  EXPECT_EQ(g.header.foreignLayoutName, "00000407");
  EXPECT_EQ(g.header.barDefinition, "0");
  EXPECT_EQ(g.header.learningDelay, 8000);
  EXPECT_EQ(g.cards.Size(), 0u);
  // The count is what the file announced, not what was loaded. Code that needs the number of cards
  // has to ask the list for its size.
  EXPECT_EQ(g.header.cardCount, 1);
}

TEST(LoadCardFile, StatisticsThatDoNotComeBackAreReplacedByEmptyOnes) {
  const struct {
    const char* name;
    std::string statistics;
  } cases[] = {
      {"null reference", std::string(1, '\0')},
      {"a card instead", StreamBytes(1, false).card("x", "y", "", 0, 0, 1, false).str()},
      {"cut short", StreamBytes(257, false).emptyStatistics().str().substr(0, 500)},
  };
  for (const auto& c : cases) {
    TestState s;
    Global& g = s.global;
    // Old contents that must not survive. A file that should have statistics but yields none gets
    // a new empty object, unlike a format that has none by design, where those in memory stay.
    g.statistics->days[0] = DayRecord{1, 1, 2020, {5, 0, 0, 0}, {}, {}, 0, 0};
    g.statistics->days[1].day = 9;
    StreamBytes b;
    b.word(1).word(0).str("").bytes(c.statistics);
    LoadCardFileBytes(g, b.str());
    ASSERT_NE(g.statistics, nullptr) << c.name;
    EXPECT_EQ(g.statistics->days[0].day, 22) << c.name;  // an empty object, opened for today
    EXPECT_EQ(g.statistics->days[1].day, 0) << c.name;
  }
}

// Objects in a stream are numbered from 1 as they are read: the statistics are 1 and the first
// card is 2. A back-reference is a byte 1 followed by such a number. Only number 2 names a card
// here, so only that case goes on to the third card and ends with three.
TEST(LoadCardFile, ReadingStopsAtTheFirstCardThatDoesNotComeBack) {
  const struct {
    const char* name;
    std::string tail;
    std::size_t cards;
  } cases[] = {
      {"null reference", std::string(1, '\0'), 1},
      {"statistics instead of a card", StreamBytes(257, false).emptyStatistics().str(), 1},
      {"back-reference to a card", StreamBytes(257, false).u8(1).word(2).str(), 3},
      {"back-reference to the statistics", StreamBytes(257, false).u8(1).word(1).str(), 1},
      {"back-reference to nothing yet", StreamBytes(257, false).u8(1).word(3).str(), 1},
  };
  for (const auto& c : cases) {
    TestState s;
    StreamBytes b;
    b.word(1).word(3).str("").emptyStatistics().card("first", "", "", 3, 0, 1, false);
    b.bytes(c.tail).card("third", "", "", 1, 0, 1, false);
    LoadCardFileBytes(s.global, b.str());
    EXPECT_EQ(s.global.cards.Size(), c.cards) << c.name;
  }
}

TEST(LoadCardFile, AmplifyingBackReferencesMakeTheFileDamaged) {
  // A megabyte: one long card, then back-references to it announced as cards.
  constexpr int kReferences = 200000;
  TestState s;
  StreamBytes b;
  b.word(5).word(kReferences + 1).str("").str("").emptyStatistics();
  b.zeros(3 * FontRecord::kSize).str("").str("").str("").str("0");
  for (int i = 0; i < 7; ++i) b.word(0);
  for (int i = 0; i < 5; ++i) b.str("");
  b.card(std::string(1 << 19, 'w'), "", "", 0, 0, 1);
  // Each reference takes 5 bytes and names object 2, the long card. Copying its 524,288 characters
  // 200,000 times would need about 105 GB for a file of some 1.5 MB.
  for (int i = 0; i < kReferences; ++i) b.u8(0x01).word(2);
  const CardFileLoad load = LoadCardFileBytes(s.global, b.str());
  EXPECT_EQ(load.status.kind(), Status::Kind::incomplete);
  // What came back is a small multiple of the file, not 200,000 copies of the long card.
  EXPECT_LE(s.global.cards.Size() * (std::size_t{1} << 19), 3 * b.size());
}

TEST(LoadCardFile, UnregisteredClassEndsTheLoad) {
  TestState s;
  StreamBytes b;
  b.word(1).word(3).str("").emptyStatistics().card("first", "", "", 3, 0, 1, false);
  // The reader knows no layout for this class and so cannot find where its data ends. The card
  // behind it is lost, the one before it is kept, and the status names the class instead of just
  // saying incomplete.
  b.beginObject("TWordList").endObject().card("third", "", "", 1, 0, 1, false);
  const CardFileLoad load = LoadCardFileBytes(s.global, b.str());
  EXPECT_EQ(load.status.kind(), Status::Kind::unregisteredType);
  EXPECT_EQ(load.status.kind(), Status::Kind::unregisteredType);
  EXPECT_EQ(load.status.message(), "Attempt to stream unregistered type 'TWordList'");
  EXPECT_EQ(s.global.cards.Size(), 1u);
}

TEST(LoadCardFile, OverlongHeaderStringStopsReading) {
  TestState s;
  Global& g = s.global;
  StreamBytes b;
  // A header text may have at most 1999 bytes. One more and the banner is dropped whole, not
  // shortened, and nothing after it is read, although the statistics and the card are intact.
  b.word(1).word(1).str(std::string(2000, 'b')).emptyStatistics().card("x", "", "", 0, 0, 1, false);
  EXPECT_EQ(LoadCardFileBytes(g, b.str()).status.kind(), Status::Kind::incomplete);
  EXPECT_EQ(g.header.banner, "");
  EXPECT_EQ(g.cards.Size(), 0u);

  StreamBytes fits;
  fits.word(1).word(0).str(std::string(1999, 'b')).emptyStatistics();
  EXPECT_EQ(LoadCardFileBytes(g, fits.str()).status.kind(), Status::Kind::ok);
  EXPECT_EQ(g.header.banner.size(), 1999u);
}

TEST(LoadCardFile, HugeCountWithFewCardsReadsWhatIsThere) {
  TestState s;
  StreamBytes b;
  // The count must not be believed when making room: it announces over two billion cards in a file
  // that holds one. It is still kept in the header as read.
  b.word(1).word(0x7FFFFFFF).str("").emptyStatistics().card("x", "", "", 0, 0, 1, false);
  EXPECT_EQ(LoadCardFileBytes(s.global, b.str()).status.kind(), Status::Kind::incomplete);
  EXPECT_EQ(s.global.cards.Size(), 1u);
  EXPECT_EQ(s.global.header.cardCount, 0x7FFFFFFF);
}

TEST(LoadCardFile, MissingFileLeavesAnEmptyListAndTheRest) {
  TestState s;
  Global& g = s.global;
  // Loads a good file first, so there are cards, counters and a banner that the failed load can
  // clear or keep.
  LoadCardFileBytes(g, extendedFile(2).str());
  g.header.trainingLanguage = TrainingLanguage::mother;
  const TempDir dir;
  EXPECT_EQ(LoadCardFile(g, dir / "none.VKT").status.kind(), Status::Kind::notFound);
  EXPECT_EQ(g.cards.Size(), 0u);
  EXPECT_EQ(g.counters, CompartmentCounters{});
  // The training language goes back to foreign even though no file was read, while the banner of
  // the earlier load stays. A missing file is thus not a complete reset of the header.
  EXPECT_EQ(g.header.trainingLanguage, TrainingLanguage::foreign);
  EXPECT_EQ(g.header.banner, "banner");
}

TEST(SaveCardFile, KeepsThePreviousFileAsBackup) {
  const TempDir dir;
  const auto file = dir / "UV0.VKT";
  TestState s;
  Global& g = s.global;
  LoadCardFileBytes(g, extendedFile(1).str());
  WriteFile(file, "first");
  WriteFile(dir / "UV0.BAK", "old backup");
  ASSERT_TRUE(SaveCardFile(g, file));
  // The file that was in place becomes the backup and the older backup is gone. After the second
  // save the backup holds the result of the first, which equals the present encoding because
  // nothing changed in between.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), "first");
  EXPECT_EQ(ReadFile(file), SerializeCardFile(g));
  ASSERT_TRUE(SaveCardFile(g, file));
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), SerializeCardFile(g));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  // Directory entries come in no fixed order, so they are sorted before comparing. The exact list
  // also shows that no temporary file is left behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"UV0.BAK", "UV0.VKT"}));
}

// Large enough that the save is written in several blocks: the file holds exactly the bytes
// the whole encoding gives.
TEST(SaveCardFile, ALargeFileIsWrittenAsItIsEncoded) {
  const TempDir dir;
  const auto file = dir / "UV0.VKT";
  TestState s;
  Global& g = s.global;
  LoadCardFileBytes(g, extendedFile(30'000).str());
  ASSERT_TRUE(SaveCardFile(g, file));
  const std::string saved = ReadFile(file);
  // Guards the test itself: with smaller cards or fewer of them the save might no longer need
  // several blocks, and the comparison below would prove less.
  EXPECT_GT(saved.size(), std::size_t{1} << 20);
  EXPECT_EQ(saved, SerializeCardFile(g));
}

// The texts of a loaded list live in its arena: a card taken out of the list keeps its texts
// after the list is given up, and so does a card whose texts were edited after the load.
TEST(LoadCardFile, CardsTakenFromALoadedListOutliveIt) {
  TestState s;
  Global& g = s.global;
  LoadCardFileBytes(g, extendedFile(3).str());
  // Three ways for a card to leave the list: copied, moved out, and copied into another list after
  // an edit. With the reversed order these are f2, f1 and f0.
  const TCards copied = g.cards.At(0);
  auto moved = std::make_unique<TCards>(std::move(g.cards.At(1)));
  g.cards.At(2).SetNote("edited");
  TCards& edited = g.cards.At(2);
  TList other;
  TCards& added = other.AddCard(std::make_unique<TCards>(g.cards.At(2)));
  {
    // Moving the list into a local one makes it end with the block. The reference to the edited
    // card still works after the move, but it dangles once the block is left, so it is used only
    // inside.
    const TList loaded = std::move(g.cards);
    EXPECT_EQ(edited.GetNote(), "edited");
  }  // the list, its cards and its arena given up
  EXPECT_EQ(copied.GetForeignText(), "f2");
  EXPECT_EQ(moved->GetForeignText(), "f1");
  EXPECT_EQ(added.GetNote(), "edited");
  // Only the note was edited, so this text still came from the arena of the loaded list when the
  // card was copied. The copy must have its own.
  EXPECT_EQ(added.GetMotherText(), "m0");
}

TEST(SaveCardFile, EmptyNameWritesNothing) {
  TestState s;
  const Status saved = SaveCardFile(s.global, "");
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.message().empty());
}

TEST(SaveCardFile, FailureAtAnyStepLeavesFileAndBackup) {
  for (SaveStep step : {SaveStep::createTemporary, SaveStep::write, SaveStep::flush,
                        SaveStep::backup, SaveStep::replace}) {
    // A fresh directory for each step, so one failure cannot leave traces that change the outcome
    // of the next. The failing file system is declared before the state built on it and is
    // therefore destroyed after it.
    const TempDir dir;
    const auto file = dir / "UV0.VKT";
    WriteFile(file, "card file");
    WriteFile(dir / "UV0.BAK", "backup");
    FaultyFileSystem failing(step);
    TestState s(failing);
    const Status saved = SaveCardFile(s.global, file);
    EXPECT_FALSE(saved) << static_cast<int>(step);
    EXPECT_FALSE(saved.message().empty());
    EXPECT_EQ(ReadFile(file), "card file") << static_cast<int>(step);
    EXPECT_EQ(ReadFile(dir / "UV0.BAK"), "backup") << static_cast<int>(step);
    // Two entries, the file and its backup: a failed save has to remove its temporary file as
    // well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2)
        << "temporary files left after step " << static_cast<int>(step);
  }
}

TEST(SaveCardFile, FirstSaveMakesNoBackupAndANewUserFileReadsBack) {
  const TempDir dir;
  const auto file = dir / "UV100.VKT";
  TestState s;
  ASSERT_TRUE(WriteNewUserCardFile(s.global, file, "Vocanto V1.2"));
  // There was no earlier file to keep, so no backup appears. The second save finds one, and its
  // backup holds the new user's file unchanged, still in format 1, while the file itself has moved
  // on to format 5.
  EXPECT_FALSE(std::filesystem::exists(dir / "UV100.BAK"));
  EXPECT_EQ(LoadCardFile(s.global, file).status.kind(), Status::Kind::ok);
  EXPECT_EQ(s.global.header.formatWord, 1);
  EXPECT_EQ(s.global.header.banner, "Vocanto V1.2");
  ASSERT_TRUE(SaveCardFile(s.global, file));
  TestState again;
  LoadCardFile(again.global, file);
  EXPECT_EQ(again.global.header.formatWord, 5);
  EXPECT_EQ(ReadFile(dir / "UV100.BAK"), NewUserCardFileBytes("Vocanto V1.2"));
}

}  // namespace
}  // namespace vocanto
