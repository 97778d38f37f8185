// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of a sorted card list: which cards it shows, by which of their texts, in the order a
// person reads them. The card edit list and the compartment 5 list both take their rows from
// here, so they sort alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/direction.h"

namespace vocanto {

class Global;
class TCards;

struct SortedCard {
  std::size_t position;  // in the card list, 0 = front
  std::string text;      // the card's text on that side, as UTF-8
};

// The cards that `take` accepts (all when it is empty), by their text on `side` (the language
// of the text the list shows) decoded with the code page of that language's font, sorted with the
// collation of sorted lists; cards with equal texts keep their card-list order.
std::vector<SortedCard> SortedCards(const Global& global, Direction side,
                                    const std::function<bool(const TCards&)>& take = {});

}  // namespace vocanto
