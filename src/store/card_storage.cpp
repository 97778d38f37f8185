// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_storage.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vocanto {

namespace {
// Supplies the memory behind a card list: blocks of aligned chunks for the cards, and a single
// block that holds all seven scheduling columns one after another. Growing or clearing the columns
// changes their addresses, so column pointers must be fetched again afterwards.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

LargeBlock<char> CardChunkMemory(std::size_t count) {
  const std::size_t bytes = count * kCardChunkBytes;
  // The alignment lets ChunkOf find a chunk's header by masking a card's address.
  void* block = std::aligned_alloc(kCardChunkBytes, bytes);
  if (block == nullptr) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  if (bytes >= kHugePage) ::madvise(block, bytes, MADV_HUGEPAGE);
  return LargeBlock<char>(static_cast<char*>(block));
}

void ScheduleColumns::grow(std::size_t n) {
  // Doubling keeps repeated pushes cheap: the first push makes room for 64 entries, the 65th for
  // 128.
  const std::size_t capacity = std::max({n, capacity_ * 2, std::size_t{64}});
  // The day columns first, so that each column stays aligned for its type.
  LargeBlock<char> block = MakeLargeBlock<char>(capacity * (2 * sizeof(DayNumber) + 5));
  char* at = block.get();
  auto place = [&](auto*& column, std::size_t size) {
    using T = std::remove_reference_t<decltype(*column)>;
    T* moved = reinterpret_cast<T*>(at);
    // Copies only the first size_ entries; any set beyond them are lost unless extendTo has taken
    // them in first.
    if (size_ != 0) std::memcpy(moved, column, size_ * size);
    column = moved;
    at += capacity * size;
  };
  for (auto& column : dueDay) place(column, sizeof(DayNumber));
  for (auto& column : compartment) place(column, 1);
  for (auto& column : wrongFlag) place(column, 1);
  place(lastExamined, 1);
  // Replaced last, because the old block is the source of every copy above.
  block_ = std::move(block);
  capacity_ = capacity;
}

void ScheduleColumns::erase(std::size_t index) {
  // The index must be below size_, or this wraps around. Erasing 2 of 5 moves two entries down.
  const std::size_t after = size_ - index - 1;
  for (auto* column : dueDay)
    std::memmove(column + index, column + index + 1, after * sizeof(DayNumber));
  for (auto* column : compartment) std::memmove(column + index, column + index + 1, after);
  for (auto* column : wrongFlag) std::memmove(column + index, column + index + 1, after);
  std::memmove(lastExamined + index, lastExamined + index + 1, after);
  --size_;
}

void ScheduleColumns::swap(std::size_t a, std::size_t b) {
  for (std::size_t d = 0; d < 2; ++d) {
    std::swap(dueDay[d][a], dueDay[d][b]);
    std::swap(compartment[d][a], compartment[d][b]);
    std::swap(wrongFlag[d][a], wrongFlag[d][b]);
  }
  std::swap(lastExamined[a], lastExamined[b]);
}

void ScheduleColumns::clear() {
  block_.reset();
  for (std::size_t d = 0; d < 2; ++d) {
    dueDay[d] = nullptr;
    compartment[d] = nullptr;
    wrongFlag[d] = nullptr;
  }
  lastExamined = nullptr;
  size_ = 0;
  // With no capacity left, the next push allocates a new block.
  capacity_ = 0;
}

}  // namespace vocanto
