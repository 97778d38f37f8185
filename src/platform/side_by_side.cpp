// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/side_by_side.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vocanto {

std::size_t PiecesFor(std::size_t n, std::size_t minimumPiece) {
  const std::size_t processors =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
  return std::clamp<std::size_t>(n / std::max<std::size_t>(minimumPiece, 1), 1, processors);
}

void SideBySide(std::size_t n, std::size_t pieces,
                const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  pieces = std::max<std::size_t>(pieces, 1);
  // A piece that fails (out of memory) fails the whole, on the calling thread, once every
  // piece has ended.
  std::vector<std::exception_ptr> failures(pieces);
  const auto run = [&](std::size_t piece) {
    try {
      work(piece, n * piece / pieces, n * (piece + 1) / pieces);
    } catch (...) {
      failures[piece] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(pieces - 1);
  for (std::size_t piece = 1; piece < pieces; ++piece) {
    try {
      helpers.emplace_back(run, piece);
    } catch (const std::system_error&) {
      // Without another thread the piece is done here.
      run(piece);
    }
  }
  run(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vocanto
