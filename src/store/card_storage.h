// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory a card list keeps its cards in: chunks of kCardChunkBytes at addresses that are a
// multiple of it, each beginning with a header, so that a card finds its list's scheduling
// columns and its index from its own address; and those columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/day_number.h"
#include "platform/large_block.h"

namespace vocanto {

// The scheduling fields of a card in one direction.
struct ScheduleSet {
  DayNumber dueDay;
  std::int32_t compartment;  // compartment value
  std::int32_t wrongFlag;    // 1 when the card was answered wrongly last time
  friend bool operator==(const ScheduleSet&, const ScheduleSet&) = default;
};

// The scheduling fields of the cards of one list, a column each, in the list's storage order
// (its end is the list's front), so that a walk over the list reads a few bytes a card, in
// order. Index [0] holds the mother-tongue direction, [1] the foreign-language one.
// Compartment values and wrong-answer flags are kept in a byte: a value the byte cannot hold
// (a damaged file's flag, say) keeps an extreme of the byte here and its exact value with its
// card, so that it is written back as it was read. Comparisons against the compartment values
// of the rules (0 to 11) come out the same for the byte as for the exact value.
class ScheduleColumns {
 public:
  ScheduleColumns() = default;
  ScheduleColumns(const ScheduleColumns&) = delete;
  ScheduleColumns& operator=(const ScheduleColumns&) = delete;

  // The columns, each with size() entries.
  DayNumber* dueDay[2] = {};
  std::int8_t* compartment[2] = {};
  std::int8_t* wrongFlag[2] = {};
  std::uint8_t* lastExamined = nullptr;

  std::size_t size() const { return size_; }
  // An entry at the end; the bytes take the values as they are (a card sets odd values itself).
  void push(const ScheduleSet& mother, const ScheduleSet& foreign, std::uint8_t last) {
    if (size_ == capacity_) grow(size_ + 1);
    set(size_, mother, foreign);
    lastExamined[size_++] = last;
  }
  // The sets of an entry; values outside a byte keep the byte's wrap (a card keeps them exactly).
  void set(std::size_t i, const ScheduleSet& mother, const ScheduleSet& foreign) {
    dueDay[0][i] = mother.dueDay;
    dueDay[1][i] = foreign.dueDay;
    compartment[0][i] = static_cast<std::int8_t>(mother.compartment);
    compartment[1][i] = static_cast<std::int8_t>(foreign.compartment);
    wrongFlag[0][i] = static_cast<std::int8_t>(mother.wrongFlag);
    wrongFlag[1][i] = static_cast<std::int8_t>(foreign.wrongFlag);
  }
  void pop() { --size_; }
  // Takes the entries up to n (at most the room reserved) as set: their writer has set them.
  void extendTo(std::size_t n) { size_ = n; }
  void erase(std::size_t index);
  void swap(std::size_t a, std::size_t b);
  void reserve(std::size_t n) {
    if (n > capacity_) grow(n);
  }
  void clear();

 private:
  // Room for at least n entries, the columns moved into one new block.
  void grow(std::size_t n);
  LargeBlock<char> block_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The beginning of every chunk of a list's cards.
struct CardChunkHeader {
  ScheduleColumns* columns;
  std::size_t first;  // the index of the chunk's first card
};
inline constexpr std::size_t kCardChunkBytes = std::size_t{64} * 1024;

// The header of the chunk the card at `card` lies in.
inline const CardChunkHeader& ChunkOf(const void* card) {
  return *reinterpret_cast<const CardChunkHeader*>(reinterpret_cast<std::uintptr_t>(card) &
                                                   ~(kCardChunkBytes - 1));
}

// The storage index of the card of `cardSize` bytes at `card`.
inline std::size_t CardIndexOf(const void* card, std::size_t cardSize) {
  const CardChunkHeader& chunk = ChunkOf(card);
  return chunk.first +
         (reinterpret_cast<std::uintptr_t>(card) - reinterpret_cast<std::uintptr_t>(&chunk + 1)) /
             cardSize;
}

// `count` chunks in one block; throws std::bad_alloc when there is no memory.
LargeBlock<char> CardChunkMemory(std::size_t count);

// The chunks of one list: the place of each card by its storage index. The cards themselves
// are made and destroyed by the list.
template <typename Card>
class CardChunks {
 public:
  static constexpr std::size_t kPerChunk =
      (kCardChunkBytes - sizeof(CardChunkHeader)) / sizeof(Card);
  static_assert(kCardChunkBytes % alignof(Card) == 0 &&
                sizeof(CardChunkHeader) % alignof(Card) == 0);

  CardChunks() = default;
  CardChunks(const CardChunks&) = delete;
  CardChunks& operator=(const CardChunks&) = delete;
  // The moved-from chunks are none.
  CardChunks(CardChunks&& other) noexcept
      : chunks_(std::exchange(other.chunks_, {})), blocks_(std::exchange(other.blocks_, {})) {}
  CardChunks& operator=(CardChunks&& other) noexcept {
    if (this != &other) {
      chunks_ = std::exchange(other.chunks_, {});
      blocks_ = std::exchange(other.blocks_, {});
    }
    return *this;
  }

  // The place of the card of storage index `index`, below room().
  Card& at(std::size_t index) const {
    return reinterpret_cast<Card*>(chunks_[index / kPerChunk] +
                                   sizeof(CardChunkHeader))[index % kPerChunk];
  }
  // How many cards the chunks have places for.
  std::size_t room() const { return chunks_.size() * kPerChunk; }
  bool empty() const { return chunks_.empty(); }
  // Places for `count` chunks of cards more, taken at once, their cards' columns `columns`.
  void add(std::size_t count, ScheduleColumns* columns) {
    chunks_.reserve(chunks_.size() + count);
    LargeBlock<char> block = CardChunkMemory(count);
    char* at = block.get();
    blocks_.push_back(std::move(block));
    for (std::size_t i = 0; i < count; ++i, at += kCardChunkBytes) {
      new (at) CardChunkHeader{columns, chunks_.size() * kPerChunk};
      chunks_.push_back(at);
    }
  }
  // Gives the memory back; the cards in it must have been destroyed (or own nothing).
  void clear() {
    chunks_.clear();
    blocks_.clear();
  }

 private:
  std::vector<char*> chunks_;             // each kCardChunkBytes, aligned to it
  std::vector<LargeBlock<char>> blocks_;  // the memory of the chunks
};

}  // namespace vocanto
