// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_texts.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vocanto {

namespace {

// A new chunk has at least this size, so many small blocks share one allocation.
constexpr std::size_t kSmallestChunk = 64 * 1024;
constexpr std::size_t kLargestChunk = 64 * 1024 * 1024;

// The number of bytes putLength writes for `n`, one per 7 bits. For 300 the loop runs once (300 >>
// 7 is 2), giving 2. SetAll sizes its block with this, so the two must agree.
std::size_t lengthSize(std::size_t n) {
  if (n < 0x80) return 1;
  std::size_t size = 1;
  while (n >= 0x80) {
    n >>= 7;
    ++size;
  }
  return size;
}

// Writes the lowest 7 bits first, the top bit set on every byte but the last: 300 becomes 0xAC (44
// with the top bit) and 0x02. Returns the place after the length.
char* putLength(char* at, std::size_t n) {
  if (n < 0x80) {
    *at = static_cast<char>(n);
    return at + 1;
  }
  while (n >= 0x80) {
    *at++ = static_cast<char>(0x80 | (n & 0x7F));
    n >>= 7;
  }
  *at++ = static_cast<char>(n);
  return at;
}

// Reads back what putLength wrote and returns the place after it. There is no end to check
// against: `at` must point at a complete length.
const char* getLength(const char* at, std::size_t& n) {
  if ((static_cast<unsigned char>(*at) & 0x80) == 0) {
    n = static_cast<unsigned char>(*at);
    return at + 1;
  }
  n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return at;
  }
}

}  // namespace

void TextArena::newChunk(std::size_t atLeast) {
  // The expected size counts only between the two limits, and for one chunk, as it is cleared
  // next. With nothing expected the chunk has 64 KiB; a larger `atLeast` overrides even the upper
  // limit. What was left of the previous chunk stays unused.
  std::size_t chunk = std::max(kSmallestChunk, std::min(expected_, kLargestChunk));
  expected_ = 0;
  chunk = std::max(chunk, atLeast);
  chunks_.push_back(MakeLargeBlock<char>(chunk));
  free_ = chunks_.back().get();
  left_ = chunk;
  held_ += chunk;
}

void TextArena::Absorb(TextArena&& other) {
  // free_ and left_ stay as they are, so the next block still comes from this arena's own current
  // chunk, not from the rest of an absorbed one.
  for (LargeBlock<char>& chunk : other.chunks_) chunks_.push_back(std::move(chunk));
  held_ += other.held_;
  other.Clear();
}

void TextArena::Clear() {
  chunks_.clear();
  free_ = nullptr;
  left_ = 0;
  expected_ = 0;
  held_ = 0;
}

void CardTexts::release() {
  // An arena block belongs to its arena and goes with it; only a block from new[] is deleted here.
  if (bits_ != 0 && !InArena()) delete[] data();
  bits_ = 0;
}

void CardTexts::adopt(const CardTexts& other) {
  SetAll(other.GetAll());
}

CardTexts::CardTexts(const CardTexts& other) {
  adopt(other);
}

CardTexts& CardTexts::operator=(const CardTexts& other) {
  if (this != &other) SetAll(other.GetAll());
  return *this;
}

CardTexts::CardTexts(CardTexts&& other) noexcept {
  // A block in an arena cannot change hands, since the arena frees it. It is copied, and `other`
  // keeps its texts.
  if (other.InArena()) {
    adopt(other);
  } else {
    bits_ = other.bits_;
    other.bits_ = 0;
  }
}

CardTexts& CardTexts::operator=(CardTexts&& other) noexcept {
  if (this == &other) return *this;
  if (other.InArena()) {
    SetAll(other.GetAll());
  } else {
    release();
    bits_ = other.bits_;
    other.bits_ = 0;
  }
  return *this;
}

std::string_view CardTexts::Get(Slot slot) const {
  if (bits_ == 0) return {};
  std::array<std::size_t, kSlots> lengths;
  const char* at = data();
  // All six lengths are decoded whatever the slot, because the texts start only after the last of
  // them. With lengths 3, 5, 0, 0, 0, 0 the second text starts at byte 6 + 3 = 9.
  for (std::size_t& n : lengths) at = getLength(at, n);
  for (std::size_t i = 0; i < slot; ++i) at += lengths[i];
  return {at, lengths[slot]};
}

CardTexts::All CardTexts::GetAll() const {
  if (bits_ == 0) return All{};
  std::size_t n[kSlots];
  const char* at = data();
  for (std::size_t& length : n) at = getLength(at, length);
  // Built from its values at once: zeroing the array first costs more than the decoding.
  const char* t0 = at;
  const char* t1 = t0 + n[0];
  const char* t2 = t1 + n[1];
  const char* t3 = t2 + n[2];
  const char* t4 = t3 + n[3];
  const char* t5 = t4 + n[4];
  return All{std::string_view(t0, n[0]), std::string_view(t1, n[1]), std::string_view(t2, n[2]),
             std::string_view(t3, n[3]), std::string_view(t4, n[4]), std::string_view(t5, n[5])};
}

void CardTexts::Set(Slot slot, std::string_view text) {
  All all = GetAll();
  all[slot] = text;
  SetAll(all);  // copies out of the old block before releasing it
}

std::size_t CardTexts::ArenaBytes(const std::uint32_t (&lengths)[kSlots]) {
  std::size_t n = 0;
  bool empty = true;
  for (const std::uint32_t length : lengths) {
    n += lengthSize(length) + length;
    empty = empty && length == 0;
  }
  // Rounded up to even as TextArena::Take does: texts of 3 and 4 bytes need 6 + 7 = 13 bytes and
  // take 14.
  return empty ? 0 : (n + 1) & ~std::size_t{1};
}

void CardTexts::CopyInto(const CardTexts& other, TextArena& arena) {
  if (other.bits_ == 0) {
    release();
    return;
  }
  const char* from = other.data();
  const char* at = from;
  std::size_t texts = 0;
  // Walks the lengths only to learn the block's size: the bytes they fill plus the sum they give.
  // The block is then copied without being encoded again.
  for (std::size_t i = 0; i < kSlots; ++i) {
    std::size_t n = 0;
    at = getLength(at, n);
    texts += n;
  }
  const auto n = static_cast<std::size_t>(at - from) + texts;
  char* block = arena.Allocate(n);
  std::memcpy(block, from, n);
  release();
  bits_ = reinterpret_cast<std::uintptr_t>(block) | kArenaBit;
}

void CardTexts::SetAll(const All& texts, TextArena* arena) {
  std::size_t n = 0;
  bool empty = true;
  for (std::string_view text : texts) {
    n += lengthSize(text.size()) + text.size();
    empty = empty && text.empty();
  }
  // No block is made for six empty texts, which keeps bits_ zero exactly when all are empty, as
  // IsEmpty relies on.
  if (empty) {
    release();
    return;
  }
  char* block = arena != nullptr ? arena->Allocate(n) : new char[n];
  char* at = block;
  for (std::string_view text : texts) at = putLength(at, text.size());
  for (std::string_view text : texts) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  // Only now may the old block go: `texts` can be views into it, as when Set changes one text and
  // passes the others on.
  release();
  bits_ = reinterpret_cast<std::uintptr_t>(block) | (arena != nullptr ? kArenaBit : 0);
}

}  // namespace vocanto
