// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vocanto {

namespace {
// Keeps the cards back to front: the newest sits at the highest storage index, so adding one moves
// no other card. Each card's scheduling fields lie in parallel columns under the same index, so
// whatever adds, removes or swaps cards here does the same to the columns.
static_assert(sizeof(TCards) == 24, "a card in a list is its vtable, its texts and one word");

// Chunks are taken a few at a time while a list grows card by card, and all at once for a
// reserve.
constexpr std::size_t kChunksAtOnce = 4;
}  // namespace

TList::TList(TList&& other) noexcept
    : columns_(std::move(other.columns_)),
      chunks_(std::move(other.chunks_)),
      size_(std::exchange(other.size_, 0)),
      cursor_(std::exchange(other.cursor_, -1)),
      texts_(std::move(other.texts_)) {}

TList& TList::operator=(TList&& other) noexcept {
  if (this != &other) {
    // Replacing the chunks runs no card destructors, so the old cards must go while size_ and
    // chunks_ still describe them.
    destroyAll();
    columns_ = std::move(other.columns_);
    chunks_ = std::move(other.chunks_);
    size_ = std::exchange(other.size_, 0);
    cursor_ = std::exchange(other.cursor_, -1);
    texts_ = std::move(other.texts_);
  }
  return *this;
}

TList::~TList() {
  destroyAll();
}

void TList::destroyAll() noexcept {
  for (std::size_t i = 0; i < size_; ++i) {
    TCards& c = card(i);
    if (!c.ownsNothing()) c.~TCards();
  }
  size_ = 0;
  cursor_ = -1;
  chunks_.clear();
  if (columns_) columns_->clear();
  texts_.Clear();
}

void TList::addChunks(std::size_t count) {
  if (!columns_) columns_ = std::make_unique<ScheduleColumns>();
  chunks_.add(count, columns_.get());
}

void TList::Reserve(std::size_t n) {
  if (!columns_) columns_ = std::make_unique<ScheduleColumns>();
  columns_->reserve(n);
  constexpr std::size_t kPerChunk = CardChunks<TCards>::kPerChunk;
  const std::size_t room = chunks_.room();
  // Rounds up to whole chunks: with 2730 cards to a chunk, 3000 cards in an empty list take 5729 /
  // 2730 = 2.
  if (n > room) addChunks((n - room + kPerChunk - 1) / kPerChunk);
}

void TList::growForCard() {
  addChunks(chunks_.empty() ? 1 : kChunksAtOnce);
}

TCards& TList::AddCard(std::unique_ptr<TCards> card) {
  TCards& added = AddBlankCard();
  try {
    added = std::move(*card);
  } catch (...) {
    // Takes the blank card out again, so a failed move leaves no half-filled card in the list.
    DropFirstCard();
    throw;
  }
  return added;
}

void TList::DropFirstCard() {
  if (size_ == 0) return;
  card(size_ - 1).~TCards();
  columns_->pop();
  --size_;
  // A cursor on the dropped card moves to the next one, or to -1 if none is left.
  cursor_ = std::min(cursor_, static_cast<std::ptrdiff_t>(size_) - 1);
}

void TList::ClearCards() {
  destroyAll();
}

void TList::RemoveCardAtCursor() {
  if (AtEnd()) return;
  const auto at = static_cast<std::size_t>(cursor_);
  // With five cards and the cursor at 2, cards 3 and 4 move to 2 and 3, and slot 4 is destroyed.
  for (std::size_t i = at; i + 1 < size_; ++i) card(i).takeContent(card(i + 1));
  card(size_ - 1).~TCards();
  columns_->erase(at);
  --size_;
  --cursor_;  // the following card sits one index lower; past the last card this is the end
}

std::int32_t TList::CountCards() {
  cursor_ = -1;
  return static_cast<std::int32_t>(size_);
}

void TList::SwapCards(std::size_t a, std::size_t b) {
  if (a == b || a >= size_ || b >= size_) return;
  card(size_ - 1 - a).swapContent(card(size_ - 1 - b));
  columns_->swap(size_ - 1 - a, size_ - 1 - b);
}

}  // namespace vocanto
