// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_file.h"

#include <algorithm>
#include <barrier>
#include <latch>
#include <thread>
#include <vector>

#include "store/coding.h"
#include "store/object_stream.h"

namespace vocanto {

namespace {

// Reads the header items in order and stops at the first that does not come back.
class HeaderReader {
 public:
  HeaderReader(ipstream& in, std::size_t stringBuffer) : in_(in), stringBuffer_(stringBuffer) {}
  bool reading() const { return reading_ && in_.good(); }

  void word(std::int32_t& target) {
    if (!reading()) return;
    const std::int32_t value = in_.ReadWord();
    if (in_.good()) target = value;
  }
  // A null string leaves the target as it is; an overlong one cannot be read at all.
  void text(std::string& target) {
    if (!reading()) return;
    const ipstream::BufferedString read = in_.ReadString(stringBuffer_);
    if (read.tooLong) reading_ = false;
    if (read.value && in_.good()) target.assign(*read.value);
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

// The smallest record a card can take in a stream, so that a count from the file never
// reserves more than the file can hold.
constexpr std::size_t kSmallestCardRecord = 10;
// The smallest new card record in the extended layout of a version-257 stream: marker, '[', the
// class name with its length, object and base version, six string lengths, six words, ']'.
constexpr std::size_t kSmallestExtendedCardRecord = 69;

// Each part of the cards decoded side by side takes this much more room in the text arena than
// its texts, so that the room the arena asks for the last card of the part is there.
constexpr std::size_t kPartArenaMargin = 256;
constexpr std::size_t kMostParts = 8;
// The texts of an extended record take at most its size less this in the arena (six lengths of
// a byte, one more to keep the next block even), unless a text is 128 bytes or longer.
constexpr std::size_t kExtendedRecordBesidesTexts = kSmallestExtendedCardRecord - 7;

// Adds the compartment values of the cards from storage index `from` to `to` to `counts`.
void countValues(const TList& cards, std::size_t from, std::size_t to,
                 DecodedCardFile::ValueCounts& counts) {
  const ScheduleColumns* columns = cards.columns();
  if (columns == nullptr) return;
  for (std::size_t d = 0; d < 2; ++d) {
    const std::int8_t* values = columns->compartment[d];
    // The decoder keeps every value within 0 to 11; the check keeps the counts in bounds anyway.
    for (std::size_t i = from; i < to; ++i) {
      const auto v = static_cast<std::uint8_t>(values[i]);
      if (v < 12) ++counts[d][v];
    }
  }
}

// Runs work(p) for each p from `from` to `to`, the upper half on a thread of its own that
// splits its half the same way: the threads start side by side, where starting them one after
// another would cost as much as decoding thousands of cards. A part whose thread cannot start
// leaves the barrier, so that the others do not wait for it (nor take the parts).
template <typename Work, typename Barrier>
void runSpread(std::size_t from, std::size_t to, Work& work, Barrier& sync) {
  while (to - from > 1) {
    const std::size_t mid = from + (to - from + 1) / 2;
    std::thread upper;
    try {
      upper = std::thread([&work, &sync, mid, to] { runSpread(mid, to, work, sync); });
    } catch (...) {
      for (std::size_t p = mid; p < to; ++p) sync.arrive_and_drop();
    }
    runSpread(from, mid, work, sync);
    if (upper.joinable()) upper.join();
    return;
  }
  work(from);
}

// Reads cards 1 to n - 1 (card 0 was read: the stream knows the head of a card record) in parts
// side by side, each part from a record head found in the bytes. The parts are taken only when
// their records follow one another exactly from the reader's position to the end of the bytes
// and are as many as were announced, and every one of them is read; otherwise nothing is
// taken and the result is false: the cards are then read one after another, which meets any
// damage where it comes.
bool readCardsInParts(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::size_t n,
                      std::size_t cardsPerPart) {
  const std::string_view head = in.lastHead();
  const std::size_t wanted = n - 1;
  const std::size_t begin = in.position();
  const std::size_t end = bytes.size();
  if (head.empty() || cardsPerPart == 0 || begin > end ||
      (end - begin) / kSmallestExtendedCardRecord < wanted)
    return false;
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t parts = std::min({kMostParts, wanted / cardsPerPart, threads});
  if (parts < 2) return false;
  // A part begins at a head followed by two whole records (or by one that ends the file). The
  // same bytes inside a text are passed over as a rule; where they are not, the part before
  // does not end there, and the parts are not taken.
  const auto boundary = [&](std::size_t from) {
    std::size_t unused = 0;
    const auto measure = [&](std::string_view data) {
      return TCards::StreamedDataSize(data, true, unused);
    };
    for (int tries = 0; tries < 64; ++tries, ++from) {
      from = bytes.find(head, from);
      if (from == std::string_view::npos) return from;
      const ipstream::RecordRun next = ipstream::ScanRecords(bytes, from, end, head, measure, 2);
      if (next.count == 2 || (next.count == 1 && next.end == end)) return from;
    }
    return std::string_view::npos;
  };
  std::vector<std::size_t> starts{begin};
  for (std::size_t p = 1; p < parts; ++p) {
    const std::size_t at = boundary(begin + (end - begin) / parts * p);
    if (at == std::string_view::npos) break;
    if (at > starts.back()) starts.push_back(at);
  }
  if (starts.size() < 2) return false;
  starts.push_back(end);
  const std::size_t count = starts.size() - 1;

  struct Part {
    ipstream::RecordRun run;
    std::size_t first = 0;  // the storage index of its first card
    std::size_t arenaAt = 0, arenaBytes = 0;
    std::size_t placed = 0;
    std::size_t texts = 0;  // the bytes its texts take in the arena
    bool failed = false;
    TextArena arena;
    DecodedCardFile::ValueCounts values{};
  };
  std::vector<Part> part(count);
  bool measured = false, whole = false;
  std::size_t texts = 0;
  char* arena = nullptr;
  file.cards.reserve(n);
  // Once every part is measured: whether they meet, where their cards and texts go.
  auto settle = [&]() noexcept {
    std::size_t cards = 0;
    texts = 0;
    for (std::size_t p = 0; p < count; ++p) {
      Part& it = part[p];
      if (it.run.end != starts[p + 1]) return;
      it.first = 1 + cards;
      cards += it.run.count;
      it.arenaAt = texts;
      it.arenaBytes = it.texts + kPartArenaMargin;
      texts += it.arenaBytes;
    }
    measured = cards == wanted;
  };
  std::barrier sync(static_cast<std::ptrdiff_t>(count), settle);
  // The room for the texts is taken by the calling thread (part 0), which owns the list's
  // memory; the other parts wait for it.
  std::latch roomTaken(1);
  auto work = [&](std::size_t p) {
    Part& it = part[p];
    std::size_t arenaBytes = 0;
    const auto measure = [&](std::string_view data) {
      return TCards::StreamedDataSize(data, true, arenaBytes);
    };
    it.run = ipstream::ScanRecords(bytes, starts[p], starts[p + 1], head, measure);
    it.texts = arenaBytes;
    sync.arrive_and_wait();
    if (!measured) return;
    if (p == 0) {
      try {
        arena = file.cards.textArena().Allocate(texts);
        whole = true;
      } catch (...) {
      }
      roomTaken.count_down();
    } else {
      roomTaken.wait();
    }
    if (!whole) return;
    // The arena and the count are the part's own until it is done: the parts lie side by side
    // in memory, and what one writes for every card must not share a cache line with another.
    TextArena texts = TextArena::Borrowing(arena + it.arenaAt, it.arenaBytes);
    ipstream stream = in.Part(starts[p], starts[p + 1]);
    stream.textArena = &texts;
    std::size_t placed = 0;
    bool read = true;
    try {
      while (read && placed < it.run.count) {
        TCards& card = file.cards.PlaceBlankCard(it.first + placed);
        ++placed;
        read = stream.ReadObjectInto(card) == ipstream::ReadInto::target;
      }
    } catch (...) {
      read = false;
    }
    it.placed = placed;
    it.arena = std::move(texts);
    it.failed = !read || stream.position() != starts[p + 1];
    // Counted here, where the cards' columns are still in this processor's cache.
    if (!it.failed) {
      DecodedCardFile::ValueCounts values{};
      countValues(file.cards, it.first, it.first + placed, values);
      it.values = values;
    }
  };
  runSpread(0, count, work, sync);
  bool taken = whole;
  for (const Part& it : part) taken = taken && !it.failed;
  if (!taken) {
    for (const Part& it : part)
      for (std::size_t i = 0; i < it.placed; ++i) file.cards.DestroyPlacedCard(it.first + i);
    return false;
  }
  file.cards.TakePlacedCards(n);
  countValues(file.cards, 0, 1, file.valueCounts);
  for (Part& it : part) {
    file.cards.textArena().Absorb(std::move(it.arena));
    for (std::size_t d = 0; d < 2; ++d)
      for (std::size_t v = 0; v < 12; ++v) file.valueCounts[d][v] += it.values[d][v];
  }
  in.Consume(end - begin);
  file.decodedInParts = count;
  return true;
}

void readCards(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::int32_t n,
               std::size_t cardsPerPart) {
  if (n <= 0) return;
  const auto announced = static_cast<std::size_t>(n);
  const bool extended = in.version() > 256 && in.fileFormat >= 4;
  // Room taken at once for as many cards as the bytes can hold in new records; more (cards that
  // refer back to earlier ones) get room as they come.
  file.cards.reserve(std::min(
      announced,
      in.remaining() / (extended ? kSmallestExtendedCardRecord : kSmallestCardRecord) + 1));
  // The texts take less room than the records they come in: an extended record has 69 bytes
  // besides its texts, of which the arena needs 7: so one chunk holds them all.
  std::size_t texts = in.remaining();
  if (extended)
    texts -= std::min(texts, kExtendedRecordBesidesTexts *
                                 std::min(announced, in.remaining() / kSmallestExtendedCardRecord));
  in.textArena = &file.cards.textArena();
  const std::size_t smallest = extended ? kSmallestExtendedCardRecord : kSmallestCardRecord;
  // Cards decoded in parts are not numbered for back-references: nothing follows them. Their
  // texts take one chunk of the size the parts measure, the first card's a small one of its own.
  const bool inParts = extended && cardsPerPart != 0 && announced / cardsPerPart >= 2;
  if (!inParts) {
    in.ExpectRecords(announced, smallest);
    file.cards.textArena().ExpectBytes(texts);
  }
  for (std::int32_t i = 0; i < n && in.good(); ++i) {
    if (inParts && i == 1) {
      if (readCardsInParts(file, in, bytes, announced, cardsPerPart)) {
        in.textArena = nullptr;
        return;
      }
      in.ExpectRecords(announced - 1, smallest);
      file.cards.textArena().ExpectBytes(texts);
    }
    TCards& card = file.cards.AddBlankCard();
    if (in.ReadObjectInto(card) != ipstream::ReadInto::target) {
      file.cards.DropFirstCard();
      break;
    }
  }
  in.textArena = nullptr;
  countValues(file.cards, 0, file.cards.size(), file.valueCounts);
}

}  // namespace

DecodedCardFile DecodeCardFile(std::string_view bytes, CardFileHeader start,
                               std::size_t headerStringBuffer, std::size_t cardsPerPart) {
  DecodedCardFile file;
  file.header = std::move(start);
  file.spareFont = file.header.motherFont;
  file.spareLayoutName = file.header.motherLayoutName;
  CardFileHeader& h = file.header;

  ipstream in(bytes);
  h.formatWord = in.ReadWord();
  h.cardCount = in.ReadWord();
  const std::int32_t n = h.cardCount;
  in.fileFormat = h.formatWord;
  const bool extended = h.formatWord >= 4;
  file.statisticsAnnounced = (h.formatWord & 2) == 0;

  HeaderReader header(in, headerStringBuffer);
  header.text(h.banner);
  if (extended) header.text(h.userName);
  if (file.statisticsAnnounced) {
    file.statistics = std::make_unique<TStatistics>();  // unless the file's comes back
    if (header.reading()) {
      std::unique_ptr<TStreamableBase> object = in.ReadObject();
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
  if (headerWhole) readCards(file, in, bytes, n, cardsPerPart);
  if (!in.status().ok()) {
    file.status = in.status();
    return file;
  }
  const std::size_t announced = static_cast<std::size_t>(std::max(n, 0));
  // Bytes after the last announced card are damage too: a file that is not all accounted for
  // is never taken as whole, so that it is reported and kept before a save replaces it.
  std::string damage;
  if (bytes.empty()) {
    damage = "the file is empty";
  } else if (!headerWhole) {
    damage = "its header is damaged";
  } else if (file.cards.size() < announced) {
    damage =
        "the file is damaged or ends from card " + std::to_string(file.cards.size() + 1) + " on";
  } else if (in.remaining() != 0) {
    file.onlyBytesLeftOver = true;
    damage = std::to_string(in.remaining()) + (file.cards.empty()
                                                   ? " bytes follow where the file should end"
                                                   : " bytes are left over after the last card");
  }
  if (!damage.empty()) file.status = Status::Error(Status::Kind::incomplete, {}, damage);
  return file;
}

std::int32_t SavedFormatWord(std::int32_t formatWord) {
  // The extended layout is always written, so the word must read back as at least 4: a
  // negative word from a damaged file loses its sign bit.
  return (formatWord | 4) & 0x7FFFFFFF;
}

namespace {

void writeHeader(opstream& out, const CardFileHeader& h, const TStatistics* statistics,
                 std::size_t cardCount) {
  out.WriteWord(SavedFormatWord(h.formatWord));
  out.WriteWord(static_cast<std::int32_t>(cardCount));
  out.WriteString(h.banner);
  out.WriteString(h.userName);
  if ((h.formatWord & 2) == 0) out.WriteObject(statistics);
  out.WriteBytes(h.motherFont.bytes.data(), FontRecord::kSize);
  out.WriteBytes(h.foreignFont.bytes.data(), FontRecord::kSize);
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
  out.WriteWord(h.trainingLanguage);
  out.WriteWord(h.lastTrainingKind);
  for (const std::string& reserved : h.reservedTexts) out.WriteString(reserved);
}

}  // namespace

Status EncodeCardFile(const CardFileHeader& h, const TStatistics* statistics, const TList& cards,
                      std::string& bytes) {
  opstream out;
  // More than a card with short texts takes, so that the buffer rarely grows.
  out.reserve(27000 + cards.size() * 128);
  writeHeader(out, h, statistics, cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) out.WriteUniqueObject(&cards.at(i));
  if (!out.status().ok()) return out.status();
  bytes = out.take();
  return Status::Ok();
}

Status EncodeCardFile(const CardFileHeader& h, const TStatistics* statistics, const TList& cards,
                      const opstream::Sink& sink, std::size_t blockSize) {
  bool refused = false;
  opstream out(
      [&](std::string_view block) {
        refused = !sink(block);
        return !refused;
      },
      blockSize);
  writeHeader(out, h, statistics, cards.size());
  for (std::size_t i = 0; i < cards.size() && out.status().ok() && !refused; ++i)
    out.WriteUniqueObject(&cards.at(i));
  if (!out.status().ok()) return out.status();
  if (!out.Flush() || refused)
    return Status::Error(Status::Kind::ioError, std::string(), "The bytes could not be written.");
  return Status::Ok();
}

Status EncodeCardFile(const DecodedCardFile& file, std::string& bytes) {
  return EncodeCardFile(file.header, file.statistics.get(), file.cards, bytes);
}

bool BeginsAsCardFile(std::string_view head) {
  if (head.size() < kCardFileHeadSize || static_cast<std::uint8_t>(head[0]) != kStreamHeaderMark)
    return false;
  const std::uint32_t version =
      DecodeFixed32(reinterpret_cast<const std::uint8_t*>(head.data() + 1));
  return version >= 1 && version <= kStreamVersion;
}

std::string NewUserCardFileBytes(std::string_view banner) {
  opstream out;
  out.WriteWord(1);
  out.WriteWord(0);
  out.WriteString(banner);
  const TStatistics empty;
  out.WriteObject(&empty);
  return out.take();
}

}  // namespace vocanto
