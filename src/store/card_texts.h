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
    n = (n + 1) & ~std::size_t{1};
    if (n + kSlack > left_) return allocateInNewChunk(n);
    char* at = free_;
    free_ += n;
    left_ -= n;
    return at;
  }
  static constexpr std::size_t kSlack = 32;
  // The size of the next chunk, for a reader that knows roughly how much is coming.
  void ExpectBytes(std::size_t n) { expected_ = n; }
  void Clear();
  std::size_t bytesHeld() const { return held_; }

 private:
  char* allocateInNewChunk(std::size_t n);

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
  // The same into the arena, for texts each of which can be read for kReadAhead bytes from its
  // start (texts in the bytes of a stream, not at their end): short texts are then copied in
  // whole steps, past their ends. Inline: it is the copying of every card of a load.
  static constexpr std::size_t kReadAhead = 32;
  void SetAllReadAhead(const char* const (&text)[kSlots], const std::uint32_t (&length)[kSlots],
                       TextArena& arena);
  bool inArena() const { return (bits_ & kArenaBit) != 0; }
  bool empty() const { return bits_ == 0; }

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

inline void CardTexts::SetAllReadAhead(const char* const (&text)[kSlots],
                                      const std::uint32_t (&length)[kSlots], TextArena& arena) {
  static_assert(TextArena::kSlack >= kReadAhead && kSlots <= 8);
  std::size_t sum = 0;
  std::uint32_t anyLength = 0;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    sum += length[slot];
    anyLength |= length[slot];
  }
  // Lengths of one byte each, and texts shorter than a step: a call to memcpy costs more than
  // copying the short texts of a card.
  if (anyLength >= kReadAhead) {
    SetAll({std::string_view(text[0], length[0]), std::string_view(text[1], length[1]),
            std::string_view(text[2], length[2]), std::string_view(text[3], length[3]),
            std::string_view(text[4], length[4]), std::string_view(text[5], length[5])},
           &arena);
    return;
  }
  if (sum == 0) {
    release();
    return;
  }
  char* const block = arena.Allocate(sum + kSlots);
  std::uint64_t lengths = 0;
  for (std::size_t slot = 0; slot < kSlots; ++slot)
    lengths |= static_cast<std::uint64_t>(length[slot]) << (8 * slot);
  // The bytes after the lengths are the texts', written next (the lengths are little-endian).
  std::memcpy(block, &lengths, sizeof lengths);
  char* at = block + kSlots;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    std::memcpy(at, text[slot], kReadAhead);
    at += length[slot];
  }
  if (bits_ != 0) release();
  bits_ = reinterpret_cast<std::uintptr_t>(block) | kArenaBit;
}

}  // namespace vocanto
