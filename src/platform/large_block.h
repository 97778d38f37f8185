// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory for large blocks that are filled soon after they are taken (a file read whole, the
// cards and texts of a load): backed by huge pages where the system offers them, so that
// filling them takes a page fault every 2 MiB rather than every 4 KiB.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace vocanto {

struct LargeBlockFree {
  void operator()(void* block) const { std::free(block); }
};
template <typename T>
using LargeBlock = std::unique_ptr<T, LargeBlockFree>;

// At least `n` bytes, aligned for any object; throws std::bad_alloc when there is no memory.
void* AllocateLarge(std::size_t n);

template <typename T>
LargeBlock<T> MakeLargeBlock(std::size_t n) {
  return LargeBlock<T>(static_cast<T*>(AllocateLarge(n)));
}

}  // namespace vocanto
