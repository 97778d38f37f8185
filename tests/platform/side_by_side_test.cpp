// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace vocanto {
namespace {

TEST(SideBySideTest, ThePiecesCoverEveryItemOnceInOrder) {
  for (const std::size_t n : {0, 1, 7, 100, 100'003}) {
    for (const std::size_t pieces : {1, 2, 3, 16}) {
      std::vector<int> seen(n, 0);
      std::vector<std::size_t> from(pieces), to(pieces);
      // Each piece gets a half-open range [a, b) and writes only its own slots, so the pieces need
      // no lock even when they run at once. With fewer items than pieces some ranges are empty.
      SideBySide(n, pieces, [&](std::size_t piece, std::size_t a, std::size_t b) {
        from[piece] = a;
        to[piece] = b;
        for (std::size_t i = a; i < b; ++i) ++seen[i];
      });
      EXPECT_EQ(seen, std::vector<int>(n, 1)) << n << " items, " << pieces << " pieces";
      EXPECT_EQ(from[0], 0u);
      EXPECT_EQ(to[pieces - 1], n);
      for (std::size_t p = 1; p < pieces; ++p) EXPECT_EQ(from[p], to[p - 1]);
    }
  }
  // Ten items are too few to divide by 4096, so one piece does; a million would make about 244,
  // but the count stays within 16.
  EXPECT_EQ(PiecesFor(10, 4096), 1u);
  EXPECT_GE(PiecesFor(1'000'000, 4096), 1u);
  EXPECT_LE(PiecesFor(1'000'000, 4096), 16u);
}

TEST(SideBySideTest, AFailedPieceFailsTheWholeAfterEveryPieceEnded) {
  std::atomic<int> ended{0};
  EXPECT_THROW(SideBySide(8, 4,
                          [&](std::size_t piece, std::size_t, std::size_t) {
                            // Counted before the throw, so the failing piece is included and the
                            // total must reach 4.
                            ++ended;
                            if (piece == 2) throw std::runtime_error("no room");
                          }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 4);
}

}  // namespace
}  // namespace vocanto
