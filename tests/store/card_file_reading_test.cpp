// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cards of a card file are read fast: the usual record in one pass, the cards of a large
// file in parts side by side. Whatever the bytes, the result must be the one of reading them
// one after another, item by item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "store/card_file.h"
#include "store/object_stream.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::StreamBytes;

// The bytes of a card record's head: new-object marker, '[', the class name with its length.
const std::string kHead = std::string("\x02[\x06\0\0\0TCards", 12);

// A card file of `n` cards with texts of many lengths (some 128 bytes and longer), null
// strings, values outside their ranges, and texts that hold the head of a card record, so that
// a part can be made to begin inside a text.
std::string cardFile(int n) {
  StreamBytes b;
  b.word(6).word(n).str("banner").str("user");  // no statistics
  b.zeros(3 * 60).str("").str("").str("").str("0");
  for (int i = 0; i < 7; ++i) b.word(0);
  for (int i = 0; i < 5; ++i) b.str("");
  for (int i = 0; i < n; ++i) {
    const std::string word(static_cast<std::size_t>(i % 7) * 23, static_cast<char>('a' + i % 26));
    const std::string lookalike =
        kHead + std::string(i % 3 == 0 ? "\x01\0\0\0" : "", i % 3 == 0 ? 4 : 0);
    b.beginObject("TCards");
    if (i % 11 == 5)
      b.nullStr();
    else
      b.str(i % 4 == 1 ? lookalike + word : word);
    b.str("m" + std::to_string(i)).str(i % 5 == 0 ? lookalike : "");
    b.word(i % 13 == 3 ? 300 : i % 6).word(i % 17 == 4 ? -2 : i % 2).raw32(40000 + i);
    b.word(6 + i % 6).word(0).raw32(41000 + i);
    b.str(i % 9 == 2 ? lookalike : "").str("").str(i % 8 == 7 ? word : "");
    b.endObject();
  }
  return b.str();
}

std::string encoded(const DecodedCardFile& file) {
  std::string bytes;
  EXPECT_TRUE(
      EncodeCardFile(file.header, file.statistics.get(), file.cards, AppendingTo(bytes)).ok());
  return bytes;
}

bool twoThreads() {
  return std::thread::hardware_concurrency() >= 2;
}

// Decodes `bytes` both ways and expects the same: outcome, reason, cards and every value.
// Returns how many parts the side-by-side decoding took.
std::size_t expectSameBothWays(const std::string& bytes, const std::string& what,
                               std::size_t cardsPerPart = 3) {
  const DecodedCardFile serial = DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, 0);
  const DecodedCardFile parts =
      DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, cardsPerPart);
  EXPECT_EQ(serial.decodedInParts, 0u);
  EXPECT_EQ(parts.status.kind(), serial.status.kind()) << what;
  EXPECT_EQ(parts.status.message(), serial.status.message()) << what;
  EXPECT_EQ(parts.onlyBytesLeftOver, serial.onlyBytesLeftOver) << what;
  EXPECT_EQ(parts.cards.Size(), serial.cards.Size()) << what;
  EXPECT_EQ(parts.valueCounts, serial.valueCounts) << what;
  EXPECT_EQ(encoded(parts), encoded(serial)) << what;
  return parts.decodedInParts;
}

// The cards of cardFile(n), or of the same file in the short layout (format word 3: three texts
// and the foreign-language set, no statistics), read record by record through the object stream's
// own steps and TCards::Read: what the card file's fast reading must give.
std::vector<TCards> readItemByItem(const std::string& bytes, bool shortLayout) {
  ipstream in(bytes);
  in.fileFormat = in.ReadWord();
  const std::int32_t n = in.ReadWord();
  std::string text;
  in.ReadString(text);
  if (!shortLayout) {
    in.ReadString(text);
    char fonts[3 * 60];
    in.ReadBytes(fonts, sizeof fonts);
    for (int i = 0; i < 4; ++i) in.ReadString(text);
    for (int i = 0; i < 7; ++i) in.ReadWord();
    for (int i = 0; i < 5; ++i) in.ReadString(text);
  }
  std::vector<TCards> cards;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::unique_ptr<TStreamableBase> object = in.ReadObject();
    const auto* card = dynamic_cast<const TCards*>(object.get());
    if (card == nullptr) break;
    cards.push_back(*card);
  }
  EXPECT_TRUE(in.Good());
  EXPECT_EQ(in.Remaining(), 0u);
  return cards;
}

// cardFile(n) in the short layout: the same texts and foreign-language values.
std::string shortCardFile(int n) {
  StreamBytes b;
  b.word(3).word(n).str("banner");
  for (int i = 0; i < n; ++i) {
    const std::string word(static_cast<std::size_t>(i % 7) * 23, static_cast<char>('a' + i % 26));
    b.beginObject("TCards");
    if (i % 11 == 5)
      b.nullStr();
    else
      b.str(i % 4 == 1 ? kHead + word : word);
    b.str("m" + std::to_string(i)).str(i % 5 == 0 ? kHead : "");
    b.word(i % 13 == 3 ? 300 : i % 6).word(i % 17 == 4 ? -2 : i % 2).raw32(40000 + i);
    b.endObject();
  }
  return b.str();
}

TEST(CardFileReading, GivesWhatReadingItemByItemGives) {
  for (const bool shortLayout : {false, true}) {
    const std::string bytes = shortLayout ? shortCardFile(301) : cardFile(301);
    const std::vector<TCards> expected = readItemByItem(bytes, shortLayout);
    ASSERT_EQ(expected.size(), 301u);
    for (const std::size_t cardsPerPart : {std::size_t{0}, std::size_t{3}}) {
      const DecodedCardFile file =
          DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, cardsPerPart);
      ASSERT_TRUE(file.status.ok()) << file.status.message();
      ASSERT_EQ(file.cards.Size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        // The list holds the file's last card first.
        const TCards& card = file.cards.At(expected.size() - 1 - i);
        const TCards& want = expected[i];
        const std::string what = "card " + std::to_string(i) + (shortLayout ? " short" : "") +
                                 " in parts of " + std::to_string(cardsPerPart);
        EXPECT_EQ(card.GetForeignText(), want.GetForeignText()) << what;
        EXPECT_EQ(card.GetMotherText(), want.GetMotherText()) << what;
        EXPECT_EQ(card.GetNote(), want.GetNote()) << what;
        for (int r = 1; r <= 3; ++r)
          EXPECT_EQ(card.GetReservedText(r), want.GetReservedText(r)) << what;
        EXPECT_EQ(card.GetForeignSet(), want.GetForeignSet()) << what;
        EXPECT_EQ(card.GetMotherSet(), want.GetMotherSet()) << what;
      }
    }
  }
}

TEST(CardFileInParts, AWholeFileIsDecodedInPartsAsOneAfterAnother) {
  for (const int n : {7, 8, 40, 301}) {
    const std::string bytes = cardFile(n);
    const std::size_t parts = expectSameBothWays(bytes, std::to_string(n) + " cards");
    // Two parts at least wherever there are six cards after the first and two processors.
    if (n >= 8 && twoThreads()) {
      EXPECT_GE(parts, 2u) << n;
    }
    const DecodedCardFile file = DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, 3);
    ASSERT_TRUE(file.status.ok()) << file.status.message();
    ASSERT_EQ(file.cards.Size(), static_cast<std::size_t>(n));
    // The file's first card is the list's last; the odd values stay exact.
    EXPECT_EQ(file.cards.At(static_cast<std::size_t>(n) - 1).GetMotherText(), "m0");
    EXPECT_EQ(file.cards.At(0).GetMotherText(), "m" + std::to_string(n - 1));
    EXPECT_EQ(file.cards.At(static_cast<std::size_t>(n) - 1 - 4).GetForeignSet().wrongFlag, -2);
    EXPECT_EQ(file.cards.At(static_cast<std::size_t>(n) - 1 - 3).GetForeignSet().compartment, 0);
  }
}

// Texts of 128 bytes and more take longer lengths in the arena than in the file: the parts'
// shares of the arena are measured exactly, so that none needs memory of its own, and a text
// arena larger than one chunk is still taken in one.
TEST(CardFileInParts, TheArenaHoldsWhatOneAfterAnotherHolds) {
  for (const std::size_t length : {127u, 128u, 200u, 20000u}) {
    StreamBytes b;
    const int n = length > 1000 ? 600 : 3000;
    b.word(6).word(n).str("banner").str("user");
    b.zeros(3 * 60).str("").str("").str("").str("0");
    for (int i = 0; i < 7; ++i) b.word(0);
    for (int i = 0; i < 5; ++i) b.str("");
    for (int i = 0; i < n; ++i) {
      const std::string text(length, static_cast<char>('a' + i % 26));
      b.beginObject("TCards").str(text).str(text).str(text).word(1).word(0).raw32(1);
      b.word(7).word(0).raw32(2).str(text).str(text).str(text).endObject();
    }
    const std::size_t parts = expectSameBothWays(b.str(), std::to_string(length), 50);
    if (twoThreads()) {
      EXPECT_GE(parts, 2u) << length;
    }
    DecodedCardFile serial = DecodeCardFile(b.str(), CardFileHeader{}, kHeaderStringBuffer, 0);
    DecodedCardFile inParts = DecodeCardFile(b.str(), CardFileHeader{}, kHeaderStringBuffer, 50);
    // The first card's small chunk and the parts' margins besides.
    EXPECT_LE(inParts.cards.GetTextArena().BytesHeld(),
              serial.cards.GetTextArena().BytesHeld() + 64 * 1024 + 8 * 256 + 16)
        << length;
  }
}

// Every end of a file, and every byte of its cards changed, decodes the same both ways: the
// parts are taken only when the records meet exactly and are all there. (Two parts: the
// boundary between them moves with the damage.)
TEST(CardFileInParts, DamageDecodesAsOneAfterAnother) {
  const std::string whole = cardFile(24);
  const std::size_t cards = cardFile(0).size();
  EXPECT_EQ(expectSameBothWays(whole, "whole", 8), twoThreads() ? 2u : 0u);
  for (std::size_t size = cards; size < whole.size(); ++size)
    expectSameBothWays(whole.substr(0, size), "cut at " + std::to_string(size), 8);
  for (std::size_t at = cards; at < whole.size(); ++at) {
    for (const unsigned char value : {0x00, 0x02, 0x5B, 0x5D, 0xFF}) {
      std::string changed = whole;
      if (static_cast<unsigned char>(changed[at]) == value) continue;
      changed[at] = static_cast<char>(value);
      expectSameBothWays(changed, "byte " + std::to_string(at) + " = " + std::to_string(value), 8);
    }
  }
}

TEST(CardFileInParts, CountsAndRecordsThatDoNotFitDecodeAsOneAfterAnother) {
  const std::string bytes = cardFile(30);
  const std::size_t countAt = 5 + 4;  // the stream header, the format word
  const auto withCount = [&](std::int32_t n) {
    std::string b = bytes;
    for (int i = 0; i < 4; ++i) b[countAt + i] = static_cast<char>(n >> (8 * i));
    return b;
  };
  for (const std::int32_t n : {0, 1, 2, 29, 31, 1000})
    expectSameBothWays(withCount(n), "announced " + std::to_string(n));
  expectSameBothWays(bytes + "xyz", "bytes after the last card");
  expectSameBothWays(bytes + kHead, "a head after the last card");

  // A back-reference, a record of another class and one whose name stands differently, each
  // among the cards.
  StreamBytes b;
  b.word(6).word(30).str("banner").str("user");
  b.zeros(3 * 60).str("").str("").str("").str("0");
  for (int i = 0; i < 7; ++i) b.word(0);
  for (int i = 0; i < 5; ++i) b.str("");
  const std::string head = b.str();
  for (const int odd : {0, 1, 2}) {
    StreamBytes c;
    for (int i = 0; i < 30; ++i) {
      if (i == 20 && odd == 0) {
        c.u8(0x01).raw32(3);
        continue;
      }
      c.beginObject(i == 20 && odd == 1 ? std::string_view("TCards\0", 7) : "TCards");
      c.str("f" + std::to_string(i)).str("m").str("").word(1).word(0).raw32(1);
      c.word(7).word(0).raw32(2).str("").str("").str("");
      c.endObject();
    }
    std::string file = head + c.str().substr(5);  // without the builder's stream header
    if (odd == 2) file += kHead;
    expectSameBothWays(file, "odd record " + std::to_string(odd));
  }
}

}  // namespace
}  // namespace vocanto
