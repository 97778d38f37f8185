// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/cards.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

TEST(Cards, NewCardHasTheDefaults) {
  const TCards card(2461397);
  // A ScheduleSet reads {due day, compartment, wrong flag}. Both directions of a new card fall due
  // on the day given to the constructor; the foreign one starts in compartment 0 and the
  // mother-tongue one in 6.
  EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{2461397, 0, 0}));
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{2461397, 6, 0}));
  EXPECT_EQ(card.GetForeignText(), "");
  EXPECT_EQ(card.GetMotherText(), "");
  EXPECT_EQ(card.GetNote(), "");
  EXPECT_EQ(card.GetLastExamined(), Direction::mother);
}

TEST(Cards, AccessorsFollowTheDirectionFlag) {
  TCards card(10);
  card.SetTexts("chien", "Hund", "animal");
  // The direction names the language asked and the shown text is the opposite one: foreign asks
  // "chien" and shows "Hund", mother swaps the two.
  EXPECT_EQ(card.AskedText(Direction::foreign), "chien");
  EXPECT_EQ(card.ShownText(Direction::foreign), "Hund");
  EXPECT_EQ(card.AskedText(Direction::mother), "Hund");
  EXPECT_EQ(card.ShownText(Direction::mother), "chien");

  card.SetCompartment(Direction::foreign, 3);
  card.SetWrongFlag(Direction::foreign, 1);
  card.SetDueDay(Direction::foreign, 20);
  EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{20, 3, 1}));
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{10, 6, 0}));

  card.SetCompartment(Direction::mother, 9);
  card.SetDueDay(Direction::mother, 30);
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{30, 9, 0}));
  EXPECT_EQ(card.GetCompartment(Direction::foreign), 3);
  EXPECT_EQ(card.GetCompartment(Direction::mother), 9);
}

TEST(Cards, TextsAreIndependentAndSurviveCopies) {
  TCards card(1);
  card.SetNote("note");
  card.SetReservedText(2, "r2");
  card.SetForeignText(std::string(1000, 'x'));
  // The explicit length 3 keeps the zero byte inside the text; built from the literal alone, the
  // string would stop at "a".
  card.SetMotherText(std::string("a\0b", 3));
  TCards copy = card;
  // Emptying the original after the copy proves that the copy has characters of its own.
  card.SetForeignText("");
  EXPECT_EQ(copy.GetForeignText(), std::string(1000, 'x'));
  EXPECT_EQ(copy.GetMotherText(), std::string("a\0b", 3));
  EXPECT_EQ(copy.GetNote(), "note");
  EXPECT_EQ(copy.GetReservedText(1), "");
  EXPECT_EQ(copy.GetReservedText(2), "r2");
  EXPECT_EQ(card.GetForeignText(), "");
  EXPECT_EQ(card.GetNote(), "note");
}

}  // namespace
}  // namespace vocanto
