// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of a sorted card list: which cards it shows, by which of their texts, in the order a
// person reads them. The card edit list and the compartment 5 list both take their rows from
// here, so they sort alike. A row is a card-list position only: a list of a million cards
// decodes the texts of the rows it shows when it shows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/direction.h"

namespace vocanto {

class Global;
class TCards;

struct SortedCard {
  std::size_t position;  // in the card list, 0 = front
  bool operator==(const SortedCard&) const = default;
};

// Decodes the texts of one side of the cards to UTF-8 with the code page of that side's font.
// Single-byte code pages go through a table made once, so that a list of many cards does not
// open a converter for every text.
class CardTextDecoder {
 public:
  CardTextDecoder(const Global& global, Direction side);

  Direction side() const { return side_; }
  std::string operator()(const TCards& card) const;
  // The same into `out`, replacing what it held (keeping its room).
  void DecodeInto(const TCards& card, std::string& out) const;

 private:
  Direction side_;
  const char* codePage_;
  std::array<std::string, 256> table_;
  bool tabled_ = false;
};

// The cards that `take` accepts (all when it is empty), by their text on `side` (the language
// of the text the list shows) decoded with the code page of that language's font, sorted with the
// collation of sorted lists; cards with equal texts keep their card-list order.
std::vector<SortedCard> SortedCards(const Global& global, Direction side,
                                    const std::function<bool(const TCards&)>& take = {});

// The text a row shows: its card's text on `side`, decoded. Empty for a position past the end.
std::string SortedCardText(const Global& global, Direction side, const SortedCard& row);

// The rows as SortedCards would make them anew after the card at `position` got new texts:
// its row (when the list has one) moves to where its text on `side` now sorts. Costs a few
// keys, not a fill: editing one card of a million leaves the others alone. `row`, when it is
// the card's row, saves looking for it.
void ResortCard(const Global& global, Direction side, std::vector<SortedCard>& rows,
                std::size_t position, std::optional<std::size_t> row = std::nullopt);

// The rows after the card at `position` left the card list: its row goes, and the cards behind
// it are one position nearer the front.
void RemoveCardRow(std::vector<SortedCard>& rows, std::size_t position);

}  // namespace vocanto
