#include "store/card_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vocanto {

namespace {
// Chunks grow with the list, up to a size that keeps a walk in order without ever asking for
// more than a few MiB at once.
constexpr std::size_t kSmallestChunk = 64;
constexpr std::size_t kLargestChunk = 64 * 1024;
}  // namespace

TList::TList(TList&& other) noexcept
    : cards_(std::move(other.cards_)),
      cursor_(std::exchange(other.cursor_, -1)),
      chunks_(std::move(other.chunks_)),
      unused_(std::exchange(other.unused_, nullptr)),
      unusedCount_(std::exchange(other.unusedCount_, 0)),
      freed_(std::move(other.freed_)),
      texts_(std::move(other.texts_)) {
  other.cards_.clear();
  other.chunks_.clear();
  other.freed_.clear();
}

TList& TList::operator=(TList&& other) noexcept {
  if (this != &other) {
    destroyAll();
    cards_ = std::move(other.cards_);
    cursor_ = std::exchange(other.cursor_, -1);
    chunks_ = std::move(other.chunks_);
    unused_ = std::exchange(other.unused_, nullptr);
    unusedCount_ = std::exchange(other.unusedCount_, 0);
    freed_ = std::move(other.freed_);
    texts_ = std::move(other.texts_);
    other.cards_.clear();
    other.chunks_.clear();
    other.freed_.clear();
  }
  return *this;
}

TList::~TList() {
  destroyAll();
}

void TList::destroyAll() noexcept {
  for (TCards* card : cards_) card->~TCards();
  cards_.clear();
  cursor_ = -1;
  freed_.clear();
  chunks_.clear();
  unused_ = nullptr;
  unusedCount_ = 0;
  texts_.Clear();
}

void TList::reserve(std::size_t n) {
  cards_.reserve(n);
  const std::size_t room = unusedCount_ + freed_.size();
  if (n > cards_.size() + room) newChunk(n - cards_.size() - room);
}

void TList::newChunk(std::size_t count) {
  // What was left of the last chunk is given to the free slots.
  for (; unusedCount_ != 0; --unusedCount_) freed_.push_back(unused_++);
  chunks_.push_back(MakeLargeBlock<TCards>(count * sizeof(TCards)));
  unused_ = chunks_.back().get();
  unusedCount_ = count;
}

void* TList::freeSlot() {
  if (!freed_.empty()) {
    TCards* slot = freed_.back();
    freed_.pop_back();
    return slot;
  }
  if (unusedCount_ == 0) newChunk(std::clamp(cards_.size(), kSmallestChunk, kLargestChunk));
  --unusedCount_;
  return unused_++;
}

template <typename Make>
TCards& TList::addFirst(Make make) {
  cards_.push_back(nullptr);  // room first, so that nothing below fails half-way
  void* slot = nullptr;
  try {
    slot = freeSlot();
    cards_.back() = make(slot);
  } catch (...) {
    if (slot != nullptr) freed_.push_back(static_cast<TCards*>(slot));
    cards_.pop_back();
    throw;
  }
  return *cards_.back();
}

TCards& TList::AddCard(std::unique_ptr<TCards> card) {
  return addFirst([&](void* slot) { return new (slot) TCards(std::move(*card)); });
}

TCards& TList::AddBlankCard() {
  return addFirst([](void* slot) { return new (slot) TCards(DayNumber{0}); });
}

void TList::DropFirstCard() {
  if (cards_.empty()) return;
  TCards* card = cards_.back();
  cards_.pop_back();
  cursor_ = std::min(cursor_, static_cast<std::ptrdiff_t>(cards_.size()) - 1);
  card->~TCards();
  freed_.push_back(card);
}

void TList::ClearCards() {
  destroyAll();
}

void TList::RemoveCardAtCursor() {
  if (AtEnd()) return;
  TCards* card = cards_[static_cast<std::size_t>(cursor_)];
  cards_.erase(cards_.begin() + cursor_);
  --cursor_;  // the following card sits one index lower; past the last card this is the end
  card->~TCards();
  freed_.push_back(card);
}

std::int32_t TList::CountCards() {
  cursor_ = -1;
  return static_cast<std::int32_t>(cards_.size());
}

void TList::MixCardOrder(DayNumber today) {
  const std::size_t n = cards_.size();
  if (n < 4) return;
  const std::uint32_t s = today & 0xFFFu;
  std::size_t front = 0;
  std::size_t middle = n / 2;
  auto exchange = [&] {
    if (front < n && middle < n) std::swap(cards_[n - 1 - front], cards_[n - 1 - middle]);
  };
  if (n <= 100) {
    const std::size_t k = s % 2;
    front += k;
    middle += k;
    for (std::size_t i = 0; i < n / 8; ++i) {
      exchange();
      front += 3;
      middle += 2;
    }
  } else {
    const std::size_t k = s % 6;
    front += k;
    middle += k;
    for (std::size_t i = 0; i < n / 16; ++i) {
      exchange();
      front += 2;
      middle += 2;
      exchange();
      front += 4;
      middle += 2;
    }
  }
}

}  // namespace vocanto
