// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_file.h"

#include <algorithm>

#include "store/card_file_reading.h"
#include "store/coding.h"
#include "store/object_stream.h"

namespace vocanto {

namespace {

// Reads the header items in order and stops at the first that does not come back.
class HeaderReader {
 public:
  HeaderReader(ipstream& in, std::size_t stringBuffer) : in_(in), stringBuffer_(stringBuffer) {}
  // Two things end the header: an overlong string, which clears reading_, and a stream that is no
  // longer good. The reading methods ask this first, so the items after either one keep their
  // values.
  bool reading() const { return reading_ && in_.Good(); }

  void word(std::int32_t& target) {
    if (!reading()) return;
    // Held apart until the stream is known to be good, so that a failed read does not overwrite
    // the starting value.
    const std::int32_t value = in_.ReadWord();
    if (in_.Good()) target = value;
  }
  // A word kept as an enumeration, whatever value it holds.
  template <typename Enum>
  void word(Enum& target) {
    // Starts from the present value, so that the cast back changes nothing when no word was read.
    auto value = static_cast<std::int32_t>(target);
    word(value);
    target = static_cast<Enum>(value);
  }
  // A null string leaves the target as it is; an overlong one cannot be read at all.
  void text(std::string& target) {
    if (!reading()) return;
    const ipstream::BufferedString read = in_.ReadString(stringBuffer_);
    if (read.tooLong) reading_ = false;
    if (read.value && in_.Good()) target.assign(*read.value);
  }
  void font(FontRecord& target) {
    if (!reading()) return;
    FontRecord record;
    if (in_.ReadBytes(record.bytes.data(), FontRecord::kSize)) target = record;
  }

 private:
  ipstream& in_;
  std::size_t stringBuffer_;
  bool reading_ = true;
};

}  // namespace

DecodedCardFile DecodeCardFile(std::string_view bytes, CardFileHeader start,
                               std::size_t headerStringBuffer, std::size_t cardsPerPart) {
  DecodedCardFile file;
  file.header = std::move(start);
  // The spare items start from the caller's values, before the file's own mother-tongue items are
  // read. A file in the short layout leaves them so.
  file.spareFont = file.header.motherFont;
  file.spareLayoutName = file.header.motherLayoutName;
  CardFileHeader& h = file.header;

  ipstream in(bytes);
  h.formatWord = in.ReadWord();
  h.cardCount = in.ReadWord();
  const std::int32_t n = h.cardCount;
  // Must be set before the cards are read: the card reader chooses between the short and the
  // extended record by it.
  in.fileFormat = h.formatWord;
  const bool extended = h.formatWord >= 4;
  // Format words 1 and 5 announce statistics, 2 and 6 do not. A word that could not be read is 0
  // and so announces them.
  file.statisticsAnnounced = (h.formatWord & 2) == 0;

  HeaderReader header(in, headerStringBuffer);
  header.text(h.banner);
  if (extended) header.text(h.userName);
  if (file.statisticsAnnounced) {
    file.statistics = std::make_unique<TStatistics>();  // unless the file's comes back
    if (header.reading()) {
      std::unique_ptr<TStreamableBase> object = in.ReadObject();
      // Ownership moves only when the object is a TStatistics. Anything else is destroyed with
      // `object`, and the empty statistics stay.
      if (auto* statistics = dynamic_cast<TStatistics*>(object.get())) {
        object.release();
        file.statistics.reset(statistics);
      }
    }
  }
  if (extended) {
    header.font(h.motherFont);
    header.font(h.foreignFont);
    header.font(file.spareFont);
    header.text(h.motherLayoutName);
    header.text(h.foreignLayoutName);
    // Noted before the spare name is read, so that damage there does not count against the two
    // names already reached.
    file.layoutNamesRead = header.reading();
    header.text(file.spareLayoutName);
    header.text(h.barDefinition);
    header.word(h.barOffsetX);
    header.word(h.barOffsetY);
    header.word(h.stripFlag);
    header.word(h.barSwitchedOn);
    header.word(h.learningDelay);
    header.word(h.trainingLanguage);
    header.word(h.lastTrainingKind);
    for (std::string& reserved : h.reservedTexts) header.text(reserved);
  }
  const bool headerWhole = header.reading();
  if (headerWhole) ReadCards(file, in, bytes, n, cardsPerPart);
  // An error of the stream itself goes before the descriptions of damage below; the cards read up
  // to then stay in the result.
  if (!in.GetStatus().ok()) {
    file.status = in.GetStatus();
    return file;
  }
  // A negative count announces no cards, so whatever follows the header is then reported as left
  // over.
  const std::size_t announced = static_cast<std::size_t>(std::max(n, 0));
  // Bytes after the last announced card are damage too: a file that is not all accounted for
  // is never taken as whole, so that it is reported and kept before a save replaces it.
  std::string damage;
  if (bytes.empty()) {
    damage = "the file is empty";
  } else if (!headerWhole) {
    damage = "its header is damaged";
  } else if (file.cards.Size() < announced) {
    // Names the first card that is absent: with 10 announced and 4 read, it says card 5.
    damage =
        "the file is damaged or ends from card " + std::to_string(file.cards.Size() + 1) + " on";
  } else if (in.Remaining() != 0) {
    file.onlyBytesLeftOver = true;
    damage = std::to_string(in.Remaining()) + (file.cards.IsEmpty()
                                                   ? " bytes follow where the file should end"
                                                   : " bytes are left over after the last card");
  }
  if (!damage.empty()) file.status = Status::error(Status::Kind::incomplete, {}, damage);
  return file;
}

// Word 1 becomes 5 and 2 becomes 6. Bit 2 passes through unchanged, so the saved word still tells
// rightly whether statistics follow.
std::int32_t SavedFormatWord(std::int32_t formatWord) {
  // The extended layout is always written, so the word must read back as at least 4: a
  // negative word from a damaged file loses its sign bit.
  return (formatWord | 4) & 0x7FFFFFFF;
}

namespace {

// The items carry no tags, so their order here must match the order in which DecodeCardFile reads
// them.
void writeHeader(opstream& out, const CardFileHeader& h, const TStatistics* statistics,
                 std::size_t cardCount) {
  out.WriteWord(SavedFormatWord(h.formatWord));
  out.WriteWord(static_cast<std::int32_t>(cardCount));
  out.WriteString(h.banner);
  out.WriteString(h.userName);
  if ((h.formatWord & 2) == 0) out.WriteObject(statistics);
  out.WriteBytes(h.motherFont.bytes.data(), FontRecord::kSize);
  out.WriteBytes(h.foreignFont.bytes.data(), FontRecord::kSize);
  // The spare font, like the spare layout name below, is written from the mother-tongue item; the
  // spare values decoded from a file are not used.
  out.WriteBytes(h.motherFont.bytes.data(), FontRecord::kSize);
  out.WriteString(h.motherLayoutName);
  out.WriteString(h.foreignLayoutName);
  out.WriteString(h.motherLayoutName);
  out.WriteString(h.barDefinition);
  out.WriteWord(h.barOffsetX);
  out.WriteWord(h.barOffsetY);
  out.WriteWord(h.stripFlag);
  out.WriteWord(h.barSwitchedOn);
  out.WriteWord(h.learningDelay);
  out.WriteWord(static_cast<std::int32_t>(h.trainingLanguage));
  out.WriteWord(static_cast<std::int32_t>(h.lastTrainingKind));
  for (const std::string& reserved : h.reservedTexts) out.WriteString(reserved);
}

}  // namespace

Status EncodeCardFile(const CardFileHeader& h, const TStatistics* statistics, const TList& cards,
                      const opstream::Sink& sink, std::size_t blockSize) {
  bool refused = false;
  opstream out(
      [&](std::string_view block) {
        // Remembered here so that the loop below stops before the next card instead of encoding
        // the rest for nothing.
        refused = !sink(block);
        return !refused;
      },
      blockSize);
  writeHeader(out, h, statistics, cards.Size());
  for (std::size_t i = 0; i < cards.Size() && out.GetStatus().ok() && !refused; ++i)
    out.WriteUniqueObject(&cards.At(i));
  // Asked before the flush, so that an encoding error is returned as itself and not as a failed
  // write.
  if (!out.GetStatus().ok()) return out.GetStatus();
  if (!out.Flush() || refused)
    return Status::error(Status::Kind::ioError, std::string(), "The bytes could not be written.");
  return Status();
}

bool BeginsAsCardFile(std::string_view head) {
  if (head.size() < kCardFileHeadSize || static_cast<std::uint8_t>(head[0]) != kStreamHeaderMark)
    return false;
  const std::uint32_t version =
      DecodeFixed32(reinterpret_cast<const std::uint8_t*>(head.data() + 1));
  return version >= 1 && version <= kStreamVersion;
}

bool ReadsAsCardFile(std::string_view head, bool whole) {
  if (BeginsAsCardFile(head)) return true;
  if (head.empty()) return false;
  // With 0 cards per part the cards are decoded one after another, without starting threads for a
  // mere check.
  const DecodedCardFile decoded = DecodeCardFile(head, CardFileHeader{}, kHeaderStringBuffer, 0);
  // A head cut off in the middle of a file seldom decodes as whole, so one card is enough. A file
  // without cards passes only when all of it was seen.
  return !decoded.cards.IsEmpty() || (whole && decoded.status.ok());
}

std::string NewUserCardFileBytes(std::string_view banner) {
  opstream out;
  // Being below 4, the word selects the short layout: the statistics come straight after the
  // banner, with no user name, fonts or options.
  out.WriteWord(1);
  out.WriteWord(0);
  out.WriteString(banner);
  const TStatistics empty;
  out.WriteObject(&empty);
  return out.Take();
}

}  // namespace vocanto
