// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/repeat_test.h"

#include <algorithm>

#include "store/card_list.h"
#include "store/cards.h"

namespace vocanto {

namespace {

// Whether the entry goes on with "(" or " (" at position `at`.
bool parenthesisFollows(std::string_view entry, std::size_t at) {
  // Both tests check the bounds first, so a position at or past the end of the entry gives false.
  if (at < entry.size() && entry[at] == '(') return true;
  return at + 1 < entry.size() && entry[at] == ' ' && entry[at + 1] == '(';
}

// A card text that can give a result at all.
bool canDecide(std::string_view text) {
  // The same range as in CompareForRepeat: a text must end at one of the positions 1 to 254 to
  // decide, so its length must lie there too.
  return !text.empty() && text.size() < kRepeatPositions;
}

}  // namespace

std::optional<RepeatResult> CompareForRepeat(std::string_view entry, std::string_view card) {
  for (std::size_t i = 0; i < kRepeatPositions; ++i) {
    const bool entryEnded = i >= entry.size(), cardEnded = i >= card.size();
    // Must come before the test for a single ended text, which would return nullopt. For the entry
    // "Haus (n)" and the card "Haus", the card ends at 4 where " (" follows: replace. For the
    // entry "Hausboot" nothing follows that counts, so the next tests give nullopt.
    if (i > 0 && cardEnded && !entryEnded && parenthesisFollows(entry, i))
      return RepeatResult::replace;
    if (entryEnded && cardEnded) return i > 0 ? std::optional(RepeatResult::repeat) : std::nullopt;
    if (entryEnded || cardEnded || entry[i] != card[i]) return std::nullopt;
  }
  return std::nullopt;
}

std::string_view SideText(const TCards& card, Direction side) {
  return side == Direction::foreign ? card.GetForeignText() : card.GetMotherText();
}

// The first card with either result wins, so a replace near the front hides an exact repeat
// further back.
RepeatFinding FindRepeat(std::string_view entry, const TList& cards, Direction side) {
  for (std::size_t i = 0; i < cards.Size(); ++i) {
    const TCards& card = cards.At(i);
    if (const std::optional<RepeatResult> result = CompareForRepeat(entry, SideText(card, side)))
      return RepeatFinding{*result, const_cast<TCards*>(&card)};
  }
  return RepeatFinding{};
}

RepeatIndex::RepeatIndex(const TList& cards, Direction side) : side_(side) {
  byText_.reserve(cards.Size());
  orderOf_.reserve(cards.Size());
  for (std::size_t i = 0; i < cards.Size(); ++i) {
    TCards& card = const_cast<TCards&>(cards.At(i));
    const Holder holder{static_cast<std::int64_t>(i), &card};
    // Every card gets its order here, even one whose text `insert` leaves out, so that
    // TextReplaced can index it once its text can decide.
    orderOf_.emplace(&card, holder.order);
    insert(SideText(card, side_), holder);
  }
}

// Keeps the holders of a text sorted by order, so the front one is the card nearest the front of
// the list. The search is needed because TextReplaced brings cards back with their old order,
// which may belong in the middle.
void RepeatIndex::insert(std::string_view text, Holder holder) {
  if (!canDecide(text)) return;
  std::vector<Holder>& holders = byText_[std::string(text)];
  const auto at = std::lower_bound(holders.begin(), holders.end(), holder.order,
                                   [](const Holder& h, std::int64_t o) { return h.order < o; });
  holders.insert(at, holder);
}

RepeatFinding RepeatIndex::Find(std::string_view entry) const {
  // Only a card whose text is the entry itself, or the entry up to a "(" or " (", can decide.
  RepeatFinding best;
  std::int64_t bestOrder = 0;
  const auto consider = [&](std::string_view text, RepeatResult result) {
    const auto found = byText_.find(std::string(text));
    // TextReplaced can leave a text with no holders, so a found key is not enough.
    if (found == byText_.end() || found->second.empty()) return;
    const Holder& first = found->second.front();
    if (best.card == nullptr || first.order < bestOrder) {
      best = RepeatFinding{result, first.card};
      bestOrder = first.order;
    }
  };
  if (canDecide(entry)) consider(entry, RepeatResult::repeat);
  // Tries each possible card text before a parenthesis: "Haus (n)" gives "Haus" at 4 and "Haus "
  // at 5. The lowest order among all candidates decides, as in the walk of FindRepeat.
  for (std::size_t m = 1; m < entry.size() && m < kRepeatPositions; ++m)
    if (parenthesisFollows(entry, m)) consider(entry.substr(0, m), RepeatResult::replace);
  return best;
}

// Cards of the constructor have orders from 0 up; added ones get -1, -2 and so on, so the newest
// comes first without renumbering.
void RepeatIndex::CardAddedAtFront(TCards& card) {
  const Holder holder{nextFront_--, &card};
  orderOf_[&card] = holder.order;
  insert(SideText(card, side_), holder);
}

// Call it after the card has its new text, which is read from the card. The card keeps its order,
// since its place in the list is unchanged.
void RepeatIndex::TextReplaced(TCards& card, std::string_view previousText) {
  const auto order = orderOf_.find(&card);
  if (order == orderOf_.end()) return;
  if (canDecide(previousText)) {
    const auto found = byText_.find(std::string(previousText));
    if (found != byText_.end()) {
      // Several cards can share a text, so only the entry of this card is removed.
      std::erase_if(found->second, [&](const Holder& h) { return h.card == &card; });
    }
  }
  insert(SideText(card, side_), Holder{order->second, &card});
}

}  // namespace vocanto
