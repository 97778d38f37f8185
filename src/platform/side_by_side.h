// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work over many items split into pieces that run on several processors at once: the long
// lists (sorting a million cards) that must not keep a window waiting, and the loads and merges
// of large card files, whose threads start side by side and meet between their steps.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace vocanto {

// The number of pieces SideBySide splits n items into when each piece holds at least
// `minimumPiece` items: 1 for small n, at most the processors (and at most 16).
std::size_t PiecesFor(std::size_t n, std::size_t minimumPiece);

// Calls work(piece, from, to) for `pieces` consecutive ranges covering [0, n), each on a thread
// of its own (the calling thread takes the first), and returns when all are done.
void SideBySide(
    std::size_t n, std::size_t pieces,
    const std::function<void(std::size_t piece, std::size_t from, std::size_t to)>& work);

// Runs work(p) for each p from `from` to `to`, the upper half on a thread of its own that
// splits its half the same way: the threads start side by side, where starting them one after
// another would cost as much as decoding thousands of cards. `from` runs on the calling thread.
// A p whose thread cannot start leaves the barrier `sync` (which the others meet between the
// steps of their work), so that the others do not wait for it; its work is not done.
template <typename Work, typename Barrier>
void RunSpread(std::size_t from, std::size_t to, Work& work, Barrier& sync) {
  while (to - from > 1) {
    const std::size_t mid = from + (to - from + 1) / 2;
    std::thread upper;
    try {
      upper = std::thread([&work, &sync, mid, to] { RunSpread(mid, to, work, sync); });
    } catch (...) {
      for (std::size_t p = mid; p < to; ++p) sync.arrive_and_drop();
    }
    RunSpread(from, mid, work, sync);
    if (upper.joinable()) upper.join();
    return;
  }
  work(from);
}

}  // namespace vocanto
