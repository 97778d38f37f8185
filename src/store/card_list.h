// The card list: cards in order with one cursor. New cards go to the front; iteration is
// ResetCursor, then NextCard until AtEnd. The list owns its cards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/day_number.h"
#include "platform/large_block.h"
#include "store/card_texts.h"
#include "store/cards.h"

namespace vocanto {

class TList {
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  TList(TList&& other) noexcept;
  TList& operator=(TList&& other) noexcept;
  ~TList();

  // Puts the card first; the cursor stays on the card it was on. The list keeps the card's
  // contents in its own storage: the returned reference, not the given pointer, is the card in
  // the list. References to the list's cards stay valid until their card is removed.
  TCards& AddCard(std::unique_ptr<TCards> card);
  // Puts a card first in the state a stream reader starts from (as the class registry makes
  // one), for a decoder to read into; the cursor stays on its card.
  TCards& AddBlankCard();
  // Drops the first card (one a decoder could not read whole).
  void DropFirstCard();
  void ClearCards();
  void ResetCursor() { cursor_ = static_cast<std::ptrdiff_t>(cards_.size()) - 1; }
  bool AtEnd() const { return cursor_ < 0; }
  // The card under the cursor, moving the cursor on; null at the end.
  TCards* NextCard() { return AtEnd() ? nullptr : cards_[static_cast<std::size_t>(cursor_--)]; }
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
  // Room for n cards in all, taken at once.
  void reserve(std::size_t n);

  // Where the texts of cards read into this list are kept.
  TextArena& textArena() { return texts_; }

 private:
  // Storage for the cards themselves: chunks of consecutive cards, so that a walk through a
  // loaded list reads memory in order, and slots of removed cards for reuse.
  void* freeSlot();
  void newChunk(std::size_t count);
  template <typename Make>
  TCards& addFirst(Make make);
  void destroyAll() noexcept;

  // Kept back to front, so that adding at the front is cheap and the cursor (an index) stays
  // on its card when cards are added.
  std::vector<TCards*> cards_;
  std::ptrdiff_t cursor_ = -1;  // index into cards_; -1 is the end
  std::vector<LargeBlock<TCards>> chunks_;
  TCards* unused_ = nullptr;  // the rest of the last chunk
  std::size_t unusedCount_ = 0;
  std::vector<TCards*> freed_;  // slots of removed cards
  TextArena texts_;
};

}  // namespace vocanto
