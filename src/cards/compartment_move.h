// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compartment counters: how many cards hold each compartment value 0..11, every card
// counted once in each direction. These are the only operations that write them, so that the
// counters follow every card that moves between compartments, comes into the list or leaves it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vocanto {

class Global;
class TCards;

// Moves one card's count, in one direction, from compartment value `from` to `to`. A value
// outside 0..11 (only a damaged card holds one) is not counted: a card moved from such a value
// is counted in, one moved to such a value is counted out.
void MoveCompartmentCount(Global& global, std::int32_t from, std::int32_t to);

// A new card counted in: once under each direction's new-card value (0 and 6).
void CountNewCardIn(Global& global);
// A card leaving the list counted out, under its value in each direction.
void CountCardOut(Global& global, const TCards& card);
// `count` cards counted in under `value`, as a load counts the values its decoder found.
void CountCardsIn(Global& global, std::int32_t value, std::size_t count);
// No card counted: the start of a load, a new user's empty card file.
void ClearCompartmentCounts(Global& global);

}  // namespace vocanto
