// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card inventory view: how many cards lie in each compartment of the two directions.
#pragma once

#include <array>
#include <string>

#include "store/statistics.h"

namespace vocanto {

// Six cells per row: "New words", "Com. 1" .. "Com. 5". The "Com. 1" cell counts the new words
// as well. Row 0 is the foreign-language direction ("Foreign"), row 1 the mother-tongue
// direction ("Mother").
using InventoryRow = std::array<std::string, 6>;
std::array<InventoryRow, 2> InventoryCells(const CompartmentCounters& counters);

}  // namespace vocanto
