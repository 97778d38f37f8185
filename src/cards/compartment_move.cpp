// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/compartment_move.h"

#include "state/global.h"
#include "store/cards.h"

namespace vocanto {

namespace {

// Stands for "not in the list" in a move: no card is counted under it.
constexpr std::int32_t kUncounted = -1;

bool counted(std::int32_t value) {
  return value >= 0 && value < 12;
}

}  // namespace

void MoveCompartmentCount(Global& g, std::int32_t from, std::int32_t to) {
  if (from == to) return;
  if (counted(from)) --g.counters[static_cast<std::size_t>(from)];
  if (counted(to)) ++g.counters[static_cast<std::size_t>(to)];
}

void CountNewCardIn(Global& g) {
  MoveCompartmentCount(g, kUncounted, kForeignNew);
  MoveCompartmentCount(g, kUncounted, kMotherNew);
}

void CountCardOut(Global& g, const TCards& card) {
  MoveCompartmentCount(g, card.GetForeignSet().compartment, kUncounted);
  MoveCompartmentCount(g, card.GetMotherSet().compartment, kUncounted);
}

void CountCardsIn(Global& g, std::int32_t value, std::size_t count) {
  if (counted(value))
    g.counters[static_cast<std::size_t>(value)] += static_cast<std::int32_t>(count);
}

void ClearCompartmentCounts(Global& g) {
  g.counters.fill(0);
}

}  // namespace vocanto
