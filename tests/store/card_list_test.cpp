// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_list.h"

#include <gtest/gtest.h>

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
    card->SetForeignText(std::to_string(i));
    list.AddCard(std::move(card));
  }
  return list;
}

std::vector<int> order(TList& list) {
  std::vector<int> out;
  list.ResetCursor();
  while (TCards* card = list.NextCard())
    out.push_back(std::stoi(std::string(card->GetForeignText())));
  return out;
}

TEST(CardList, AddCardPutsTheNewestFirst) {
  TList list = numbered(3);
  EXPECT_EQ(order(list), (std::vector<int>{0, 1, 2}));
  auto card = std::make_unique<TCards>(1);
  card->SetForeignText("9");
  list.AddCard(std::move(card));
  EXPECT_EQ(order(list), (std::vector<int>{9, 0, 1, 2}));
}

TEST(CardList, CursorStaysOnItsCardWhenCardsAreAdded) {
  TList list = numbered(3);
  list.ResetCursor();
  list.SkipCard();
  list.AddCard(std::make_unique<TCards>(1));
  EXPECT_EQ(list.NextCard()->GetForeignText(), "1");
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
  EXPECT_EQ(list.NextCard()->GetForeignText(), "2");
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
  TCards& held = list.At(1);
  for (int i = 0; i < 20'000; ++i) {
    auto card = std::make_unique<TCards>(1);
    card->SetForeignText("new");
    list.AddCard(std::move(card));
  }
  list.ResetCursor();
  list.RemoveCardAtCursor();  // the newest
  list.AddCard(std::make_unique<TCards>(1));
  EXPECT_EQ(held.GetForeignText(), "1");
  EXPECT_EQ(&list.At(list.Size() - 2), &held);
  EXPECT_EQ(list.Size(), 20'003u);
}

// Every value a card file can hold comes back exactly from a card in a list, also those its
// columns keep in a byte only, and also after copies into and out of the list.
TEST(CardList, ScheduleValuesComeBackExactly) {
  const std::int32_t values[] = {
      -2147483647 - 1, -129, -128, -127, -1, 0, 6, 11, 126, 127, 128, 1000, 2147483647};
  TList list = numbered(2);
  for (std::int32_t v : values) {
    TCards& card = list.At(1);
    const ScheduleSet mother{7, v, ~v}, foreign{0xFFFFFFFFu, v ^ 5, v};
    card.SetMotherSet(mother);
    card.SetForeignSet(foreign);
    EXPECT_EQ(card.GetMotherSet(), mother) << v;
    EXPECT_EQ(card.GetForeignSet(), foreign) << v;
    const TCards copy(card);  // outside the list
    EXPECT_EQ(copy.GetMotherSet(), mother) << v;
    EXPECT_EQ(copy.GetForeignSet(), foreign) << v;
    list.At(0) = copy;  // into another card of the list
    EXPECT_EQ(list.At(0).GetMotherSet(), mother) << v;
    EXPECT_EQ(list.At(0).GetForeignSet(), foreign) << v;
    card.SetWrongFlag(Direction::foreign, 1);  // back into a byte
    EXPECT_EQ(card.GetWrongFlag(Direction::foreign), 1) << v;
    EXPECT_EQ(card.GetWrongFlag(Direction::mother), ~v) << v;
  }
}

TEST(CardList, SwapCardsExchangesTwoPositionsOnly) {
  const struct {
    std::size_t a, b;
    std::vector<int> order;
  } cases[] = {
      {0, 3, {3, 1, 2, 0}},  // the first and the last
      {2, 1, {0, 2, 1, 3}},  // a later position first
      {1, 1, {0, 1, 2, 3}},  // the same position: nothing changes
      {0, 4, {0, 1, 2, 3}},  // one past the end: nothing changes
  };
  for (const auto& c : cases) {
    TList list = numbered(4);
    list.SwapCards(c.a, c.b);
    EXPECT_EQ(order(list), c.order) << c.a << " " << c.b;
  }
}

// Exchanging and removing cards move each card's scheduling fields, odd values and answer
// pattern with its texts, across the blocks the list keeps its cards in.
TEST(CardList, ACardsFieldsStayWithItWhenCardsMove) {
  const int n = 6000;
  TList list = numbered(n);
  auto expected = [](int i) {
    return ScheduleSet{static_cast<DayNumber>(1000 + i), i % 12, i % 7 == 0 ? 100000 + i : i % 2};
  };
  for (int i = 0; i < n; ++i) {
    TCards& card = list.At(static_cast<std::size_t>(i));
    card.SetForeignSet(expected(i));
    card.SetMotherSet(expected(n - i));
    card.SetLastExamined(i % 3 == 0 ? Direction::foreign : Direction::mother);
    card.SetMotherText("a (b)");
    if (i % 5 == 0) card.SetAnswerPattern(" (  ) ");
  }
  const auto size = static_cast<std::size_t>(n);
  for (std::size_t a = 0; a < size / 2; a += 3) list.SwapCards(a, size - 1 - a / 2);
  for (int removed = 0; removed < 40; ++removed) {
    list.ResetCursor();
    for (int k = 0; k < removed * 97 % static_cast<int>(list.Size()); ++k) list.SkipCard();
    list.RemoveCardAtCursor();
  }
  ASSERT_EQ(list.Size(), static_cast<std::size_t>(n - 40));
  for (std::size_t p = 0; p < list.Size(); ++p) {
    const TCards& card = list.At(p);
    const int i = std::stoi(std::string(card.GetForeignText()));
    EXPECT_EQ(card.GetForeignSet(), expected(i)) << i;
    EXPECT_EQ(card.GetMotherSet(), expected(n - i)) << i;
    EXPECT_EQ(card.GetLastExamined(), i % 3 == 0 ? Direction::foreign : Direction::mother) << i;
    EXPECT_EQ(card.GetAnswerPattern().empty(), i % 5 != 0) << i;
  }
}

// A list given away leaves an empty one behind that takes cards of its own.
TEST(CardList, AMovedFromListStartsAfresh) {
  TList from = numbered(3);
  TList to = std::move(from);
  auto card = std::make_unique<TCards>(1);
  card->SetForeignText("9");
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

}  // namespace
}  // namespace vocanto
