// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/cards.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

TEST(Cards, NewCardHasTheDefaults) {
  const TCards card(2461397);
  EXPECT_EQ(card.foreignSet(), (ScheduleSet{2461397, 0, 0}));
  EXPECT_EQ(card.motherSet(), (ScheduleSet{2461397, 6, 0}));
  EXPECT_EQ(card.foreignText(), "");
  EXPECT_EQ(card.motherText(), "");
  EXPECT_EQ(card.note(), "");
  EXPECT_EQ(card.lastExamined(), Direction::mother);
}

TEST(Cards, AccessorsFollowTheDirectionFlag) {
  TCards card(10);
  card.setTexts("chien", "Hund", "animal");
  EXPECT_EQ(card.AskedText(Direction::foreign), "chien");
  EXPECT_EQ(card.ShownText(Direction::foreign), "Hund");
  EXPECT_EQ(card.AskedText(Direction::mother), "Hund");
  EXPECT_EQ(card.ShownText(Direction::mother), "chien");

  card.SetCompartment(Direction::foreign, 3);
  card.SetWrongFlag(Direction::foreign, 1);
  card.SetDueDay(Direction::foreign, 20);
  EXPECT_EQ(card.foreignSet(), (ScheduleSet{20, 3, 1}));
  EXPECT_EQ(card.motherSet(), (ScheduleSet{10, 6, 0}));

  card.SetCompartment(Direction::mother, 9);
  card.SetDueDay(Direction::mother, 30);
  EXPECT_EQ(card.motherSet(), (ScheduleSet{30, 9, 0}));
  EXPECT_EQ(card.GetCompartment(Direction::foreign), 3);
  EXPECT_EQ(card.GetCompartment(Direction::mother), 9);
}

TEST(Cards, TextsAreIndependentAndSurviveCopies) {
  TCards card(1);
  card.setNote("note");
  card.setReservedText(2, "r2");
  card.setForeignText(std::string(1000, 'x'));
  card.setMotherText(std::string("a\0b", 3));
  TCards copy = card;
  card.setForeignText("");
  EXPECT_EQ(copy.foreignText(), std::string(1000, 'x'));
  EXPECT_EQ(copy.motherText(), std::string("a\0b", 3));
  EXPECT_EQ(copy.note(), "note");
  EXPECT_EQ(copy.reservedText(1), "");
  EXPECT_EQ(copy.reservedText(2), "r2");
  EXPECT_EQ(card.foreignText(), "");
  EXPECT_EQ(card.note(), "note");
}

}  // namespace
}  // namespace vocanto
