// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_list.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace vocanto {

namespace {
static_assert(sizeof(TCards) == 24, "a card in a list is its vtable, its texts and one word");
static_assert(kCardChunkBytes % alignof(TCards) == 0 &&
              sizeof(CardChunkHeader) % alignof(TCards) == 0);

// Chunks are taken a few at a time while a list grows card by card, and all at once for a
// reserve.
constexpr std::size_t kChunksAtOnce = 4;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

LargeBlock<char> chunkMemory(std::size_t count) {
  const std::size_t bytes = count * kCardChunkBytes;
  void* block = std::aligned_alloc(kCardChunkBytes, bytes);
  if (block == nullptr) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  if (bytes >= kHugePage) ::madvise(block, bytes, MADV_HUGEPAGE);
  return LargeBlock<char>(static_cast<char*>(block));
}
}  // namespace

TList::TList(TList&& other) noexcept
    : columns_(std::move(other.columns_)),
      chunks_(std::move(other.chunks_)),
      blocks_(std::move(other.blocks_)),
      size_(std::exchange(other.size_, 0)),
      cursor_(std::exchange(other.cursor_, -1)),
      texts_(std::move(other.texts_)) {
  other.chunks_.clear();
  other.blocks_.clear();
}

TList& TList::operator=(TList&& other) noexcept {
  if (this != &other) {
    destroyAll();
    columns_ = std::move(other.columns_);
    chunks_ = std::move(other.chunks_);
    blocks_ = std::move(other.blocks_);
    size_ = std::exchange(other.size_, 0);
    cursor_ = std::exchange(other.cursor_, -1);
    texts_ = std::move(other.texts_);
    other.chunks_.clear();
    other.blocks_.clear();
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
  blocks_.clear();
  if (columns_) columns_->clear();
  texts_.Clear();
}

void TList::addChunks(std::size_t count) {
  if (!columns_) columns_ = std::make_unique<ScheduleColumns>();
  chunks_.reserve(chunks_.size() + count);
  LargeBlock<char> block = chunkMemory(count);
  char* at = block.get();
  blocks_.push_back(std::move(block));
  for (std::size_t i = 0; i < count; ++i, at += kCardChunkBytes) {
    new (at) CardChunkHeader{columns_.get(), chunks_.size() * kPerChunk};
    chunks_.push_back(at);
  }
}

void TList::reserve(std::size_t n) {
  if (!columns_) columns_ = std::make_unique<ScheduleColumns>();
  columns_->reserve(n);
  const std::size_t room = chunks_.size() * kPerChunk;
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
  cursor_ = std::min(cursor_, static_cast<std::ptrdiff_t>(size_) - 1);
}

void TList::ClearCards() {
  destroyAll();
}

void TList::RemoveCardAtCursor() {
  if (AtEnd()) return;
  const auto at = static_cast<std::size_t>(cursor_);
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
