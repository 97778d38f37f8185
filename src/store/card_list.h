// The card list: cards in order with one cursor. New cards go to the front; iteration is
// ResetCursor, then NextCard until AtEnd. The list owns its cards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/day_number.h"
#include "store/cards.h"

namespace vocanto {

class TList {
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  TList(TList&&) noexcept = default;
  TList& operator=(TList&&) noexcept = default;

  // Puts the card first; the cursor stays on the card it was on.
  TCards& AddCard(std::unique_ptr<TCards> card);
  void ClearCards();
  void ResetCursor() { cursor_ = static_cast<std::ptrdiff_t>(cards_.size()) - 1; }
  bool AtEnd() const { return cursor_ < 0; }
  // The card under the cursor, moving the cursor on; null at the end.
  TCards* NextCard() {
    return AtEnd() ? nullptr : cards_[static_cast<std::size_t>(cursor_--)].get();
  }
  bool SkipCard() { return AtEnd() ? false : (--cursor_, true); }
  // Destroys the card under the cursor; the cursor then stands on the card that followed it.
  void RemoveCardAtCursor();
  // Counts the cards, leaving the cursor at the end.
  std::int32_t CountCards();
  // Perturbs the order after a load; the result depends only on the list and the day.
  void MixCardOrder(DayNumber today);

  // The card at a position from the front (0 is the first), for views that need no cursor.
  TCards& at(std::size_t position) { return *cards_[cards_.size() - 1 - position]; }
  const TCards& at(std::size_t position) const { return *cards_[cards_.size() - 1 - position]; }
  // The position from the front of the card under the cursor; only valid when not AtEnd.
  std::size_t cursorPosition() const {
    return cards_.size() - 1 - static_cast<std::size_t>(cursor_);
  }
  std::size_t size() const { return cards_.size(); }
  bool empty() const { return cards_.empty(); }
  void reserve(std::size_t n) { cards_.reserve(n); }

 private:
  // Kept back to front, so that adding at the front is cheap and the cursor (an index) stays
  // on its card when cards are added.
  std::vector<std::unique_ptr<TCards>> cards_;
  std::ptrdiff_t cursor_ = -1;  // index into cards_; -1 is the end
};

}  // namespace vocanto
