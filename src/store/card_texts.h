// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of one card, kept in a single block: the learner's collection can hold hundreds of
// thousands of cards, most texts are short and the reserved texts are empty. The block of a
// card read from a card file lies in the text arena of its list (one per load); a text set
// later makes a block of the card's own, so the arena never changes after the load.
// Setting a text makes a new block: views of the old texts end with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/large_block.h"

namespace vocanto {

// Memory for the text blocks of one list, handed out in large chunks and given back all at once.
class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  // The moved-from arena is empty, and hands out nothing of the chunks it gave away.
  TextArena(TextArena&& other) noexcept { *this = std::move(other); }
  TextArena& operator=(TextArena&& other) noexcept {
    if (this != &other) {
      chunks_ = std::move(other.chunks_);
      other.chunks_.clear();
      free_ = std::exchange(other.free_, nullptr);
      left_ = std::exchange(other.left_, 0);
      expected_ = std::exchange(other.expected_, 0);
      held_ = std::exchange(other.held_, 0);
    }
    return *this;
  }

  // `n` bytes at an even address, valid until Clear or the arena's end. The kSlack bytes after
  // them lie in the arena too, unused: a block may be filled in steps that overshoot its end.
  char* Allocate(std::size_t n) {
    char* at = Room(n);
    Take(n);
    return at;
  }
  static constexpr std::size_t kSlack = 32;
  // Room for a block of up to `n` bytes (and kSlack), at an even address, for a writer that
  // learns the block's size as it fills it; Take(size) then hands the first `size` bytes out.
  char* Room(std::size_t n) {
    if (n + 1 + kSlack > left_) newChunk(n + 1 + kSlack);
    return free_;
  }
  void Take(std::size_t n) {
    n = (n + 1) & ~std::size_t{1};
    free_ += n;
    left_ -= n;
  }
  // The size of the next chunk, for a reader that knows roughly how much is coming.
  void ExpectBytes(std::size_t n) { expected_ = n; }
  // An arena that hands out the `n` bytes at `at` (an even address) first, memory it does not
  // own (it must outlive what the arena hands out), then chunks of its own: for a reader that
  // fills a share of another arena's block, whose chunks are then Absorb-ed.
  static TextArena Borrowing(char* at, std::size_t n) {
    TextArena arena;
    arena.free_ = at;
    arena.left_ = n;
    return arena;
  }
  // Takes over the chunks of `other`, which is empty afterwards.
  void Absorb(TextArena&& other);
  void Clear();
  std::size_t BytesHeld() const { return held_; }

 private:
  void newChunk(std::size_t atLeast);

  std::vector<LargeBlock<char>> chunks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
  std::size_t expected_ = 0;
  std::size_t held_ = 0;
};

class CardTexts {
 public:
  enum Slot : std::size_t { kForeign, kMother, kNote, kReserved1, kReserved2, kReserved3, kSlots };
  using All = std::array<std::string_view, kSlots>;

  CardTexts() = default;
  // Copies and moves leave the copy with a block of its own: texts never point into the arena
  // of a list they were taken from.
  CardTexts(const CardTexts& other);
  CardTexts& operator=(const CardTexts& other);
  CardTexts(CardTexts&& other) noexcept;
  CardTexts& operator=(CardTexts&& other) noexcept;
  ~CardTexts() { release(); }

  std::string_view Get(Slot slot) const;
  All GetAll() const;
  void Set(Slot slot, std::string_view text);
  // Sets all texts; with an arena the block is taken from it.
  void SetAll(const All& texts, TextArena* arena = nullptr);
  // The texts of `other`, their block copied as it lies into one taken from the arena.
  void CopyInto(const CardTexts& other, TextArena& arena);
  // Short texts of a stream can be copied in whole steps of kReadAhead bytes, past their ends,
  // where that many bytes can be read.
  static constexpr std::size_t kReadAhead = 32;
  // Takes `block` of `n` bytes from the arena's room (see TextArena::Room) as the texts, in the
  // layout below; null for empty texts.
  void TakeArenaBlock(char* block, std::size_t n, TextArena& arena) {
    if (block != nullptr) arena.Take(n);
    if (bits_ != 0) release();
    bits_ = block != nullptr ? reinterpret_cast<std::uintptr_t>(block) | kArenaBit : 0;
  }
  bool InArena() const { return (bits_ & kArenaBit) != 0; }
  // The bytes of an arena that the block of texts of these lengths takes, rounded as the arena
  // hands them out (0 when all are empty: such texts take no block).
  static std::size_t ArenaBytes(const std::uint32_t (&lengths)[kSlots]);
  // Exchanges the blocks as they are, arena or not: only for cards of one list.
  void SwapInList(CardTexts& other) noexcept { std::swap(bits_, other.bits_); }
  bool IsEmpty() const { return bits_ == 0; }

 private:
  static constexpr std::uintptr_t kArenaBit = 1;
  const char* data() const { return reinterpret_cast<const char*>(bits_ & ~kArenaBit); }
  void release();
  void adopt(const CardTexts& other);
  // Zero when every text is empty; otherwise the block's address (its lowest bit set for a block
  // in an arena). A block holds the six lengths, each as 7-bit groups lowest first with the top
  // bit marking a further group, then the texts one after another.
  std::uintptr_t bits_ = 0;
};

}  // namespace vocanto
