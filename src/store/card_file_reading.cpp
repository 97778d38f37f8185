// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_file_reading.h"

#include <algorithm>
#include <barrier>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "platform/side_by_side.h"
#include "store/card_list.h"
#include "store/card_texts.h"
#include "store/cards.h"
#include "store/coding.h"

namespace vocanto {

namespace {

// The data of a card in a stream above version 256 (4-byte words and string lengths, a base
// version), decoded in one pass over the bytes; false when they end before the card does, and
// nothing is taken then. TCards::Read, item by item, gives the same values.
struct FastCard {
  // The numbers start at zero (the short layout has only the first set); the rest is left
  // uninitialised until decoded: zeroing it first costs more than the decoding.
  std::int32_t words[4] = {};  // foreign compartment and flag, mother compartment and flag
  DayNumber days[2] = {};
  std::size_t size;
  // Short texts (each shorter than CardTexts::kReadAhead) away from the end of the bytes are
  // copied while they are decoded, into the room of the arena: `placed`, with their block (null
  // when all are empty) of blockSize bytes, for CardTexts::TakeArenaBlock. Otherwise the texts
  // are views into the bytes.
  bool placed;
  char* block;
  std::size_t blockSize;
  const char* text[CardTexts::kSlots];
  std::uint32_t length[CardTexts::kSlots];

  std::string_view at(std::size_t slot) const { return {text[slot], length[slot]}; }

  bool decode(std::string_view bytes, bool extended, TextArena* arena) {
    placed = arena != nullptr && decodePlacing(bytes, extended, *arena);
    return placed || decodeViews(bytes, extended);
  }

  // False when the card is not one to place; whether it is whole the other way tells.
  bool decodePlacing(std::string_view bytes, bool extended, TextArena& arena) {
    constexpr std::size_t kStep = CardTexts::kReadAhead;
    static_assert(kStep <= TextArena::kSlack && kStep <= 0x80);
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* p = begin;
    // A card of short texts, and the bytes the copy of its last text reads, take at most this
    // many bytes: one check for all of them.
    constexpr std::size_t kLongest = 4 + CardTexts::kSlots * (4 + kStep - 1) + 6 * 4 + kStep;
    if (bytes.size() < kLongest) return false;
    // The block as CardTexts lays it out: a byte for each length, then the texts.
    char* const room = arena.Room(CardTexts::kSlots * kStep);
    char* to = room + CardTexts::kSlots;
    // A null string (length FFFFFFFF) is no short text: the other way reads it as empty.
    const auto string = [&](std::size_t slot, std::size_t /*following*/) {
      const std::uint32_t n = DecodeFixed32(p);
      p += 4;
      if (n >= kStep) return false;
      room[slot] = static_cast<char>(n);
      std::memcpy(to, p, kStep);
      to += n;
      p += n;
      return true;
    };
    std::uint32_t w[6];
    if (!walk(p, extended, w, string)) return false;
    if (!extended)
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot)
        room[slot] = 0;
    take(w, extended, static_cast<std::size_t>(p - begin));
    blockSize = static_cast<std::size_t>(to - room);
    block = blockSize > CardTexts::kSlots ? room : nullptr;
    return true;
  }

  bool decodeViews(std::string_view bytes, bool extended) {
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* p = begin;
    const std::uint8_t* const end = begin + bytes.size();
    // One check for a string and the fixed items that follow it, rather than one per item.
    const auto string = [&](std::size_t slot, std::size_t following) {
      std::uint32_t n = DecodeFixed32(p);
      p += 4;
      if (n == 0xFFFFFFFFu) n = 0;  // a null string reads as the empty one
      if (static_cast<std::size_t>(end - p) < std::size_t{n} + following) return false;
      text[slot] = reinterpret_cast<const char*>(p);
      length[slot] = n;
      p += n;
      return true;
    };
    std::uint32_t w[6];
    if (end - p < 8) return false;  // the base version and the first length
    if (!walk(p, extended, w, string)) return false;
    if (!extended)
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot) {
        text[slot] = nullptr;
        length[slot] = 0;
      }
    take(w, extended, static_cast<std::size_t>(p - begin));
    return true;
  }

  // The items of a card record in their order from its base version on: three texts and three
  // numbers, and in the extended layout three more numbers and three more texts.
  // `string(slot, following)` takes a text followed by `following` fixed bytes, and says whether
  // the record can be read this way.
  template <typename String>
  static bool walk(const std::uint8_t*& p, bool extended, std::uint32_t (&w)[6], String& string) {
    p += 4;  // the base version
    if (!string(CardTexts::kForeign, 4) || !string(CardTexts::kMother, 4)) return false;
    if (!extended) {
      if (!string(CardTexts::kNote, 3 * 4)) return false;
      for (std::size_t i = 0; i < 3; ++i) {
        w[i] = DecodeFixed32(p);
        p += 4;
      }
      return true;
    }
    if (!string(CardTexts::kNote, 6 * 4 + 4)) return false;
    for (std::uint32_t& word : w) {
      word = DecodeFixed32(p);
      p += 4;
    }
    return string(CardTexts::kReserved1, 4) && string(CardTexts::kReserved2, 4) &&
           string(CardTexts::kReserved3, 0);
  }

  void take(const std::uint32_t (&w)[6], bool extended, std::size_t n) {
    words[0] = static_cast<std::int32_t>(w[0]);
    words[1] = static_cast<std::int32_t>(w[1]);
    days[0] = w[2];
    if (extended) {
      words[2] = static_cast<std::int32_t>(w[3]);
      words[3] = static_cast<std::int32_t>(w[4]);
      days[1] = w[5];
    }
    size = n;
  }
};

// The size of a card's data in a stream above version 256 (from its base version on) at the
// start of `bytes`, as FastCard reads it; 0 when the bytes end before the card does. Adds the
// bytes its texts take in a list's arena to `arenaBytes`.
std::size_t cardDataSize(std::string_view bytes, bool extended, std::size_t& arenaBytes) {
  const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::uint8_t* p = begin;
  const std::uint8_t* const end = begin + bytes.size();
  std::uint32_t lengths[CardTexts::kSlots] = {};
  // The checks of decodeViews: where it reads a card whole, this measures it.
  const auto string = [&](std::size_t slot, std::size_t following) {
    std::uint32_t n = DecodeFixed32(p);
    p += 4;
    if (n == 0xFFFFFFFFu) n = 0;
    if (static_cast<std::size_t>(end - p) < std::size_t{n} + following) return false;
    lengths[slot] = n;
    p += n;
    return true;
  };
  std::uint32_t w[6];
  if (end - p < 8) return 0;
  if (!FastCard::walk(p, extended, w, string)) return 0;
  arenaBytes += CardTexts::ArenaBytes(lengths);
  return static_cast<std::size_t>(p - begin);
}

// True when the bytes at `at` begin with `head`.
inline bool beginsWithHead(const char* at, std::string_view head) {
  const std::size_t n = head.size();
  if (n < 8 || n > 16) return std::memcmp(at, head.data(), n) == 0;
  // Two words that overlap, for the usual names: a call to memcmp costs more than a card's
  // numbers.
  std::uint64_t a, b, c, d;
  std::memcpy(&a, at, 8);
  std::memcpy(&b, head.data(), 8);
  std::memcpy(&c, at + n - 8, 8);
  std::memcpy(&d, head.data() + n - 8, 8);
  return ((a ^ b) | (c ^ d)) == 0;
}

// A run of card records found in the bytes: how many, and where it stops.
struct RecordRun {
  std::size_t count = 0;
  std::size_t end = 0;
};

// The run of new records that follow one another from `begin`, each beginning with `head` (the
// bytes of a record from its marker to the end of its class name) and its object version, then
// data of the size `dataSize(bytes from the data on)` tells (0: not whole), then the record
// suffix: `most` records at the most, stopping at `end` at the latest.
template <typename DataSize>
RecordRun scanRecords(std::string_view bytes, std::size_t begin, std::size_t end,
                      std::string_view head, DataSize dataSize, std::size_t most = SIZE_MAX) {
  RecordRun run{0, begin};
  if (head.empty()) return run;
  std::size_t at = begin;
  while (run.count < most && end - at > head.size() + 4 &&
         beginsWithHead(bytes.data() + at, head)) {
    const std::size_t data = at + head.size() + 4;
    const std::size_t size = dataSize(bytes.substr(data, end - data));
    if (size == 0 || size >= end - data ||
        static_cast<std::uint8_t>(bytes[data + size]) != kRecordSuffix)
      break;
    at = data + size + 1;
    ++run.count;
    run.end = at;
  }
  return run;
}

}  // namespace

// The reading of card records beside the reader's general steps, with the reader's and the
// cards' own bookkeeping (it is a friend of ipstream and TCards).
class CardRecordReader {
 public:
  // Reads an object reference into `card`, a blank card of a list, as
  // ipstream::ReadObjectInto does: true when the card was read. The usual record of a card
  // file, a new one of the class of the last new record and named as that one was, is read
  // without the general steps, its data in one pass where it can be.
  static bool ReadInto(ipstream& in, TCards& card) {
    // The steps of ipstream::readObject for this record, in the same order: the record is
    // numbered, the object version read, the data read into the card and the suffix checked.
    if (in.Good() && !in.rereading_ && atLastHead(in)) {
      const char* name = in.lastClass_->name;
      if (name == TCards::kClassName || std::strcmp(name, TCards::kClassName) == 0) {
        in.pos_ += in.lastHead_.size();
        const std::size_t record = in.records_.size();
        if (in.keepsRecords_) in.records_.push_back(ipstream::Record{in.lastClass_, in.pos_});
        const std::int32_t objectVersion = static_cast<std::int32_t>(
            DecodeFixed32(reinterpret_cast<const std::uint8_t*>(in.data_.data()) + in.pos_));
        in.pos_ += 4;
        readData(in, card, objectVersion);
        const std::uint8_t* at = nullptr;
        if (!in.take(1, at) || at[0] != kRecordSuffix) {
          in.fail();
          return false;
        }
        if (in.keepsRecords_) in.records_[record].end = in.pos_;
        return true;
      }
    }
    return in.ReadObjectInto(card) == ipstream::ReadInto::target;
  }

  // The bytes of the last new record from its marker to the end of its class name, in a stream
  // above version 256 (empty otherwise, or before a new record was read).
  static std::string_view LastHead(const ipstream& in) { return in.lastHead_; }

  // A reader of the same bytes from `begin` to `end`, as `in` reads them (version, file format,
  // the class of the last new record), that numbers no records: a back-reference fails it. For
  // reading runs of records side by side; the bytes must outlive it.
  static ipstream Part(const ipstream& in, std::size_t begin, std::size_t end) {
    ipstream part;
    part.data_ = in.data_.substr(0, std::min(end, in.data_.size()));
    part.pos_ = std::min(begin, part.data_.size());
    part.state_ = ipstream::State::good;
    part.version_ = in.version_;
    part.fileFormat = in.fileFormat;
    part.lastName_ = in.lastName_;
    part.lastHead_ = in.lastHead_;
    part.lastClass_ = in.lastClass_;
    part.keepsRecords_ = false;
    return part;
  }

  // Room for the bookkeeping of n more records, for a reader that knows how many come (at most
  // as many as the bytes left could hold at `smallest` bytes each).
  static void ExpectRecords(ipstream& in, std::size_t n, std::size_t smallest) {
    in.records_.reserve(in.records_.size() + std::min(n, in.Remaining() / smallest + 1));
  }

 private:
  // True when the next bytes are the last new record's head followed by an object version.
  static bool atLastHead(const ipstream& in) {
    const std::size_t n = in.lastHead_.size();
    if (n == 0 || in.Remaining() < n + 4) return false;
    return beginsWithHead(in.data_.data() + in.pos_, in.lastHead_);
  }

  // The card's data, in one pass where it can be, else by TCards::Read.
  static void readData(ipstream& in, TCards& card, std::int32_t objectVersion) {
    if (in.Version() > 256 && card.texts_.IsEmpty()) {
      FastCard fast;
      const bool extended = in.fileFormat >= 4;
      if (fast.decode(in.Unread(), extended, in.textArena)) {
        in.Consume(fast.size);
        ScheduleSet foreignSet, motherSet;
        if (!extended) card.GetSets(motherSet, foreignSet);  // the short layout keeps a flag
        foreignSet.compartment = fast.words[0];
        foreignSet.wrongFlag = fast.words[1];
        foreignSet.dueDay = fast.days[0];
        if (extended) {
          motherSet.compartment = fast.words[2];
          motherSet.wrongFlag = fast.words[3];
          motherSet.dueDay = fast.days[1];
        } else {
          motherSet.compartment = TCards::shortLayoutMotherValue(foreignSet.compartment);
          motherSet.dueDay = foreignSet.dueDay;
        }
        card.takeReadSets(motherSet, foreignSet);
        if (fast.placed)
          card.texts_.TakeArenaBlock(fast.block, fast.blockSize, *in.textArena);
        else
          card.texts_.SetAll(
              {fast.at(0), fast.at(1), fast.at(2), fast.at(3), fast.at(4), fast.at(5)},
              in.textArena);
        return;
      }
    }
    card.Read(in, objectVersion);
  }
};

namespace {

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
  const ScheduleColumns* columns = cards.Columns();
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

// Reads cards 1 to n - 1 (card 0 was read: the reader knows the head of a card record) in parts
// side by side, each part from a record head found in the bytes, in four steps:
//   measure   where the parts begin; then, each part on its own thread, its records, without
//             decoding them
//   allocate  once all are measured: whether they meet; the list's room and each part's share
//             of the text arena
//   decode    each part on its thread, its cards straight to their places in the list
//   take      the cards are the list's when every part was read whole; otherwise they are
//             destroyed again
// The parts are taken only when their records follow one another exactly from the reader's
// position to the end of the bytes and are as many as were announced, and every one of them
// is read; otherwise nothing is taken: the cards are then read one after another, which meets
// any damage where it comes.
class CardsInParts {
 public:
  CardsInParts(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::size_t n)
      : file_(file),
        in_(in),
        bytes_(bytes),
        n_(n),
        head_(CardRecordReader::LastHead(in)),
        begin_(in.Position()),
        end_(bytes.size()) {}

  // Measure, first: where the parts begin. False when the cards are not to be read in parts
  // (too few, or no part start found); the parts are count() then.
  bool findStarts(std::size_t cardsPerPart) {
    const std::size_t wanted = n_ - 1;
    if (head_.empty() || cardsPerPart == 0 || begin_ > end_ ||
        (end_ - begin_) / kSmallestExtendedCardRecord < wanted)
      return false;
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::min({kMostParts, wanted / cardsPerPart, threads});
    if (parts < 2) return false;
    starts_.assign(1, begin_);
    for (std::size_t p = 1; p < parts; ++p) {
      const std::size_t at = partStart(begin_ + (end_ - begin_) / parts * p);
      if (at == std::string_view::npos) break;
      if (at > starts_.back()) starts_.push_back(at);
    }
    if (starts_.size() < 2) return false;
    starts_.push_back(end_);
    parts_ = std::vector<Part>(count());
    return true;
  }
  std::size_t count() const { return starts_.size() - 1; }

  // Measure, then, on the part's thread: its records and the room their texts take.
  void measure(std::size_t p) {
    Part& it = parts_[p];
    std::size_t arenaBytes = 0;
    const auto size = [&](std::string_view data) { return cardDataSize(data, true, arenaBytes); };
    it.run = scanRecords(bytes_, starts_[p], starts_[p + 1], head_, size);
    it.texts = arenaBytes;
  }

  // Allocate, first, once every part is measured (on one thread, the others waiting): whether
  // the parts meet and hold the cards announced; where each part's cards and texts go.
  void share() noexcept {
    std::size_t cards = 0;
    texts_ = 0;
    for (std::size_t p = 0; p < count(); ++p) {
      Part& it = parts_[p];
      if (it.run.end != starts_[p + 1]) return;
      it.first = 1 + cards;
      cards += it.run.count;
      it.arenaAt = texts_;
      it.arenaBytes = it.texts + kPartArenaMargin;
      texts_ += it.arenaBytes;
    }
    measured_ = cards == n_ - 1;
  }

  // Allocate, then, on each part's thread: the room for the cards and their texts, which the
  // calling thread (part 0), the owner of the list's memory, takes while the other parts wait
  // for it. True when part p is to be decoded.
  bool allocate(std::size_t p) {
    if (!measured_) return false;
    if (p == 0) {
      try {
        file_.cards.Reserve(n_);
        arena_ = file_.cards.GetTextArena().Allocate(texts_);
        allocated_ = true;
      } catch (...) {
      }
      roomTaken_.count_down();
    } else {
      roomTaken_.wait();
    }
    return allocated_;
  }

  // Decode, on the part's thread: its cards to their places in the list, its texts in its
  // share of the arena, and their compartment values counted.
  void decode(std::size_t p) {
    Part& it = parts_[p];
    // The arena and the count are the part's own until it is done: the parts lie side by side
    // in memory, and what one writes for every card must not share a cache line with another.
    TextArena texts = TextArena::Borrowing(arena_ + it.arenaAt, it.arenaBytes);
    ipstream stream = CardRecordReader::Part(in_, starts_[p], starts_[p + 1]);
    stream.textArena = &texts;
    std::size_t placed = 0;
    bool read = true;
    try {
      while (read && placed < it.run.count) {
        TCards& card = file_.cards.PlaceBlankCard(it.first + placed);
        ++placed;
        read = CardRecordReader::ReadInto(stream, card);
      }
    } catch (...) {
      read = false;
    }
    it.placed = placed;
    it.arena = std::move(texts);
    it.failed = !read || stream.Position() != starts_[p + 1];
    // Counted here, where the cards' columns are still in this processor's cache.
    if (!it.failed) {
      DecodedCardFile::ValueCounts values{};
      countValues(file_.cards, it.first, it.first + placed, values);
      it.values = values;
    }
  }

  // Take: the placed cards and their texts become the list's, and the reader moves past them,
  // when every part was read whole; otherwise they are destroyed and the result is false.
  bool take() {
    bool taken = allocated_;
    for (const Part& it : parts_) taken = taken && !it.failed;
    if (!taken) {
      for (const Part& it : parts_)
        for (std::size_t i = 0; i < it.placed; ++i) file_.cards.DestroyPlacedCard(it.first + i);
      return false;
    }
    file_.cards.TakePlacedCards(n_);
    countValues(file_.cards, 0, 1, file_.valueCounts);
    for (Part& it : parts_) {
      file_.cards.GetTextArena().Absorb(std::move(it.arena));
      for (std::size_t d = 0; d < 2; ++d)
        for (std::size_t v = 0; v < 12; ++v) file_.valueCounts[d][v] += it.values[d][v];
    }
    in_.Consume(end_ - begin_);
    file_.decodedInParts = count();
    return true;
  }

 private:
  struct Part {
    RecordRun run;
    std::size_t first = 0;  // the storage index of its first card
    std::size_t arenaAt = 0, arenaBytes = 0;
    std::size_t placed = 0;
    std::size_t texts = 0;  // the bytes its texts take in the arena
    bool failed = false;
    TextArena arena;
    DecodedCardFile::ValueCounts values{};
  };

  // A part begins at a head followed by two whole records (or by one that ends the file), the
  // first such from `from` on. The same bytes inside a text are passed over as a rule; where
  // they are not, the part before does not end there, and the parts are not taken.
  std::size_t partStart(std::size_t from) const {
    std::size_t unused = 0;
    const auto size = [&](std::string_view data) { return cardDataSize(data, true, unused); };
    for (int tries = 0; tries < 64; ++tries, ++from) {
      from = bytes_.find(head_, from);
      if (from == std::string_view::npos) return from;
      const RecordRun next = scanRecords(bytes_, from, end_, head_, size, 2);
      if (next.count == 2 || (next.count == 1 && next.end == end_)) return from;
    }
    return std::string_view::npos;
  }

  DecodedCardFile& file_;
  ipstream& in_;
  const std::string_view bytes_;
  const std::size_t n_;
  const std::string_view head_;
  const std::size_t begin_, end_;
  std::vector<std::size_t> starts_;
  std::vector<Part> parts_;
  bool measured_ = false;
  bool allocated_ = false;
  std::size_t texts_ = 0;
  char* arena_ = nullptr;
  std::latch roomTaken_{1};
};

bool readCardsInParts(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::size_t n,
                      std::size_t cardsPerPart) {
  CardsInParts parts(file, in, bytes, n);
  if (!parts.findStarts(cardsPerPart)) return false;
  std::barrier measured(static_cast<std::ptrdiff_t>(parts.count()),
                        [&parts]() noexcept { parts.share(); });
  auto work = [&parts, &measured](std::size_t p) {
    parts.measure(p);
    measured.arrive_and_wait();
    if (parts.allocate(p)) parts.decode(p);
  };
  RunSpread(0, parts.count(), work, measured);
  return parts.take();
}

}  // namespace

void ReadCards(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::int32_t n,
               std::size_t cardsPerPart) {
  if (n <= 0) return;
  const auto announced = static_cast<std::size_t>(n);
  const bool extended = in.Version() > 256 && in.fileFormat >= 4;
  // Room taken at once for as many cards as the bytes can hold in new records; more (cards that
  // refer back to earlier ones) get room as they come.
  file.cards.Reserve(std::min(
      announced,
      in.Remaining() / (extended ? kSmallestExtendedCardRecord : kSmallestCardRecord) + 1));
  // The texts take less room than the records they come in: an extended record has 69 bytes
  // besides its texts, of which the arena needs 7: so one chunk holds them all.
  std::size_t texts = in.Remaining();
  if (extended)
    texts -= std::min(texts, kExtendedRecordBesidesTexts *
                                 std::min(announced, in.Remaining() / kSmallestExtendedCardRecord));
  in.textArena = &file.cards.GetTextArena();
  const std::size_t smallest = extended ? kSmallestExtendedCardRecord : kSmallestCardRecord;
  // Cards decoded in parts are not numbered for back-references: nothing follows them. Their
  // texts take one chunk of the size the parts measure, the first card's a small one of its own.
  const bool inParts = extended && cardsPerPart != 0 && announced / cardsPerPart >= 2;
  if (!inParts) {
    CardRecordReader::ExpectRecords(in, announced, smallest);
    file.cards.GetTextArena().ExpectBytes(texts);
  }
  for (std::int32_t i = 0; i < n && in.Good(); ++i) {
    if (inParts && i == 1) {
      if (readCardsInParts(file, in, bytes, announced, cardsPerPart)) {
        in.textArena = nullptr;
        return;
      }
      CardRecordReader::ExpectRecords(in, announced - 1, smallest);
      file.cards.GetTextArena().ExpectBytes(texts);
    }
    TCards& card = file.cards.AddBlankCard();
    if (!CardRecordReader::ReadInto(in, card)) {
      file.cards.DropFirstCard();
      break;
    }
  }
  in.textArena = nullptr;
  countValues(file.cards, 0, file.cards.Size(), file.valueCounts);
}

}  // namespace vocanto
