// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/dictionary_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace vocanto {
namespace {

using testing::Hex;
using testing::StreamBytes;

using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// The foreign texts and lessons of the entries, in file order.
Entries entriesOf(const DecodedDictionary& d) {
  Entries out;
  for (const auto& card : d.entries)
    out.emplace_back(std::string(card->GetForeignText()), card->GetForeignSet().compartment);
  return out;
}

TEST(DictionaryFile, ReadsEveryStreamVersionInTheOldCardLayout) {
  for (std::uint32_t version : {0u, 1u, 256u, 257u}) {
    // The second argument tells whether a header is written. Version 0 goes without one here, so
    // the reader has to take a missing header as version 0.
    StreamBytes b(version, version != 0);
    b.word(2).word(3).str("Basics");
    // The final false picks the short record, which carries one schedule set; the numbers before
    // it are compartment, wrong flag and day.
    b.card("Haus", "house", "n1", 1, 9, 2461000, false);
    b.card("Hund", "dog", "", 15, 0, 0, false);  // outside 0..11: lesson 0
    b.card("Tag", "day", "", 11, 0, 0, false);
    const DecodedDictionary d = DecodeDictionary(b.str());
    EXPECT_EQ(d.header.fileType, 2) << version;
    EXPECT_EQ(d.header.entryCount, 3);
    EXPECT_EQ(d.header.title, "Basics");
    EXPECT_TRUE(d.complete);
    ASSERT_EQ(d.entries.size(), 3u);
    EXPECT_EQ(d.entries[0]->GetMotherText(), "house");
    EXPECT_EQ(d.entries[0]->GetNote(), "n1");
    // The wrong flag comes back as stored, here 9, whereas the lesson is held to 0..11: 15 becomes
    // 0, and 11, the highest, stays.
    EXPECT_EQ(d.entries[0]->GetForeignSet().wrongFlag, 9);
    EXPECT_EQ(d.entries[0]->GetForeignSet().compartment, 1);
    EXPECT_EQ(d.entries[1]->GetForeignSet().compartment, 0);
    EXPECT_EQ(d.entries[2]->GetForeignSet().compartment, 11);
  }
}

TEST(DictionaryFile, KeepsTheEntriesBeforeDamage) {
  const auto start = [](std::int32_t count) {
    StreamBytes b;
    b.word(2).word(count).str("T");
    b.card("a", "A", "", 1, 0, 0, false).card("b", "B", "", 2, 0, 0, false);
    return b;
  };
  const Entries both = {{"a", 1}, {"b", 2}};
  // Each case starts from the same two good cards and changes the announced count or what follows
  // them. complete means that as many entries were read as announced: with 1, reading stops after
  // "a" and the rest is no error; with 5, the bytes run out after two. The cut record opens an
  // object and announces a class name of 6 characters but holds only "TCa".
  const struct {
    const char* what;
    std::string bytes;
    bool complete;
  } cases[] = {
      {"the count says more", start(5).str(), false},
      {"the count says fewer", start(1).str(), true},
      {"a cut record", start(3).str() + std::string("\x02\x5B\x06\0\0\0TCa", 9), false},
      {"a bad marker", start(3).str() + "\x07", false},
      {"another class", StreamBytes(start(3)).emptyStatistics().str(), false},
      {"an unregistered class", StreamBytes(start(3)).beginObject("TOther").str(), false},
      {"a full-layout card is read short", StreamBytes(start(3)).card("c", "C", "", 3, 0, 0).str(),
       false},
  };
  for (const auto& c : cases) {
    const DecodedDictionary d = DecodeDictionary(c.bytes);
    const Entries expected =
        std::string(c.what) == "the count says fewer" ? Entries{{"a", 1}} : both;
    EXPECT_EQ(entriesOf(d), expected) << c.what;
    EXPECT_EQ(d.complete, c.complete) << c.what;
  }
}

TEST(DictionaryFile, AnOverlongTitleIsCutAndTheEntriesAfterItRead) {
  const std::string title(300, 'T');
  StreamBytes b(1);
  // A version 1 stream gives a string's length in one byte, so the title here has 250 characters;
  // 300 would not fit.
  b.word(2).word(1).u8(250).bytes(std::string(250, 'T')).card("a", "A", "", 4, 0, 0, false);
  StreamBytes wide;
  wide.word(2).word(1).str(title).card("a", "A", "", 4, 0, 0, false);
  // Longer than any header string of a card file.
  StreamBytes huge;
  huge.word(2).word(1).str(std::string(5000, 'T')).card("a", "A", "", 4, 0, 0, false);
  for (const std::string& bytes : {b.str(), wide.str(), huge.str()}) {
    const DecodedDictionary d = DecodeDictionary(bytes);
    EXPECT_EQ(d.header.title, std::string(199, 'T'));
    // The entry is found only if the reader passes over the whole title, not just the 199
    // characters it keeps.
    EXPECT_EQ(entriesOf(d), (Entries{{"a", 4}}));
  }
  // A zero byte ends the title as in a character buffer.
  StreamBytes zero;
  zero.word(2).word(0).str(std::string("ab\0cd", 5));
  EXPECT_EQ(DecodeDictionary(zero.str()).header.title, "ab");
}

TEST(DictionaryFile, OtherTypesAndEmptyFilesGiveNoTitleOrEntries) {
  for (const std::string& bytes :
       {std::string(), std::string(":\x01\x01\0\0", 5),
        StreamBytes().word(1).word(1).str("T").str(), StreamBytes().word(6).str()}) {
    const DecodedDictionary d = DecodeDictionary(bytes);
    EXPECT_NE(d.header.fileType, 2);
    EXPECT_TRUE(d.header.title.empty());
    EXPECT_TRUE(d.entries.empty());
    EXPECT_EQ(DecodeDictionaryHeader(bytes).fileType, d.header.fileType);
  }
}

TEST(DictionaryFile, AHugeCountReservesNoMoreThanTheFileHolds) {
  StreamBytes b;
  // The announced 2,147,483,647 entries are far more than the bytes could hold; reserving room for
  // them before reading would ask for gigabytes of pointers.
  b.word(2).word(0x7FFFFFFF).str("T").card("a", "A", "", 1, 0, 0, false);
  const DecodedDictionary d = DecodeDictionary(b.str());
  EXPECT_EQ(d.entries.size(), 1u);
  EXPECT_LE(d.entries.capacity(), 16u);
}

TEST(DictionaryFile, WritesTypeCountTitleAndShortRecordsThatReadBack) {
  // A DictionaryEntry is {lesson, mother tongue, foreign, note}, while the record puts the foreign
  // text first: {3, "house", "Haus", "das"} becomes card("Haus", "house", "das", 3, ...).
  const std::vector<DictionaryEntry> entries = {{3, "house", "Haus", "das"},
                                                {0, "dog", "Hund", ""}};
  const std::string bytes = EncodeDictionary("Basics", entries);
  StreamBytes expected;
  expected.word(2).word(2).str("Basics");
  expected.card("Haus", "house", "das", 3, 0, 0, false).card("Hund", "dog", "", 0, 0, 0, false);
  EXPECT_EQ(Hex(bytes), Hex(expected.str()));
  EXPECT_EQ(DecodeDictionary(bytes).header.title, "Basics");
  EXPECT_EQ(DecodeDictionary(EncodeDictionary(std::string(250, 'x'), {})).header.title,
            std::string(199, 'x'));
}

}  // namespace
}  // namespace vocanto
