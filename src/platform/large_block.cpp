// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/large_block.h"

#include <sys/mman.h>

#include <new>

namespace vocanto {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Smaller blocks keep to small pages: a huge page is taken whole at its first touch, and the
// rounding would cost more memory than the faults cost time.
constexpr std::size_t kLargest = std::size_t{16} << 20;
}  // namespace

void* AllocateLarge(std::size_t n) {
  void* block = nullptr;
  if (n >= kLargest) {
    const std::size_t rounded = (n + kHugePage - 1) / kHugePage * kHugePage;
    block = std::aligned_alloc(kHugePage, rounded);
    // Only advice: without huge pages the block works the same.
    if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);
  } else {
    block = std::malloc(n == 0 ? 1 : n);
  }
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace vocanto
