// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/object_stream.h"

#include <gtest/gtest.h>

#include "store/cards.h"
#include "store/statistics.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::Hex;
using testing::StreamBytes;

TEST(ObjectStreamWriter, EncodesHeaderStringsAndWords) {
  opstream out;
  out.WriteString("abc");
  out.WriteString("");
  out.WriteWord(-1);
  // 3A and the little-endian version 257 (01 01 00 00) open the stream. A string is a four-byte
  // length and its characters, so the empty one is four zero bytes, and -1 is written as FF FF FF
  // FF.
  EXPECT_EQ(Hex(out.Bytes()), "3A 01 01 00 00 03 00 00 00 61 62 63 00 00 00 00 FF FF FF FF");
}

TEST(ObjectStreamWriter, WritesTheCardRecordByteForByte) {
  const DayNumber d = 0x00256ABC;
  TCards card(d);
  opstream out;
  out.WriteObject(&card);
  const std::string day = "BC 6A 25 00";
  // substr(5) drops the stream header. 02 and 5B open a new object, 06 00 00 00 is the length of
  // "TCards", two version words follow, and 5D closes the record. Of the two schedule sets the
  // mother-tongue one comes first, recognisable by its compartment 06.
  EXPECT_EQ(Hex(out.Bytes().substr(5)),
            "02 5B 06 00 00 00 54 43 61 72 64 73 01 00 00 00 01 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 " +
                day + " 06 00 00 00 00 00 00 00 " + day +
                " 00 00 00 00 00 00 00 00 00 00 00 00 5D");
}

TEST(ObjectStreamWriter, SecondWriteOfAnObjectIsABackReference) {
  TCards first(1), second(2);
  opstream out;
  out.WriteObject(&first);
  out.WriteObject(&second);
  const std::size_t before = out.Bytes().size();
  out.WriteObject(&second);
  out.WriteObject(nullptr);
  // Objects are numbered from 1 in the order of their first write, so the repeated write is marker
  // 01 with index 2 in four bytes; the null pointer is the single byte 00.
  EXPECT_EQ(Hex(out.Bytes().substr(before)), "01 02 00 00 00 00");
}

TEST(ObjectStreamWriter, UniqueObjectsTakeAnIndexToo) {
  TCards first(1), second(2);
  opstream out;
  out.WriteUniqueObject(&first);
  out.WriteObject(&second);
  const std::size_t before = out.Bytes().size();
  out.WriteObject(&second);
  // Had WriteUniqueObject not taken index 1 for first, second would be object 1 and the reference
  // would read 01 01 00 00 00.
  EXPECT_EQ(Hex(out.Bytes().substr(before)), "01 02 00 00 00");
}

class Unregistered : public TStreamableBase {
 public:
  const char* StreamableName() const override { return "TOther"; }
  void Write(opstream&) const override {}
  void Read(ipstream&, std::int32_t) override {}
};

TEST(ObjectStreamWriter, UnregisteredClassIsAnError) {
  Unregistered object;
  opstream out;
  out.WriteObject(&object);
  EXPECT_EQ(out.GetStatus().kind(), Status::Kind::unregisteredType);
  EXPECT_EQ(out.GetStatus().message(), "Attempt to stream unregistered type 'TOther'");
}

// How each stream version decodes a word and a string.
struct DecodeCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::string bytes;
  std::uint32_t version;
  std::int32_t word;
  std::string text;
  // googletest finds this function through the argument's type and prints the name instead of the
  // raw bytes.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class StreamVersions : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(StreamVersions, DecodeWordsAndStrings) {
  const DecodeCase& c = GetParam();
  ipstream in(c.bytes);
  EXPECT_EQ(in.Version(), c.version);
  EXPECT_EQ(in.ReadWord(), c.word);
  // Starts with a value so that a null string has to clear it, not just leave it alone.
  std::string text = "unchanged";
  EXPECT_TRUE(in.ReadString(text));
  EXPECT_EQ(text, c.text);
  EXPECT_TRUE(in.Good());
  EXPECT_EQ(in.Remaining(), 0u);
}

// Words are two unsigned bytes in version 0, so FE FF gives 65534, and four signed bytes from
// version 1 on. String lengths stay one byte up to version 256, with FF for a null string, and
// take four bytes in 257, with FF FF FF FF. The byte counts passed to std::string keep the zero
// bytes, and "\x02" stands apart from "ab" because the hex escape would otherwise swallow both
// letters as digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StreamVersions,
    ::testing::Values(
        // No header: 2-byte unsigned words and 1-byte lengths from the first byte on.
        DecodeCase{"NoHeader", std::string("\xFE\xFF\x02hi", 5), 0, 0xFFFE, "hi"},
        DecodeCase{"HeaderVersion0", std::string(":\0\0\0\0\x01\x00\x01x", 9), 0, 1, "x"},
        DecodeCase{"Version1",
                   std::string(":\x01\0\0\0\xFF\xFF\xFF\xFF\x02"
                               "ab",
                               12),
                   1, -1, "ab"},
        DecodeCase{"Version256NullString", std::string(":\0\x01\0\0\x05\0\0\0\xFF", 10), 256, 5,
                   ""},
        DecodeCase{"Version257", std::string(":\x01\x01\0\0\x07\0\0\0\x01\0\0\0z", 14), 257, 7,
                   "z"},
        DecodeCase{"Version257NullString",
                   std::string(":\x01\x01\0\0\x07\0\0\0\xFF\xFF\xFF\xFF", 13), 257, 7, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectStreamReader, EmptyInputIsEndOfFile) {
  ipstream in("");
  EXPECT_EQ(in.GetState(), ipstream::State::endOfFile);
  EXPECT_EQ(in.Version(), 0u);
  EXPECT_EQ(in.ReadWord(), 0);
  EXPECT_EQ(in.ReadObject(), nullptr);
}

TEST(ObjectStreamReader, StringLongerThanItsBufferLeavesItsCharacters) {
  const std::string bytes = StreamBytes().str("abcd").str();
  ipstream in(bytes);
  // The length word is already consumed when the string is refused, but its characters stay.
  // tooLong sets this case apart from a null string, and the stream remains good for further
  // reads.
  const ipstream::BufferedString tooLong = in.ReadString(4);  // room for 3 characters
  EXPECT_FALSE(tooLong.value);
  EXPECT_TRUE(tooLong.tooLong);
  EXPECT_TRUE(in.Good());
  EXPECT_EQ(in.ReadWord(), 0x64636261);  // "abcd" read as the next word
}

TEST(ObjectStreamReader, OnceFailedReadsConsumeNothing) {
  const std::string bytes = StreamBytes().u8(0x07).word(42).str();
  ipstream in(bytes);
  EXPECT_EQ(in.ReadObject(), nullptr);  // marker 07
  EXPECT_EQ(in.GetState(), ipstream::State::failed);
  std::string text = "kept";
  EXPECT_FALSE(in.ReadString(text));
  EXPECT_EQ(text, "kept");
  // The 42 is still in the stream, but a failed reader gives 0 without looking at it.
  EXPECT_EQ(in.ReadWord(), 0);
  char block[2] = {'a', 'b'};
  EXPECT_FALSE(in.ReadBytes(block, 2));
  EXPECT_EQ(block[0], 'a');
}

struct DamageCase {
  const char* name;
  std::string bytes;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedObjects : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedObjects, FailTheReaderAndGiveNoObject) {
  ipstream in(GetParam().bytes);
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_EQ(in.GetState(), ipstream::State::failed);
}

std::string cardRecord() {
  return StreamBytes().card("f", "m", "n", 1, 0, 7).str();
}

// The last byte of a card record is its suffix 5D, hence size() - 1. Cutting at 30 leaves the
// stream header (5), marker, prefix and class name (12), two version words (8) and 5 bytes of the
// texts. Indexes start at 1, so 0 names no object, and neither does 1 before an object has been
// read.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedObjects,
    ::testing::Values(
        DamageCase{"BadMarker", StreamBytes().u8(0x03).str()},
        DamageCase{"BadPrefix", StreamBytes().u8(0x02).u8(0x5C).str("TCards").str()},
        DamageCase{"EmptyName", StreamBytes().u8(0x02).u8(0x5B).str("").str()},
        DamageCase{"NullName", StreamBytes().u8(0x02).u8(0x5B).nullStr().str()},
        DamageCase{"NameOf128", StreamBytes().u8(0x02).u8(0x5B).str(std::string(128, 'T')).str()},
        DamageCase{"NoSuffix", cardRecord().substr(0, cardRecord().size() - 1) + "X"},
        DamageCase{"CutBeforeSuffix", cardRecord().substr(0, cardRecord().size() - 1)},
        DamageCase{"CutInsideText", cardRecord().substr(0, 30)},
        DamageCase{"IndexNotYetGiven", StreamBytes().u8(0x01).word(1).str()},
        DamageCase{"IndexZero", StreamBytes().u8(0x01).word(0).str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectStreamReader, UnregisteredNameEndsTheRead) {
  const std::string bytes = StreamBytes().beginObject("TWords").endObject().str();
  ipstream in(bytes);
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_EQ(in.GetStatus().kind(), Status::Kind::unregisteredType);
  EXPECT_EQ(in.GetStatus().message(), "Attempt to stream unregistered type 'TWords'");
  EXPECT_FALSE(in.Good());
}

TEST(ObjectStreamReader, BackReferenceGivesAnObjectOfItsOwn) {
  const std::string bytes = StreamBytes()
                                .card("one", "eins", "", 2, 1, 100, true, 8, 0, 101)
                                .card("two", "zwei", "", 0, 0, 5)
                                .u8(0x01)
                                .word(1)
                                .str();
  ipstream in(bytes);
  in.fileFormat = 5;
  const auto first = in.ReadObject();
  const auto second = in.ReadObject();
  const auto again = in.ReadObject();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(in.Good());
  // The reference is answered with a fresh object, so each returned pointer can own what it points
  // to; the contents are those of the first card, its mother-tongue set {101, 8, 0} included.
  EXPECT_NE(again.get(), first.get());
  const auto& card = dynamic_cast<const TCards&>(*again);
  EXPECT_EQ(card.GetForeignText(), "one");
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{101, 8, 0}));
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ObjectStreamReader, BackReferencesRebuildAtMostTwiceTheStream) {
  // One long card and back-references to it: each rebuilds the whole record, so only as many
  // come back as twice the stream's size allows; then the reader fails.
  const struct {
    std::size_t textLength;
    int references;
    int objects;  // the card and the references that come back
    bool good;
  } cases[] = {
      {100, 1, 2, true},
      {10000, 1, 2, true},
      {10000, 2, 2, false},    // 2 x 10 kB rebuilt from 10 kB
      {10000, 500, 3, false},  // 2 x 10 kB rebuilt from 12.5 kB; the third would exceed
  };
  for (const auto& c : cases) {
    StreamBytes b;
    b.card(std::string(c.textLength, 'a'), "", "", 0, 0, 1);
    // A reference takes 5 bytes, marker and index, so 500 of them add 2,500 bytes to the stream
    // and with that raise the limit.
    for (int i = 0; i < c.references; ++i) b.u8(0x01).word(1);
    ipstream in(b.str());
    in.fileFormat = 5;
    int objects = 0;
    // One read for the card and one for each reference. Reads after a failure give null and add
    // nothing, so the loop can run to its end.
    for (int i = 0; i <= c.references; ++i) objects += in.ReadObject() != nullptr;
    EXPECT_EQ(objects, c.objects) << c.textLength << " " << c.references;
    EXPECT_EQ(in.Good(), c.good) << c.textLength << " " << c.references;
  }
}

TEST(ObjectStreamReader, Version0RecordsHaveNoVersions) {
  // A statistics object in a headerless stream: 2-byte words, no object or base version.
  StreamBytes bytes(0, false);
  bytes.beginObject("TStatistics").word(9);
  // 364 days of 18 words each have to be present; only the first word, the day of the first
  // record, is not zero.
  for (int i = 0; i < 364 * 18; ++i) bytes.word(i == 0 ? 31 : 0);
  bytes.endObject();
  ipstream in(bytes.str());
  const auto object = in.ReadObject();
  ASSERT_NE(object, nullptr);
  const auto& statistics = dynamic_cast<const TStatistics&>(*object);
  EXPECT_EQ(statistics.reserved, 9);
  EXPECT_EQ(statistics.days[0].day, 31);
  EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace
}  // namespace vocanto
