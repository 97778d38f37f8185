// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/card_inventory.h"

#include <cstdint>

namespace vocanto {

std::array<InventoryRow, 2> InventoryCells(const CompartmentCounters& count) {
  std::array<InventoryRow, 2> rows;
  for (std::size_t row = 0; row < 2; ++row) {
    const std::size_t base = row == 0 ? 0 : 6;
    rows[row][0] = std::to_string(count[base]);
    // Kept safe: added in 64 bits, so two counters from a damaged file cannot overflow.
    rows[row][1] = std::to_string(std::int64_t{count[base]} + count[base + 1]);
    for (std::size_t n = 2; n <= 5; ++n) rows[row][n] = std::to_string(count[base + n]);
  }
  return rows;
}

}  // namespace vocanto
