// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sync/card_file_merge.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/fill_in.h"
#include "platform/large_block.h"
#include "platform/side_by_side.h"
#include "platform/translation.h"
#include "store/card_texts.h"

namespace vocanto {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

std::uint64_t load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

std::uint64_t load4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// Card texts are short: compared and hashed eight bytes at a time, the last eight (or four)
// overlapping the ones before, so that no byte outside a text is read.
bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (load8(x + i) != load8(y + i)) return false;
    return load8(x + n - 8) == load8(y + n - 8);
  }
  if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

struct TextKey {
  std::string_view foreign;
  std::string_view mother;
  friend bool operator==(const TextKey& a, const TextKey& b) {
    return sameText(a.foreign, b.foreign) && sameText(a.mother, b.mother);
  }
};

std::uint64_t hashText(std::string_view text, std::uint64_t h) {
  constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ULL;
  const char* at = text.data();
  const std::size_t n = text.size();
  std::uint64_t last = 0;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      h = (h ^ load8(at + i)) * kMul;
      h ^= h >> 29;
    }
    last = load8(at + n - 8);
  } else if (n >= 4) {
    last = load4(at) | load4(at + n - 4) << 32;
  } else if (n > 0) {
    last = static_cast<std::uint8_t>(at[0]) |
           std::uint64_t{static_cast<std::uint8_t>(at[n / 2])} << 8 |
           std::uint64_t{static_cast<std::uint8_t>(at[n - 1])} << 16;
  }
  h = (h ^ last ^ (static_cast<std::uint64_t>(n) << 56)) * kMul;
  return h ^ (h >> 32);
}

// The two texts hashed apart, so that the processor works on both at once.
struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const noexcept {
    const std::uint64_t f = hashText(key.foreign, 0x51ed270b27d3a7c1ULL);
    const std::uint64_t m = hashText(key.mother, 0x2545f4914f6cdd1dULL);
    const std::uint64_t h = (f ^ (m << 31 | m >> 33)) * 0x9e3779b97f4a7c15ULL;
    return h ^ (h >> 29);
  }
};

bool sameExtraTexts(const CardTexts::All& a, const CardTexts::All& b) {
  return std::equal(a.begin() + CardTexts::kNote, a.end(), b.begin() + CardTexts::kNote);
}

// The two texts a card is known by.
bool sameKey(const CardTexts::All& a, const CardTexts::All& b) {
  return sameText(a[CardTexts::kForeign], b[CardTexts::kForeign]) &&
         sameText(a[CardTexts::kMother], b[CardTexts::kMother]);
}

// Two cards with the same two texts (`at`, `bt` their texts) are the same card.
bool sameCard(const TCards& a, const CardTexts::All& at, const TCards& b,
              const CardTexts::All& bt) {
  ScheduleSet am, af, bm, bf;
  a.GetSets(am, af);
  b.GetSets(bm, bf);
  return am == bm && af == bf && sameExtraTexts(at, bt);
}

// Both sides changed a direction (or there is no base): the lower compartment, then the
// earlier due day, then this side's.
const ScheduleSet& bothChanged(const ScheduleSet& ours, const ScheduleSet& theirs) {
  const std::int32_t o = CompartmentNumber(ours.compartment);
  const std::int32_t t = CompartmentNumber(theirs.compartment);
  if (o != t) return t < o ? theirs : ours;
  if (ours.dueDay != theirs.dueDay) return theirs.dueDay < ours.dueDay ? theirs : ours;
  return ours;
}

const ScheduleSet& mergeSet(const ScheduleSet* base, const ScheduleSet& ours,
                            const ScheduleSet& theirs, bool& fromTheirs) {
  fromTheirs = false;
  if (ours == theirs) return ours;
  if (base != nullptr && ours == *base) {
    fromTheirs = true;
    return theirs;
  }
  if (base != nullptr && theirs == *base) return ours;
  const ScheduleSet& won = bothChanged(ours, theirs);
  fromTheirs = &won == &theirs;
  return won;
}

// The merge's work on the cards: the matching, then the building of the merged list, parts of
// the lists at a time on threads side by side. A thread takes the next part of a step as it is
// done with one; the steps:
//   hash    each part of each side: its cards' two texts and their hash, sorted by the table
//           the hash falls in (one of kTables, so that each table is built by one thread alone)
//   match   each table: its cards in list order, the base's first, then this side's, then the
//           other's, grouped by the hash of their texts; a card meets the card of the same
//           place in its group on each side before it (duplicates are matched in order)
//   keep    each part of this side and the other: whether the cards it met have its texts
//           (when all do, the groups matched as the texts would have); whether each card is in
//           the merge and which texts it takes; then, on the calling thread, the owner of the
//           merged list's memory: where each part's cards and texts go, and the room for them
//   build   each part again: its merged cards to their places in the list, their texts in its
//           share of the list's arena
// The merged cards are this side's in its order, then the other side's that this side has not,
// in the other's order. Should two cards with other texts have met (their texts' hashes the
// same), the work is done again with the groups told apart by their texts. All the memory the steps
// work in is taken by the calling thread too, at once, before they start.
constexpr std::size_t kTables = 32;
constexpr int kTableShift = 59;
constexpr std::size_t kMostThreads = 8;
// Each part's share of the arena has this much more room than its texts take, so that the
// room the arena asks for the part's last block is there.
constexpr std::size_t kPartArenaMargin = 64;

std::size_t tableOf(std::uint64_t hash) {
  return static_cast<std::size_t>(hash >> kTableShift);
}

enum Side : std::size_t { kBase, kOurs, kTheirs, kSides };

// A card of a side as the matching reads it.
struct Entry {
  std::uint64_t hash;
  std::uint32_t position;
};

// The cards of one group (the same hash of their texts) met so far: its first card; the last
// record of the base and of this side, for the next one to be chained to it, and the records the
// next card of this side and of the other meets.
struct Group {
  std::uint64_t hash;
  std::uint32_t firstSide;
  std::uint32_t firstPosition;
  std::uint32_t baseLast = kNone;
  std::uint32_t oursLast = kNone;
  std::uint32_t baseForOurs = kNone;
  std::uint32_t baseForTheirs = kNone;
  std::uint32_t oursForTheirs = kNone;
};

// What the matching found for each card of a table, in list order; `next` is the record of the
// next card of the group on the same side.
struct BaseRecord {
  std::uint32_t position;
  std::uint32_t next;
};
struct OursRecord {
  std::uint32_t position;
  std::uint32_t base;    // the matched card's position, or kNone
  std::uint32_t theirs;  // the matched card's position, or kNone
  std::uint32_t next;
};
struct TheirsRecord {
  std::uint32_t ours;
  std::uint32_t base;
};

// One table: its groups, found by an open-addressing table of group numbers sized for all its
// cards (no rehashing, no node per entry), and the records of its cards, in memory the merge
// hands it.
class Table {
 public:
  static constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
  // The slots for `cards` cards.
  static std::size_t SlotsFor(std::size_t cards) {
    std::size_t size = 16;
    while (size < cards * 2) size <<= 1;
    return size;
  }
  void Place(std::uint64_t* slots, std::size_t size, Group* groups, BaseRecord* base,
             OursRecord* ours, TheirsRecord* theirs) {
    slots_ = slots;
    mask_ = size - 1;
    groups_ = groups;
    base_ = base;
    ours_ = ours;
    theirs_ = theirs;
  }
  void ClearSlots() { std::fill(slots_, slots_ + mask_ + 1, kEmpty); }
  // Asks the memory for the slot a later Find of this hash looks at first.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // The group of the entry of side `s`, a new one when it is new: the group of its hash, or
  // with `sameTexts` (which tells whether a card of a side has the texts of another), of its
  // texts.
  template <typename SameTexts>
  Group& Find(const Entry& entry, Side s, const SameTexts* sameTexts) {
    // A slot holds the hash's upper half beside the group, so that most other groups are passed
    // without looking at them.
    const std::uint64_t tag = entry.hash & ~std::uint64_t{0xffffffff};
    for (std::size_t i = entry.hash & mask_;; i = (i + 1) & mask_) {
      const std::uint64_t slot = slots_[i];
      if (slot == kEmpty) {
        slots_[i] = tag | groupCount_;
        return *new (&groups_[groupCount_++])
            Group{entry.hash, static_cast<std::uint32_t>(s), entry.position};
      }
      if ((slot & ~std::uint64_t{0xffffffff}) == tag) {
        Group& group = groups_[static_cast<std::uint32_t>(slot)];
        if (group.hash == entry.hash &&
            (sameTexts == nullptr ||
             (*sameTexts)(s, entry.position, group.firstSide, group.firstPosition)))
          return group;
      }
    }
  }
  // The records of each side, as many as there are.
  std::uint32_t Records(Side s) const { return records_[s]; }
  BaseRecord& Base(std::uint32_t r) const { return base_[r]; }
  OursRecord& Ours(std::uint32_t r) const { return ours_[r]; }
  TheirsRecord& Theirs(std::uint32_t r) const { return theirs_[r]; }
  std::uint32_t Add(const BaseRecord& r) { return put(base_, kBase, r); }
  std::uint32_t Add(const OursRecord& r) { return put(ours_, kOurs, r); }
  std::uint32_t Add(const TheirsRecord& r) { return put(theirs_, kTheirs, r); }

 private:
  template <typename Record>
  std::uint32_t put(Record* records, Side s, const Record& r) {
    new (&records[records_[s]]) Record(r);
    return records_[s]++;
  }

  std::uint64_t* slots_ = nullptr;
  std::size_t mask_ = 0;
  Group* groups_ = nullptr;
  std::uint32_t groupCount_ = 0;
  BaseRecord* base_ = nullptr;
  OursRecord* ours_ = nullptr;
  TheirsRecord* theirs_ = nullptr;
  std::uint32_t records_[kSides] = {};
};

// A card of this side or the other that the keep step kept.
constexpr std::uint8_t kKept = 1;

// One side's cards as the steps see them.
struct SideCards {
  const TList* cards = nullptr;  // null: no base
  std::size_t perPart = 1;
  std::size_t parts = 0;
  // Part by part, each part's entries by their table: part c's of table k are those from
  // tableStarts[c * (kTables + 1) + k] to the next.
  Entry* entries = nullptr;
  std::vector<std::uint32_t> tableStarts;
  // For each table and part, the number of the part's first record in the table:
  // firstRecord[k * parts + c].
  std::vector<std::uint32_t> firstRecord;
  // By position: the card's table; the matched card of the base and (this side only) of the
  // other side, or kNone; what the keep step decided. Each is written before it is read.
  std::uint8_t* table = nullptr;
  std::uint32_t* base = nullptr;
  std::uint32_t* theirs = nullptr;
  std::uint8_t* decided = nullptr;
  std::uint32_t* textBytes = nullptr;  // what its texts take in an arena

  std::size_t from(std::size_t part) const { return part * perPart; }
  std::size_t to(std::size_t part) const { return std::min(cards->Size(), (part + 1) * perPart); }
  // The entries of a part in a table.
  std::uint32_t tableStart(std::size_t part, std::size_t k) const {
    return tableStarts[part * (kTables + 1) + k];
  }
};

// A part of this side or the other in the merged list.
struct MergedPart {
  Side side = kOurs;
  std::size_t part = 0;
  std::size_t kept = 0;
  std::size_t textBytes = 0;  // what the texts of its kept cards take in the arena
  std::size_t first = 0;      // the place in the merged list (from the front) of its first card
  std::size_t textAt = 0;     // where its share of the arena begins
  std::size_t placed = 0;     // its cards placed in the list so far
  std::size_t removed = 0, added = 0, changed = 0;
  DecodedCardFile::ValueCounts values{};
  TextArena texts;
};

// The block a card's texts take in an arena.
std::size_t arenaBytesOf(const CardTexts::All& texts) {
  std::uint32_t lengths[CardTexts::kSlots];
  for (std::size_t i = 0; i < CardTexts::kSlots; ++i)
    lengths[i] = static_cast<std::uint32_t>(
        std::min<std::size_t>(texts[i].size(), std::numeric_limits<std::uint32_t>::max()));
  return CardTexts::ArenaBytes(lengths);
}

// Places arrays one after another in a block of memory.
class Carving {
 public:
  explicit Carving(char* block) : block_(block) {}
  // The bytes `n` objects of type T take at `used` bytes into the block, aligned.
  template <typename T>
  static std::size_t Bytes(std::size_t& used, std::size_t n) {
    used = (used + alignof(T) - 1) / alignof(T) * alignof(T) + n * sizeof(T);
    return used;
  }
  // Room for `n` objects of type T, not made (the types are written before they are read).
  template <typename T>
  T* Take(std::size_t n) {
    used_ = (used_ + alignof(T) - 1) / alignof(T) * alignof(T);
    T* at = reinterpret_cast<T*>(block_ + used_);
    used_ += n * sizeof(T);
    return at;
  }

 private:
  char* block_;
  std::size_t used_ = 0;
};

class MergeWork {
 public:
  // `byTexts`: the groups are told apart by the texts, not their hash alone.
  MergeWork(const CardFileSide* base, const CardFileSide& ours, const CardFileSide& theirs,
            std::size_t cardsPerPart, bool byTexts, TList& merged)
      : merged_(merged), byTexts_(byTexts) {
    const TList* lists[kSides] = {base != nullptr ? &base->cards : nullptr, &ours.cards,
                                  &theirs.cards};
    for (std::size_t s = 0; s < kSides; ++s) {
      SideCards& side = sides_[s];
      side.cards = lists[s];
      if (side.cards == nullptr) continue;
      const std::size_t n = side.cards->Size();
      all_ += n;
      side.perPart = cardsPerPart == 0 ? std::max<std::size_t>(n, 1) : cardsPerPart;
      side.parts = (n + side.perPart - 1) / side.perPart;
      for (std::size_t c = 0; c < side.parts; ++c) hashParts_.emplace_back(static_cast<Side>(s), c);
    }
    for (const Side s : {kOurs, kTheirs}) {
      for (std::size_t c = 0; c < sides_[s].parts; ++c) {
        MergedPart& part = mergedParts_.emplace_back();
        part.side = s;
        part.part = c;
      }
    }
    if (cardsPerPart != 0) {
      const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
      threads_ =
          std::clamp<std::size_t>(all_ / cardsPerPart, 1, std::min(kMostThreads, processors));
    }
  }

  // Fills the (empty) merged list; rethrows what a step threw, the list left empty. False when
  // cards with other texts met, and nothing was done.
  bool Run(MergeSummary& summary, DecodedCardFile::ValueCounts& counts) {
    takeWorkspace();
    const auto between = [this]() noexcept {
      if (++stepsDone_ == 1) placeTables();
    };
    std::barrier sync(static_cast<std::ptrdiff_t>(threads_), between);
    auto work = [this, &sync](std::size_t thread) {
      std::vector<Entry> sorting;
      step(next_[0], hashParts_.size(), [&](std::size_t i) { hash(i, sorting); });
      sync.arrive_and_wait();
      step(next_[1], kTables, [&](std::size_t k) { match(k); });
      sync.arrive_and_wait();
      step(next_[2], mergedParts_.size(), [&](std::size_t i) { keep(mergedParts_[i]); });
      sync.arrive_and_wait();
      if (thread == 0) share();
      sync.arrive_and_wait();
      if (!collided_)
        step(next_[3], mergedParts_.size(), [&](std::size_t i) { build(mergedParts_[i]); });
    };
    RunSpread(0, threads_, work, sync);
    if (failed_ || collided_) {
      for (const MergedPart& part : mergedParts_)
        for (std::size_t i = 0; i < part.placed; ++i)
          merged_.DestroyPlacedCard(total_ - 1 - (part.first + i));
      merged_.ClearCards();
      if (failed_) std::rethrow_exception(error_);
      return false;
    }
    merged_.TakePlacedCards(total_);
    for (MergedPart& part : mergedParts_) {
      merged_.GetTextArena().Absorb(std::move(part.texts));
      summary.removedCards += part.removed;
      summary.newCards += part.added;
      summary.changedCards += part.changed;
      for (std::size_t d = 0; d < 2; ++d)
        for (std::size_t v = 0; v < 12; ++v) counts[d][v] += part.values[d][v];
    }
    return true;
  }

 private:
  template <typename Step>
  void step(std::atomic<std::size_t>& next, std::size_t count, const Step& work) {
    for (std::size_t i = next++; i < count && !failed_; i = next++) {
      try {
        work(i);
      } catch (...) {
        fail();
      }
    }
  }

  void fail() noexcept {
    const std::lock_guard lock(failing_);
    if (!error_) error_ = std::current_exception();
    failed_ = true;
  }

  // The memory of the steps, in one block: by side, its entries and its columns; for the
  // tables, their slots (each table at most twice the slots its cards need, and 16), groups
  // (at most one a card) and records.
  void takeWorkspace() {
    std::size_t bytes = 0;
    for (std::size_t s = 0; s < kSides; ++s) {
      const SideCards& side = sides_[s];
      if (side.cards == nullptr) continue;
      const std::size_t n = side.cards->Size();
      Carving::Bytes<Entry>(bytes, n);
      Carving::Bytes<std::uint32_t>(bytes, s == kOurs ? 3 * n : 2 * n);
      Carving::Bytes<std::uint8_t>(bytes, 2 * n);
    }
    Carving::Bytes<std::uint64_t>(bytes, 4 * all_ + 16 * kTables);
    Carving::Bytes<Group>(bytes, all_);
    Carving::Bytes<BaseRecord>(bytes,
                               sides_[kBase].cards != nullptr ? sides_[kBase].cards->Size() : 0);
    Carving::Bytes<OursRecord>(bytes, sides_[kOurs].cards->Size());
    Carving::Bytes<TheirsRecord>(bytes, sides_[kTheirs].cards->Size());
    // Small pages: most of the room for groups and slots is never touched.
    workspace_.reset(static_cast<char*>(std::malloc(bytes == 0 ? 1 : bytes)));
    if (!workspace_) throw std::bad_alloc();
    Carving carving(workspace_.get());
    for (std::size_t s = 0; s < kSides; ++s) {
      SideCards& side = sides_[s];
      if (side.cards == nullptr) continue;
      const std::size_t n = side.cards->Size();
      side.entries = carving.Take<Entry>(n);
      side.base = carving.Take<std::uint32_t>(n);
      if (s == kOurs) side.theirs = carving.Take<std::uint32_t>(n);
      side.table = carving.Take<std::uint8_t>(n);
      side.decided = carving.Take<std::uint8_t>(n);
      side.textBytes = carving.Take<std::uint32_t>(n);
      side.tableStarts.resize(side.parts * (kTables + 1));
      side.firstRecord.resize(side.parts * kTables);
    }
    slots_ = carving.Take<std::uint64_t>(4 * all_ + 16 * kTables);
    groups_ = carving.Take<Group>(all_);
    baseRecords_ =
        carving.Take<BaseRecord>(sides_[kBase].cards != nullptr ? sides_[kBase].cards->Size() : 0);
    oursRecords_ = carving.Take<OursRecord>(sides_[kOurs].cards->Size());
    theirsRecords_ = carving.Take<TheirsRecord>(sides_[kTheirs].cards->Size());
  }

  // Hash: a part's entries, by their table.
  void hash(std::size_t i, std::vector<Entry>& sorting) {
    const auto [s, c] = hashParts_[i];
    SideCards& side = sides_[s];
    const std::size_t from = side.from(c), to = side.to(c);
    sorting.resize(to - from);
    std::uint32_t count[kTables] = {};
    for (std::size_t p = from; p < to; ++p) {
      const CardTexts::All texts = side.cards->At(p).GetAllTexts();
      const TextKey key{texts[CardTexts::kForeign], texts[CardTexts::kMother]};
      const std::uint64_t h = TextKeyHash{}(key);
      const std::size_t k = tableOf(h);
      sorting[p - from] = Entry{h, static_cast<std::uint32_t>(p)};
      side.textBytes[p] = static_cast<std::uint32_t>(
          std::min<std::size_t>(arenaBytesOf(texts), std::numeric_limits<std::uint32_t>::max()));
      side.table[p] = static_cast<std::uint8_t>(k);
      ++count[k];
    }
    std::uint32_t* starts = &side.tableStarts[c * (kTables + 1)];
    std::uint32_t at[kTables];
    starts[0] = static_cast<std::uint32_t>(from);
    for (std::size_t k = 0; k < kTables; ++k) {
      at[k] = starts[k];
      starts[k + 1] = starts[k] + count[k];
    }
    for (const Entry& entry : sorting) new (&side.entries[at[tableOf(entry.hash)]++]) Entry(entry);
  }

  // Once every part is hashed: each table's share of the workspace.
  void placeTables() noexcept {
    std::size_t slots = 0, groups = 0, records[kSides] = {};
    for (std::size_t k = 0; k < kTables; ++k) {
      std::size_t cards[kSides] = {};
      for (std::size_t s = 0; s < kSides; ++s)
        for (std::size_t c = 0; c < sides_[s].parts; ++c)
          cards[s] += sides_[s].tableStart(c, k + 1) - sides_[s].tableStart(c, k);
      const std::size_t all = cards[kBase] + cards[kOurs] + cards[kTheirs];
      const std::size_t size = Table::SlotsFor(all);
      tables_[k].Place(slots_ + slots, size, groups_ + groups, baseRecords_ + records[kBase],
                       oursRecords_ + records[kOurs], theirsRecords_ + records[kTheirs]);
      slots += size;
      groups += all;
      for (std::size_t s = 0; s < kSides; ++s) records[s] += cards[s];
    }
  }

  // Match: a table's cards, side after side, in list order.
  void match(std::size_t k) {
    Table& table = tables_[k];
    table.ClearSlots();
    const auto sameTexts = [this](std::size_t s, std::uint32_t p, std::size_t t, std::uint32_t q) {
      return sameKey(sides_[s].cards->At(p).GetAllTexts(), sides_[t].cards->At(q).GetAllTexts());
    };
    for (std::size_t s = 0; s < kSides; ++s) {
      SideCards& side = sides_[s];
      for (std::size_t c = 0; c < side.parts; ++c) {
        const std::size_t begin = side.tableStart(c, k), end = side.tableStart(c, k + 1);
        side.firstRecord[k * side.parts + c] = table.Records(static_cast<Side>(s));
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = begin; i < end; ++i) {
          if (i + kAhead < end) table.Prefetch(side.entries[i + kAhead].hash);
          const Entry& entry = side.entries[i];
          Group& group = table.Find(entry, static_cast<Side>(s), byTexts_ ? &sameTexts : nullptr);
          if (s == kBase) {
            const std::uint32_t r = table.Add(BaseRecord{entry.position, kNone});
            if (group.baseLast == kNone) {
              group.baseForOurs = group.baseForTheirs = r;
            } else {
              table.Base(group.baseLast).next = r;
            }
            group.baseLast = r;
          } else if (s == kOurs) {
            const std::uint32_t b = meetBase(table, group.baseForOurs);
            const std::uint32_t r = table.Add(OursRecord{entry.position, b, kNone, kNone});
            if (group.oursLast == kNone) {
              group.oursForTheirs = r;
            } else {
              table.Ours(group.oursLast).next = r;
            }
            group.oursLast = r;
          } else {
            std::uint32_t o = kNone;
            if (group.oursForTheirs != kNone) {
              OursRecord& met = table.Ours(group.oursForTheirs);
              o = met.position;
              met.theirs = entry.position;
              group.oursForTheirs = met.next;
            }
            table.Add(TheirsRecord{o, meetBase(table, group.baseForTheirs)});
          }
        }
      }
    }
  }

  // The position of the base's card a side meets next in a group, or kNone; `next` moves on.
  static std::uint32_t meetBase(const Table& table, std::uint32_t& next) {
    if (next == kNone) return kNone;
    const BaseRecord& met = table.Base(next);
    next = met.next;
    return met.position;
  }

  const TCards* baseCard(std::uint32_t position) const {
    return position == kNone ? nullptr : &sides_[kBase].cards->At(position);
  }

  // Keep: which of a part's cards are in the merge, and the most their texts take.
  void keep(MergedPart& part) {
    SideCards& side = sides_[part.side];
    const SideCards& theirs = sides_[kTheirs];
    std::uint32_t record[kTables];
    for (std::size_t k = 0; k < kTables; ++k)
      record[k] = side.firstRecord[k * side.parts + part.part];
    std::size_t kept = 0, textBytes = 0, removed = 0, added = 0;
    for (std::size_t p = side.from(part.part); p < side.to(part.part); ++p) {
      const Table& table = tables_[side.table[p]];
      const std::uint32_t at = record[side.table[p]]++;
      std::uint32_t base = kNone, other = kNone;
      bool present = true;
      if (part.side == kOurs) {
        const OursRecord& r = table.Ours(at);
        base = r.base;
        other = side.theirs[p] = r.theirs;
      } else {
        const TheirsRecord& r = table.Theirs(at);
        base = r.base;
        present = r.ours == kNone;  // a card this side has is built from this side's
      }
      side.base[p] = base;
      bool keep = present;
      // On one side only, in the base: removed on the other side, and kept when trained or
      // edited on this one. (The texts of cards on both sides are compared when they are built;
      // a card this side has met its base card through this side's.)
      if (present && other == kNone && base != kNone) {
        const TCards& card = side.cards->At(p);
        const TCards& b = sides_[kBase].cards->At(base);
        const CardTexts::All texts = card.GetAllTexts();
        const CardTexts::All bt = b.GetAllTexts();
        if (!sameKey(texts, bt)) {
          collided_ = true;
          return;
        }
        keep = !sameCard(card, texts, b, bt);
        if (!keep && part.side == kOurs) ++removed;
      }
      side.decided[p] = keep ? kKept : 0;
      if (keep) {
        ++kept;
        textBytes += other == kNone ? side.textBytes[p]
                                    : std::max(side.textBytes[p], theirs.textBytes[other]);
        if (part.side == kTheirs && base == kNone) ++added;
      }
    }
    part.kept = kept;
    part.textBytes = textBytes;
    part.removed = removed;
    part.added = added;
  }

  // Once every part is kept: where each part's cards and texts go, and the room for them.
  void share() noexcept {
    if (failed_ || collided_) return;
    std::size_t cards = 0, texts = 0;
    for (MergedPart& part : mergedParts_) {
      part.first = cards;
      cards += part.kept;
      part.textAt = texts;
      texts += part.textBytes + kPartArenaMargin;
    }
    try {
      merged_.Reserve(cards);
      if (texts > 0) arena_ = merged_.GetTextArena().Allocate(texts);
      total_ = cards;
    } catch (...) {
      fail();
    }
  }

  // Build: a part's merged cards at their places; the list grows at its front, so the card at
  // place i from the front has storage index total - 1 - i.
  void build(MergedPart& part) {
    const SideCards& side = sides_[part.side];
    const TList& theirs = *sides_[kTheirs].cards;
    TextArena texts = arena_ != nullptr ? TextArena::Borrowing(arena_ + part.textAt,
                                                               part.textBytes + kPartArenaMargin)
                                        : TextArena();
    DecodedCardFile::ValueCounts values{};
    std::size_t placed = 0, changed = 0;
    try {
      for (std::size_t p = side.from(part.part); p < side.to(part.part); ++p) {
        if (side.decided[p] == 0) continue;
        const TCards& card = side.cards->At(p);
        TCards& into = merged_.PlaceBlankCard(total_ - 1 - (part.first + placed));
        ++placed;
        ScheduleSet mother, foreign;
        if (part.side == kOurs && side.theirs[p] != kNone) {
          const TCards& t = theirs.At(side.theirs[p]);
          const TCards* b = baseCard(side.base[p]);
          const CardTexts::All ot = card.GetAllTexts();
          const CardTexts::All tt = t.GetAllTexts();
          CardTexts::All bt;
          if (b != nullptr) bt = b->GetAllTexts();
          if (!sameKey(ot, tt) || (b != nullptr && !sameKey(ot, bt))) {
            collided_ = true;
            break;
          }
          ScheduleSet bm, bf, om, of, tm, tf;
          if (b != nullptr) b->GetSets(bm, bf);
          card.GetSets(om, of);
          t.GetSets(tm, tf);
          bool m = false, f = false;
          mother = mergeSet(b != nullptr ? &bm : nullptr, om, tm, m);
          foreign = mergeSet(b != nullptr ? &bf : nullptr, of, tf, f);
          const bool textsFromTheirs =
              b != nullptr && sameExtraTexts(ot, bt) && !sameExtraTexts(tt, bt);
          into.CopyTextsInto(textsFromTheirs ? t : card, texts);
          if (m || f || textsFromTheirs) ++changed;
        } else {
          into.CopyTextsInto(card, texts);
          card.GetSets(mother, foreign);
        }
        into.SetSets(mother, foreign);
        ++values[0][static_cast<std::size_t>(std::clamp(mother.compartment, 0, 11))];
        ++values[1][static_cast<std::size_t>(std::clamp(foreign.compartment, 0, 11))];
      }
    } catch (...) {
      part.placed = placed;
      part.texts = std::move(texts);
      throw;
    }
    part.placed = placed;
    part.texts = std::move(texts);
    part.changed = changed;
    part.values = values;
  }

  TList& merged_;
  const bool byTexts_;
  SideCards sides_[kSides];
  std::size_t all_ = 0;  // the cards of all sides
  LargeBlock<char> workspace_;
  std::uint64_t* slots_ = nullptr;
  Group* groups_ = nullptr;
  BaseRecord* baseRecords_ = nullptr;
  OursRecord* oursRecords_ = nullptr;
  TheirsRecord* theirsRecords_ = nullptr;
  Table tables_[kTables];
  std::vector<std::pair<Side, std::size_t>> hashParts_;
  std::vector<MergedPart> mergedParts_;
  std::size_t threads_ = 1;
  std::atomic<std::size_t> next_[4] = {};
  int stepsDone_ = 0;
  std::size_t total_ = 0;
  char* arena_ = nullptr;
  std::mutex failing_;
  std::atomic<bool> failed_ = false;
  std::atomic<bool> collided_ = false;
  std::exception_ptr error_;
};

template <typename T>
const T& pick(const T* base, const T& ours, const T& theirs) {
  if (base != nullptr && ours == *base) return theirs;
  return ours;
}

CardFileHeader mergeHeader(const CardFileHeader* b, const CardFileHeader& o,
                           const CardFileHeader& t) {
  CardFileHeader h = o;
  if (b == nullptr) return h;
  h.formatWord = pick(&b->formatWord, o.formatWord, t.formatWord);
  h.banner = pick(&b->banner, o.banner, t.banner);
  h.motherFont = pick(&b->motherFont, o.motherFont, t.motherFont);
  h.foreignFont = pick(&b->foreignFont, o.foreignFont, t.foreignFont);
  h.motherLayoutName = pick(&b->motherLayoutName, o.motherLayoutName, t.motherLayoutName);
  h.foreignLayoutName = pick(&b->foreignLayoutName, o.foreignLayoutName, t.foreignLayoutName);
  h.barDefinition = pick(&b->barDefinition, o.barDefinition, t.barDefinition);
  h.barOffsetX = pick(&b->barOffsetX, o.barOffsetX, t.barOffsetX);
  h.barOffsetY = pick(&b->barOffsetY, o.barOffsetY, t.barOffsetY);
  h.stripFlag = pick(&b->stripFlag, o.stripFlag, t.stripFlag);
  h.barSwitchedOn = pick(&b->barSwitchedOn, o.barSwitchedOn, t.barSwitchedOn);
  h.learningDelay = pick(&b->learningDelay, o.learningDelay, t.learningDelay);
  h.trainingLanguage = pick(&b->trainingLanguage, o.trainingLanguage, t.trainingLanguage);
  h.lastTrainingKind = pick(&b->lastTrainingKind, o.lastTrainingKind, t.lastTrainingKind);
  for (std::size_t i = 0; i < h.reservedTexts.size(); ++i)
    h.reservedTexts[i] = pick(&b->reservedTexts[i], o.reservedTexts[i], t.reservedTexts[i]);
  return h;
}

std::int32_t clamped(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t clampedSum(std::int64_t a, std::int64_t b) {
  return clamped(a + b);
}

// The day records of a file by their date (Julian day); unused records and dates that are no
// calendar date are left out. A program that ran since the day before opens a second record of
// a date another machine's file already held: the counts of both are that day's.
std::map<std::int64_t, DayRecord> byDate(const TStatistics* statistics) {
  std::map<std::int64_t, DayRecord> records;
  if (statistics == nullptr) return records;
  for (const DayRecord& r : statistics->days) {
    if (r.day == 0 || !IsValidDate(r.year, r.month, r.day)) continue;
    const auto [at, added] = records.try_emplace(JulianDay(r.year, r.month, r.day), r);
    if (added) continue;
    DayRecord& day = at->second;
    for (std::size_t c = 0; c < 4; ++c) {
      day.answered[c] = clampedSum(day.answered[c], r.answered[c]);
      day.right[c] = clampedSum(day.right[c], r.right[c]);
    }
    day.newToday = clampedSum(day.newToday, r.newToday);
  }
  return records;
}

// The counted fields of a record: answered 1..4, right 1..4, new today.
constexpr std::size_t kCounts = 9;
std::int32_t& countOf(DayRecord& r, std::size_t i) {
  return i < 4 ? r.answered[i] : i < 8 ? r.right[i - 4] : r.newToday;
}
std::int64_t countOf(const DayRecord* r, std::size_t i) {
  if (r == nullptr) return 0;
  return i < 4 ? r->answered[i] : i < 8 ? r->right[i - 4] : r->newToday;
}

std::unique_ptr<TStatistics> mergeStatistics(const CardFileSide* base, const CardFileSide& ours,
                                             const CardFileSide& theirs, std::int64_t& answers) {
  answers = 0;
  if (ours.statistics == nullptr && theirs.statistics == nullptr) return nullptr;
  const auto b = byDate(base != nullptr ? base->statistics : nullptr);
  const auto o = byDate(ours.statistics);
  const auto t = byDate(theirs.statistics);
  std::vector<std::int64_t> dates;
  for (const auto& entry : o) dates.push_back(entry.first);
  for (const auto& entry : t)
    if (!o.contains(entry.first)) dates.push_back(entry.first);
  std::sort(dates.begin(), dates.end(), std::greater<>());
  if (dates.size() > TStatistics::kDays) dates.resize(TStatistics::kDays);

  auto merged = std::make_unique<TStatistics>();
  merged->reserved =
      ours.statistics != nullptr ? ours.statistics->reserved : theirs.statistics->reserved;
  const auto find = [](const auto& records, std::int64_t date) -> const DayRecord* {
    const auto found = records.find(date);
    return found == records.end() ? nullptr : &found->second;
  };
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const DayRecord* br = find(b, dates[i]);
    const DayRecord* orr = find(o, dates[i]);
    const DayRecord* tr = find(t, dates[i]);
    DayRecord& m = merged->days[i];
    m = orr != nullptr ? *orr : *tr;  // the date, the stock and the total; the counts follow
    for (std::size_t c = 0; c < kCounts; ++c) {
      const std::int64_t bv = countOf(br, c), ov = countOf(orr, c), tv = countOf(tr, c);
      std::int64_t came = 0;  // what the other side added to the day
      if (base == nullptr) {
        countOf(m, c) = clamped(std::max(ov, tv));
        came = tv - ov;
      } else {
        // A side without the date has rolled it out: it added nothing to it.
        const std::int64_t dO = orr != nullptr ? ov - bv : 0;
        const std::int64_t dT = tr != nullptr ? tv - bv : 0;
        countOf(m, c) = clamped(bv + dO + dT);
        came = dT;
      }
      if (c < 4 && came > 0) answers += came;
    }
  }
  return merged;
}

// A count as the messages show it: 1234567 as "1,234,567".
std::string withThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

}  // namespace

CardFileSide SideOf(const DecodedCardFile& file) {
  return CardFileSide{file.header, file.statisticsAnnounced ? file.statistics.get() : nullptr,
                      file.cards};
}

std::string MergeSummaryText(const MergeSummary& summary) {
  const std::string answers = withThousands(static_cast<std::size_t>(summary.answers));
  const std::string cards = withThousands(summary.newCards);
  const bool oneAnswer = summary.answers == 1;
  const bool oneCard = summary.newCards == 1;
  if (oneAnswer && oneCard)
    return FillIn(Tr("%1 answer and %2 new card from the other copy."), {answers, cards});
  if (oneAnswer)
    return FillIn(Tr("%1 answer and %2 new cards from the other copy."), {answers, cards});
  if (oneCard)
    return FillIn(Tr("%1 answers and %2 new card from the other copy."), {answers, cards});
  return FillIn(Tr("%1 answers and %2 new cards from the other copy."), {answers, cards});
}

MergedCardFile MergeCardFiles(const CardFileSide* base, const CardFileSide& ours,
                              const CardFileSide& theirs, const Date& today,
                              std::size_t cardsPerPart) {
  MergedCardFile result;
  MergeSummary& summary = result.summary;
  summary.threeWay = base != nullptr;
  TList& cards = result.file.cards;
  DecodedCardFile::ValueCounts& counts = result.file.valueCounts;
  if (!MergeWork(base, ours, theirs, cardsPerPart, false, cards).Run(summary, counts))
    MergeWork(base, ours, theirs, cardsPerPart, true, cards).Run(summary, counts);
  DecodedCardFile& file = result.file;
  file.status = Status();
  file.header = mergeHeader(base != nullptr ? &base->header : nullptr, ours.header, theirs.header);
  file.header.cardCount = static_cast<std::int32_t>(
      std::min<std::size_t>(cards.Size(), std::numeric_limits<std::int32_t>::max()));
  file.spareFont = file.header.motherFont;
  file.spareLayoutName = file.header.motherLayoutName;
  file.layoutNamesRead = true;
  file.statistics = mergeStatistics(base, ours, theirs, summary.answers);
  file.statisticsAnnounced = file.statistics != nullptr && (file.header.formatWord & 2) == 0;
  if (!file.statisticsAnnounced) file.statistics.reset();
  if (file.statistics != nullptr) {
    // Today's record holds the stock of the merged cards, as a record opened today would.
    const std::int64_t todayDate = JulianDay(today.year, today.month, today.day);
    for (DayRecord& r : file.statistics->days) {
      if (r.day == 0 || JulianDay(r.year, r.month, r.day) != todayDate) continue;
      const auto n = [&](std::size_t value) {
        return static_cast<std::int32_t>(counts[0][value] + counts[1][value]);
      };
      r.stock = {n(0) + n(6) + n(1) + n(7), n(2) + n(8), n(3) + n(9), n(4) + n(10), n(5) + n(11)};
      r.total = file.header.cardCount;
      break;
    }
  }
  return result;
}

int ChooseBase(const std::vector<CardFileSide>& candidates, const CardFileSide& ours,
               const CardFileSide& theirs) {
  const auto o = byDate(ours.statistics);
  const auto t = byDate(theirs.statistics);
  // How many cards of each pair of texts a side holds.
  using Counts = std::unordered_map<TextKey, std::uint32_t, TextKeyHash>;
  const auto countCards = [](const TList& cards) {
    Counts counts;
    counts.reserve(cards.Size());
    for (std::size_t p = 0; p < cards.Size(); ++p)
      ++counts[TextKey{cards.At(p).GetForeignText(), cards.At(p).GetMotherText()}];
    return counts;
  };
  const Counts oc = countCards(ours.cards);
  const Counts tc = countCards(theirs.cards);
  int chosen = -1;
  std::size_t fewestMissing = 0;
  std::int64_t most = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    bool below = true;
    std::int64_t answers = 0;
    for (const auto& [date, record] : byDate(candidates[i].statistics)) {
      for (const auto* side : {&o, &t}) {
        const auto at = side->find(date);
        static const DayRecord kNothing{};
        // A side whose records are all in use may have rolled the day out; otherwise it never
        // had the day's answers.
        if (at == side->end() && side->size() >= TStatistics::kDays) continue;
        const DayRecord& r = at == side->end() ? kNothing : at->second;
        for (std::size_t c = 0; c < 4; ++c)
          below = below && record.answered[c] <= r.answered[c] && record.right[c] <= r.right[c];
        below = below && record.newToday <= r.newToday;
      }
      for (std::size_t c = 0; c < 4; ++c) answers += record.answered[c];
      answers += record.newToday;
    }
    if (!below) continue;
    // Cards are seldom removed: a version with cards that neither side still holds is more
    // likely one that went apart from the other side than one both came from.
    std::size_t missing = 0;
    for (const auto& [key, n] : countCards(candidates[i].cards)) {
      for (const Counts* side : {&oc, &tc}) {
        const auto at = side->find(key);
        const std::uint32_t held = at == side->end() ? 0 : at->second;
        if (held < n) missing += n - held;
      }
    }
    if (chosen < 0 || missing < fewestMissing || (missing == fewestMissing && answers > most)) {
      chosen = static_cast<int>(i);
      fewestMissing = missing;
      most = answers;
    }
  }
  return chosen;
}

}  // namespace vocanto
