// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sending cards that have reached compartment 5 back to compartment 1 of one direction, due at
// once. The dialog keeps its own direction, shows the rows
// and calls the move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cards/sorted_cards.h"
#include "state/global.h"

namespace vocanto {

// The compartment values of compartments 5 and 1 in a direction: 5 and 1, or 11 and 7.
std::int32_t FifthCompartmentValue(Direction direction);
std::int32_t FirstCompartmentValue(Direction direction);

// The cards in compartment 5 of the direction, by their shown text in that direction (the
// mother-tongue text in the foreign-language direction), sorted.
std::vector<SortedCard> FifthCompartmentRows(const Global& global, Direction direction);

// Moves the cards at these card-list positions to compartment 1 of the direction, due the day
// before the program's day, wrong-last-time flag cleared; the other direction is not touched.
// The counters follow, and the card file changed flag is set. Positions of cards that are not
// in compartment 5 of that direction are passed over.
void MoveToFirstCompartment(Global& global, Direction direction,
                            const std::vector<std::size_t>& positions);

}  // namespace vocanto
