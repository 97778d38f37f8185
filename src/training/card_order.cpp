// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/card_order.h"

#include <cstddef>
#include <cstdint>

#include "store/card_list.h"

namespace vocanto {

void MixCardOrder(TList& list, DayNumber today) {
  const std::size_t n = list.Size();
  if (n < 4) return;
  const std::uint32_t s = today & 0xFFFu;
  std::size_t front = 0;
  std::size_t middle = n / 2;
  // A position past the end is never exchanged (SwapCards leaves it).
  auto exchange = [&] { list.SwapCards(front, middle); };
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
