// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the user has a dictionary entry already: the entry's text on the list side against the
// same side of the user's cards, in card list order. The first card that gives a result decides.
//
// A card's text gives a result when, compared byte by byte over positions 0 to 254:
//   repeat   both texts end at the same position after the first (the same word);
//   replace  the card's text ends at a position after the first where the entry's text goes on
//            with "(" or " (" (the user has the word without the entry's addition).
// Texts that agree over all 255 positions without ending give none; an empty entry text none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/direction.h"

namespace vocanto {

class TCards;
class TList;

enum class RepeatResult { newCard, replace, repeat };

inline constexpr std::size_t kRepeatPositions = 255;

// The result of one card's text, or nullopt when it gives none.
std::optional<RepeatResult> CompareForRepeat(std::string_view entry, std::string_view card);

struct RepeatFinding {
  RepeatResult result = RepeatResult::newCard;
  TCards* card = nullptr;  // the deciding card; null for newCard
};

// The card's text in the language of the side.
std::string_view SideText(const TCards& card, Direction side);

// The test as a walk over the list.
RepeatFinding FindRepeat(std::string_view entry, const TList& cards, Direction side);

// The same answers as FindRepeat over a list that grows at the front and whose cards change
// their texts, from an index of the texts: the acceptance of many entries against a large card
// file stays quick. Tell it of every card added to the front and every text replaced.
class RepeatIndex {
 public:
  RepeatIndex(const TList& cards, Direction side);

  RepeatFinding Find(std::string_view entry) const;
  void CardAddedAtFront(TCards& card);
  // `card` showed `previousText` on the side and now shows its new text.
  void TextReplaced(TCards& card, std::string_view previousText);

 private:
  struct Holder {
    std::int64_t order;  // list order: smaller is nearer the front
    TCards* card;
  };
  void insert(std::string_view text, Holder holder);

  Direction side_;
  std::int64_t nextFront_ = -1;
  std::unordered_map<std::string, std::vector<Holder>> byText_;  // each sorted by order
  std::unordered_map<const TCards*, std::int64_t> orderOf_;
};

}  // namespace vocanto
