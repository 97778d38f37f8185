#include "store/card_list.h"

#include <utility>

namespace vocanto {

TCards& TList::AddCard(std::unique_ptr<TCards> card) {
  cards_.push_back(std::move(card));
  return *cards_.back();
}

void TList::ClearCards() {
  cards_.clear();
  cursor_ = -1;
}

void TList::RemoveCardAtCursor() {
  if (AtEnd()) return;
  cards_.erase(cards_.begin() + cursor_);
  --cursor_;  // the following card sits one index lower; past the last card this is the end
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
