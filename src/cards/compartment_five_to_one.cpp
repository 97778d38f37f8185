// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/compartment_five_to_one.h"

#include "cards/compartment_move.h"
#include "state/global.h"

namespace vocanto {

// Lists the cards in the fifth compartment of one direction and sends chosen ones back to the
// first. Both steps take the compartment value from the same direction, so the rows and the move
// agree on which cards qualify. The positions carried by the rows are what the move expects.
std::int32_t FifthCompartmentValue(Direction direction) {
  return direction == Direction::foreign ? 5 : 11;
}

std::int32_t FirstCompartmentValue(Direction direction) {
  return direction == Direction::foreign ? 1 : 7;
}

std::vector<SortedCard> FifthCompartmentRows(const Global& g, Direction direction) {
  const std::int32_t fifth = FifthCompartmentValue(direction);
  return SortedCards(
      g, direction == Direction::foreign ? Direction::mother : Direction::foreign,
      [direction, fifth](const TCards& card) { return card.GetCompartment(direction) == fifth; });
}

void MoveToFirstCompartment(Global& g, Direction direction,
                            const std::vector<std::size_t>& positions) {
  const std::int32_t fifth = FifthCompartmentValue(direction);
  const std::int32_t first = FirstCompartmentValue(direction);
  for (const std::size_t position : positions) {
    if (position >= g.cards.Size()) continue;
    TCards& card = g.cards.At(position);
    // Kept safe: a position named twice, or not holding such a card, leaves the counters exact.
    if (card.GetCompartment(direction) != fifth) continue;
    // With today at 100 the card becomes due on 99. The counter move takes the values checked
    // above, 5 to 1 or 11 to 7, so it does not depend on the set just replaced.
    card.SetSet(direction, ScheduleSet{g.today - 1, first, 0});
    MoveCompartmentCount(g, fifth, first);
    g.cardFileChanged = true;
  }
}

}  // namespace vocanto
