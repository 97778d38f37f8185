// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vocanto {
namespace {

// A list of n cards whose foreign texts are their positions "0", "1", ... from the front.
TList numbered(int n) {
  TList list;
  for (int i = n - 1; i >= 0; --i) {
    auto card = std::make_unique<TCards>(1);
    card->setForeignText(std::to_string(i));
    list.AddCard(std::move(card));
  }
  return list;
}

std::vector<int> order(TList& list) {
  std::vector<int> out;
  list.ResetCursor();
  while (TCards* card = list.NextCard()) out.push_back(std::stoi(std::string(card->foreignText())));
  return out;
}

std::vector<int> identity(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
  return v;
}

TEST(CardList, AddCardPutsTheNewestFirst) {
  TList list = numbered(3);
  EXPECT_EQ(order(list), (std::vector<int>{0, 1, 2}));
  auto card = std::make_unique<TCards>(1);
  card->setForeignText("9");
  list.AddCard(std::move(card));
  EXPECT_EQ(order(list), (std::vector<int>{9, 0, 1, 2}));
}

TEST(CardList, CursorStaysOnItsCardWhenCardsAreAdded) {
  TList list = numbered(3);
  list.ResetCursor();
  list.SkipCard();
  list.AddCard(std::make_unique<TCards>(1));
  EXPECT_EQ(list.NextCard()->foreignText(), "1");
}

TEST(CardList, IterationEndsCleanly) {
  TList list = numbered(2);
  list.ResetCursor();
  EXPECT_TRUE(list.SkipCard());
  EXPECT_TRUE(list.SkipCard());
  EXPECT_TRUE(list.AtEnd());
  EXPECT_FALSE(list.SkipCard());
  EXPECT_EQ(list.NextCard(), nullptr);
  TList empty;
  empty.ResetCursor();
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.CountCards(), 0);
}

TEST(CardList, RemoveCardAtCursorLeavesTheCursorOnTheFollowingCard) {
  TList list = numbered(4);
  list.ResetCursor();
  list.SkipCard();
  list.RemoveCardAtCursor();  // removes "1"
  EXPECT_EQ(list.NextCard()->foreignText(), "2");
  EXPECT_EQ(order(list), (std::vector<int>{0, 2, 3}));

  list.ResetCursor();
  list.SkipCard();
  list.SkipCard();
  list.RemoveCardAtCursor();  // the last card
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(order(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.CountCards(), 2);
  EXPECT_TRUE(list.AtEnd());

  list.RemoveCardAtCursor();  // at the end: nothing
  EXPECT_EQ(list.CountCards(), 2);
}

// A dialog holds the current card across insertions of other cards and removals of newer ones.
TEST(CardList, ReferencesSurviveInsertionsAndRemovals) {
  TList list = numbered(3);
  TCards& held = list.at(1);
  for (int i = 0; i < 20'000; ++i) {
    auto card = std::make_unique<TCards>(1);
    card->setForeignText("new");
    list.AddCard(std::move(card));
  }
  list.ResetCursor();
  list.RemoveCardAtCursor();  // the newest
  list.AddCard(std::make_unique<TCards>(1));
  EXPECT_EQ(held.foreignText(), "1");
  EXPECT_EQ(&list.at(list.size() - 2), &held);
  EXPECT_EQ(list.size(), 20'003u);
}

// Every value a card file can hold comes back exactly from a card in a list, also those its
// columns keep in a byte only, and also after copies into and out of the list.
TEST(CardList, ScheduleValuesComeBackExactly) {
  const std::int32_t values[] = {-2147483647 - 1, -129, -128, -127, -1, 0, 6,
                                 11,              126,  127,  128,  1000, 2147483647};
  TList list = numbered(2);
  for (std::int32_t v : values) {
    TCards& card = list.at(1);
    const ScheduleSet mother{7, v, ~v}, foreign{0xFFFFFFFFu, v ^ 5, v};
    card.setMotherSet(mother);
    card.setForeignSet(foreign);
    EXPECT_EQ(card.motherSet(), mother) << v;
    EXPECT_EQ(card.foreignSet(), foreign) << v;
    const TCards copy(card);  // outside the list
    EXPECT_EQ(copy.motherSet(), mother) << v;
    EXPECT_EQ(copy.foreignSet(), foreign) << v;
    list.at(0) = copy;  // into another card of the list
    EXPECT_EQ(list.at(0).motherSet(), mother) << v;
    EXPECT_EQ(list.at(0).foreignSet(), foreign) << v;
    card.SetWrongFlag(1, 1);  // back into a byte
    EXPECT_EQ(card.GetWrongFlag(1), 1) << v;
    EXPECT_EQ(card.GetWrongFlag(0), ~v) << v;
  }
}

// Removing cards and mixing the order move each card's scheduling fields, odd values and answer
// pattern with its texts, across the blocks the list keeps its cards in.
TEST(CardList, ACardsFieldsStayWithItWhenCardsMove) {
  const int n = 6000;
  TList list = numbered(n);
  auto expected = [](int i) {
    return ScheduleSet{static_cast<DayNumber>(1000 + i), i % 12, i % 7 == 0 ? 100000 + i : i % 2};
  };
  for (int i = 0; i < n; ++i) {
    TCards& card = list.at(static_cast<std::size_t>(i));
    card.setForeignSet(expected(i));
    card.setMotherSet(expected(n - i));
    card.setLastExamined(i % 3 == 0 ? 1 : 0);
    card.setMotherText("a (b)");
    if (i % 5 == 0) card.AnswerPattern(0);
  }
  list.MixCardOrder(2461396);
  for (int removed = 0; removed < 40; ++removed) {
    list.ResetCursor();
    for (int k = 0; k < removed * 97 % static_cast<int>(list.size()); ++k) list.SkipCard();
    list.RemoveCardAtCursor();
  }
  ASSERT_EQ(list.size(), static_cast<std::size_t>(n - 40));
  for (std::size_t p = 0; p < list.size(); ++p) {
    const TCards& card = list.at(p);
    const int i = std::stoi(std::string(card.foreignText()));
    EXPECT_EQ(card.foreignSet(), expected(i)) << i;
    EXPECT_EQ(card.motherSet(), expected(n - i)) << i;
    EXPECT_EQ(card.lastExamined(), i % 3 == 0 ? 1 : 0) << i;
    EXPECT_EQ(card.answerPattern().empty(), i % 5 != 0) << i;
  }
}

// A list given away leaves an empty one behind that takes cards of its own.
TEST(CardList, AMovedFromListStartsAfresh) {
  TList from = numbered(3);
  TList to = std::move(from);
  auto card = std::make_unique<TCards>(1);
  card->setForeignText("9");
  from.AddCard(std::move(card));
  EXPECT_EQ(order(from), (std::vector<int>{9}));
  EXPECT_EQ(order(to), (std::vector<int>{0, 1, 2}));
}

TEST(CardList, ClearCardsEmptiesTheList) {
  TList list = numbered(5);
  list.ResetCursor();
  list.ClearCards();
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(list.CountCards(), 0);
}

TEST(MixCardOrder, ShortListsStayAsTheyAre) {
  for (int n = 0; n <= 7; ++n) {
    for (DayNumber day : {2461396u, 2461397u}) {
      TList list = numbered(n);
      list.MixCardOrder(day);
      EXPECT_EQ(order(list), identity(n)) << n << " cards, day " << day;
    }
  }
}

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
    TList list = numbered(c.n);
    list.MixCardOrder(c.day);
    EXPECT_EQ(order(list), exchanged(c.n, c.pairs)) << c.n << " cards, day " << c.day;
  }
}

TEST(MixCardOrder, StaysInsideLongLists) {
  for (int n : {101, 150, 1000, 4099}) {
    for (DayNumber day = 0; day < 6; ++day) {
      TList list = numbered(n);
      list.MixCardOrder(day);
      std::vector<int> got = order(list);
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, identity(n));
    }
  }
}

}  // namespace
}  // namespace vocanto
