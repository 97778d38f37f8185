// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work over many items split into pieces that run on several processors at once, for the long
// lists (sorting a million cards) that must not keep a window waiting.
#pragma once

#include <cstddef>
#include <functional>

namespace vocanto {

// The number of pieces SideBySide splits n items into when each piece holds at least
// `minimumPiece` items: 1 for small n, at most the processors (and at most 16).
std::size_t PiecesFor(std::size_t n, std::size_t minimumPiece);

// Calls work(piece, from, to) for `pieces` consecutive ranges covering [0, n), each on a thread
// of its own (the calling thread takes the first), and returns when all are done.
void SideBySide(
    std::size_t n, std::size_t pieces,
    const std::function<void(std::size_t piece, std::size_t from, std::size_t to)>& work);

}  // namespace vocanto
