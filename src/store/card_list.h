// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card list: cards in order with one cursor. New cards go to the front; iteration is
// ResetCursor, then NextCard until AtEnd. The list owns its cards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/day_number.h"
#include "store/card_storage.h"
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
  // the list. References to the list's cards stay valid while cards are added; removing a card
  // moves the cards behind it.
  TCards& AddCard(std::unique_ptr<TCards> card);
  // Puts a card first in the state a stream reader starts from (as the class registry makes
  // one), for a decoder to read into; the cursor stays on its card.
  TCards& AddBlankCard() {
    if (size_ == chunks_.room()) growForCard();
    columns_->push(ScheduleSet{0, kMotherNew, 0}, ScheduleSet{0, kForeignNew, 0}, 0);
    auto* added = new (&card(size_)) TCards(TCards::InList{});
    ++size_;
    return *added;
  }
  // A blank card as AddBlankCard makes it, at storage index `index` (at least Size(), within the
  // room reserved), for decoders that fill parts of the list side by side (distinct indices
  // from distinct threads); TakePlacedCards(n) then makes the list end at index n - 1, every
  // index below n placed. Until then a placed card may be destroyed again, and must be if it
  // is not taken.
  TCards& PlaceBlankCard(std::size_t index) {
    columns_->set(index, ScheduleSet{0, kMotherNew, 0}, ScheduleSet{0, kForeignNew, 0});
    columns_->lastExamined[index] = 0;
    return *new (&card(index)) TCards(TCards::InList{});
  }
  void DestroyPlacedCard(std::size_t index) { card(index).~TCards(); }
  void TakePlacedCards(std::size_t n) {
    size_ = n;
    columns_->extendTo(n);
  }
  // Drops the first card (one a decoder could not read whole).
  void DropFirstCard();
  void ClearCards();
  void ResetCursor() { cursor_ = static_cast<std::ptrdiff_t>(size_) - 1; }
  bool AtEnd() const { return cursor_ < 0; }
  // The card under the cursor, moving the cursor on; null at the end.
  TCards* NextCard() { return AtEnd() ? nullptr : &card(static_cast<std::size_t>(cursor_--)); }
  bool SkipCard() { return AtEnd() ? false : (--cursor_, true); }
  // Destroys the card under the cursor; the cursor then stands on the card that followed it.
  void RemoveCardAtCursor();
  // Counts the cards, leaving the cursor at the end.
  std::int32_t CountCards();
  // Exchanges the cards at two positions from the front (0 is the first), each with all it
  // holds; the cursor stays at its index. Positions that are the same or not in the list change
  // nothing.
  void SwapCards(std::size_t a, std::size_t b);

  // From the cursor on, sets each card's last-examined direction to `direction` and stops on
  // the first card whose due day and compartment value in that direction `due` accepts: that
  // card, the cursor moved past it, or null with the cursor at the end. The compartment value
  // comes as its column holds it (see ScheduleColumns).
  template <typename Due>
  TCards* NextExamined(Direction direction, Due due);

  // From the cursor on, calls visit(columns, index) for each card until it returns true: that
  // card, the cursor moved past it, or null with the cursor at the end.
  template <typename Visit>
  TCards* WalkFromCursor(Visit visit) {
    for (std::ptrdiff_t i = cursor_; i >= 0; --i) {
      if (visit(*columns_, static_cast<std::size_t>(i))) {
        cursor_ = i - 1;
        return &card(static_cast<std::size_t>(i));
      }
    }
    cursor_ = -1;
    return nullptr;
  }

  // The card at a position from the front (0 is the first), for views that need no cursor.
  TCards& At(std::size_t position) { return card(size_ - 1 - position); }
  const TCards& At(std::size_t position) const { return card(size_ - 1 - position); }
  // The position from the front of the card under the cursor; only valid when not AtEnd.
  std::size_t CursorPosition() const { return size_ - 1 - static_cast<std::size_t>(cursor_); }
  std::size_t Size() const { return size_; }
  bool IsEmpty() const { return size_ == 0; }
  // Room for n cards in all, taken at once.
  void Reserve(std::size_t n);

  // The scheduling columns, in storage order: index Size() - 1 is the first card.
  const ScheduleColumns* Columns() const { return columns_.get(); }

  // Where the texts of cards read into this list are kept.
  TextArena& GetTextArena() { return texts_; }

 private:
  // The card at an index of the storage order (the list's end is index 0).
  TCards& card(std::size_t index) const { return chunks_.at(index); }
  // Room for the card of index size_.
  void growForCard();
  void addChunks(std::size_t count);
  void destroyAll() noexcept;

  std::unique_ptr<ScheduleColumns> columns_;  // its address stays when the list moves
  CardChunks<TCards> chunks_;
  std::size_t size_ = 0;
  std::ptrdiff_t cursor_ = -1;  // storage index; -1 is the end
  TextArena texts_;
};

template <typename Due>
TCards* TList::NextExamined(Direction direction, Due due) {
  if (cursor_ < 0) return nullptr;
  const std::size_t d = DirectionIndex(direction);
  const DayNumber* days = columns_->dueDay[d];
  const std::int8_t* values = columns_->compartment[d];
  std::uint8_t* last = columns_->lastExamined;
  const auto mark = static_cast<std::uint8_t>(d);
  std::ptrdiff_t i = cursor_;
  // Sixteen cards at a time while none of them is due, then card by card.
  constexpr std::ptrdiff_t kBlock = 16;
  std::uint8_t marks[kBlock];
  std::memset(marks, mark, kBlock);
  for (; i >= kBlock - 1; i -= kBlock) {
    const std::ptrdiff_t low = i - (kBlock - 1);
    bool any = false;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k)
      any |= static_cast<bool>(due(days[low + k], static_cast<std::int32_t>(values[low + k])));
    if (any) break;
    if (std::memcmp(last + low, marks, kBlock) != 0) std::memcpy(last + low, marks, kBlock);
  }
  for (; i >= 0; --i) {
    // Written only when it changes: a walk examines every card up to the first due one.
    if (last[i] != mark) last[i] = mark;
    if (due(days[i], static_cast<std::int32_t>(values[i]))) {
      cursor_ = i - 1;
      return &card(static_cast<std::size_t>(i));
    }
  }
  cursor_ = -1;
  return nullptr;
}

}  // namespace vocanto
