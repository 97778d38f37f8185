// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/card_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/card_list.h"

namespace vocanto {
namespace {

// A list of n cards whose foreign texts are their positions "0", "1", ... from the front.
TList numbered(int n) {
  TList list;
  // Counts down because AddCard puts each card at the front: for n = 3 it adds 2, 1, 0 and the
  // list reads 0, 1, 2.
  for (int i = n - 1; i >= 0; --i) {
    auto card = std::make_unique<TCards>(1);
    card->SetForeignText(std::to_string(i));
    list.AddCard(std::move(card));
  }
  return list;
}

// Entry p is the starting position of the card that now stands at p. The cursor is reset first so
// that the walk covers the whole list, and it is left at the end.
std::vector<int> order(TList& list) {
  std::vector<int> out;
  list.ResetCursor();
  while (TCards* card = list.NextCard())
    out.push_back(std::stoi(std::string(card->GetForeignText())));
  return out;
}

std::vector<int> identity(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
  return v;
}

TEST(MixCardOrder, ShortListsStayAsTheyAre) {
  // Eight cards is the shortest length in the exchange table below, so 0 to 7 must stay put on an
  // even and an odd day alike.
  for (int n = 0; n <= 7; ++n) {
    for (DayNumber day : {2461396u, 2461397u}) {
      TList list = numbered(n);
      MixCardOrder(list, day);
      EXPECT_EQ(order(list), identity(n)) << n << " cards, day " << day;
    }
  }
}

// Builds the expected order by swapping positions pair by pair: n = 8 with {0, 4} gives 4, 1, 2,
// 3, 0, 5, 6, 7. The pairs are applied in turn, so their order would matter if two shared a
// position.
std::vector<int> exchanged(int n, const std::vector<std::pair<int, int>>& pairs) {
  std::vector<int> v = identity(n);
  for (auto [a, b] : pairs)
    std::swap(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)]);
  return v;
}

TEST(MixCardOrder, ExchangesFollowTheDay) {
  const struct {
    int n;
    DayNumber day;
    std::vector<std::pair<int, int>> pairs;
  } cases[] = {
      {8, 2461396, {{0, 4}}},            // even day
      {8, 2461397, {{1, 5}}},            // odd day
      {16, 2461396, {{0, 8}, {3, 10}}},  // two rounds
      {100,
       0x1000,
       {{0, 50},
        {3, 52},
        {6, 54},
        {9, 56},
        {12, 58},
        {15, 60},
        {18, 62},
        {21, 64},
        {24, 66},
        {27, 68},
        {30, 70},
        {33, 72}}},
      // More than 100 cards on a day whose low 12 bits are 0: twelve exchanges.
      {101,
       0x256000,
       {{0, 50},
        {2, 52},
        {6, 54},
        {8, 56},
        {12, 58},
        {14, 60},
        {18, 62},
        {20, 64},
        {24, 66},
        {26, 68},
        {30, 70},
        {32, 72}}},
      // Low 12 bits 5: start five cards further on.
      {101,
       0x256005,
       {{5, 55},
        {7, 57},
        {11, 59},
        {13, 61},
        {17, 63},
        {19, 65},
        {23, 67},
        {25, 69},
        {29, 71},
        {31, 73},
        {35, 75},
        {37, 77}}},
  };
  for (const auto& c : cases) {
    // Mixing reorders the list in place, so each case needs a new one.
    TList list = numbered(c.n);
    MixCardOrder(list, c.day);
    EXPECT_EQ(order(list), exchanged(c.n, c.pairs)) << c.n << " cards, day " << c.day;
  }
}

TEST(MixCardOrder, StaysInsideLongLists) {
  for (int n : {101, 150, 1000, 4099}) {
    for (DayNumber day = 0; day < 6; ++day) {
      TList list = numbered(n);
      MixCardOrder(list, day);
      std::vector<int> got = order(list);
      // Sorting discards the order, so this checks that every card is still present exactly once,
      // not which cards changed places.
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, identity(n));
    }
  }
}

}  // namespace
}  // namespace vocanto
