// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/card_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cards/compartment_five_to_one.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// A card list whose counters match its cards, front first as given.
class Editing : public ::testing::Test {
 protected:
  TCards& add(std::string_view foreign, std::string_view mother, std::int32_t fv = 0,
              std::int32_t mv = 6) {
    auto card = std::make_unique<TCards>(DayNumber{2450000});
    card->SetTexts(foreign, mother, "note");
    card->SetForeignSet(ScheduleSet{2450001, fv, 1});
    card->SetMotherSet(ScheduleSet{2450002, mv, 1});
    ++g.counters[static_cast<std::size_t>(fv)];
    ++g.counters[static_cast<std::size_t>(mv)];
    return g.cards.AddCard(std::move(card));
  }
  // The texts the rows show on a side (by default the list side).
  std::vector<std::string> texts(const std::vector<SortedCard>& rows,
                                 std::optional<Direction> side = std::nullopt) {
    std::vector<std::string> out;
    const CardTextDecoder decode(g, side.value_or(g.listSide));
    for (const SortedCard& r : rows) out.push_back(decode(g.cards.At(r.position)));
    return out;
  }
  std::vector<std::size_t> positions(const std::vector<SortedCard>& rows) {
    std::vector<std::size_t> out;
    for (const SortedCard& r : rows) out.push_back(r.position);
    return out;
  }

  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
};

TEST_F(Editing, TheListSortsAsAPersonReadsWithEqualTextsInCardListOrder) {
  add("zebra", "Zebra");
  add("\xE9t\xE9", "Sommer");  // "été" in Windows-1252
  add("Apfel", "apple");
  add("apfel", "Apfel");
  add("Ete", "summer");
  // Card list front to back: Ete, apfel, Apfel, été, zebra.
  g.listSide = Direction::foreign;
  const auto rows = EditListRows(g);
  EXPECT_EQ(texts(rows),
            (std::vector<std::string>{"apfel", "Apfel", "Ete", "\u00E9t\u00E9", "zebra"}));
  EXPECT_EQ(positions(rows), (std::vector<std::size_t>{1, 2, 0, 3, 4}));

  g.listSide = Direction::mother;
  EXPECT_EQ(g.listSide, Direction::mother);
  EXPECT_EQ(texts(EditListRows(g)),
            (std::vector<std::string>{"Apfel", "apple", "Sommer", "summer", "Zebra"}));
}

TEST_F(Editing, TextsAreDecodedWithTheCodePageOfTheirSidesFont) {
  add("\xE4\xEE\xEC", "Haus");  // "дом" in Windows-1251
  g.header.foreignFont.bytes[FontRecord::kCharSet] = 204;
  EXPECT_EQ(texts(SortedCards(g, Direction::foreign), Direction::foreign),
            (std::vector<std::string>{"дом"}));
  EXPECT_EQ(texts(SortedCards(g, Direction::mother), Direction::mother),
            (std::vector<std::string>{"Haus"}));
}

TEST_F(Editing, SavingACompartmentThreeCardMakesItNewInBothDirectionsWithExactCounters) {
  add("other", "andere", 2, 9);
  TCards& card = add("la maison", "das Haus", 3, 10);
  const CompartmentCounters before = g.counters;
  EXPECT_EQ(SaveEditedCard(g, card, "la maison ", "das Haus", "neu", messages), EditOutcome::saved);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(card.GetForeignText(), "la maison ");
  EXPECT_EQ(card.GetNote(), "neu");
  EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{g.today, 0, 0}));
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{g.today, 6, 0}));
  CompartmentCounters expected = before;
  --expected[3];
  ++expected[0];
  --expected[10];
  ++expected[6];
  EXPECT_EQ(g.counters, expected);
  EXPECT_TRUE(g.cardFileChanged);
}

TEST_F(Editing, AnIncompleteCorrectionIsReportedOnceAndChangesNothing) {
  TCards& card = add("la maison", "das Haus", 3, 10);
  const TCards before = card;
  const CompartmentCounters counters = g.counters;
  EXPECT_EQ(SaveEditedCard(g, card, " , ", "/", "x", messages), EditOutcome::incomplete);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Incomplete card entry");
  EXPECT_EQ(card.GetForeignText(), before.GetForeignText());
  EXPECT_EQ(card.GetForeignSet(), before.GetForeignSet());
  EXPECT_EQ(g.counters, counters);
  EXPECT_FALSE(g.cardFileChanged);
}

TEST_F(Editing, DeletionAsksWithTheListSideTextAndOnlyOkDeletes) {
  add("c", "C", 5, 11);
  add("b", "B", 2, 8);
  add("a", "A", 1, 7);
  g.listSide = Direction::foreign;
  messages.answers = {kAnswerCancel, kAnswerOk};
  EXPECT_FALSE(AskAndDeleteCard(g, 1, messages));
  EXPECT_EQ(g.cards.Size(), 3u);
  EXPECT_FALSE(g.cardFileChanged);
  EXPECT_TRUE(AskAndDeleteCard(g, 2, messages));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "b\n\nDelete card ?");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::question);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::okCancel);
  EXPECT_EQ(messages.shown[1].text, "c\n\nDelete card ?");
  ASSERT_EQ(g.cards.Size(), 2u);
  EXPECT_EQ(g.cards.At(0).GetForeignText(), "a");
  EXPECT_EQ(g.cards.At(1).GetForeignText(), "b");
  EXPECT_EQ(g.counters[5], 0);
  EXPECT_EQ(g.counters[11], 0);
  EXPECT_EQ(g.counters[2], 1);
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_FALSE(g.cards.AtEnd());  // the cursor is back at the front
  EXPECT_EQ(g.cards.NextCard()->GetForeignText(), "a");
  DeleteCardAt(g, 7);  // past the end: nothing
  EXPECT_EQ(g.cards.Size(), 2u);
}

TEST_F(Editing, CompartmentFiveToOneInEitherDirectionTouchesOnlyThatDirection) {
  struct Case {
    Direction direction;
    std::int32_t fifth, first;
    std::vector<std::string> listed;
  };
  for (const Case& c : {Case{Direction::foreign, 5, 1, {"Ast", "baum"}},
                        Case{Direction::mother, 11, 7, {"nichts", "Zweig"}}}) {
    g.cards.ClearCards();
    g.counters = {};
    g.cardFileChanged = false;
    add("arbre", "baum", 5, 8);
    add("Zweig", "Ast", 5, 11);
    add("nichts", "rien", 4, 11);
    const auto rows = FifthCompartmentRows(g, c.direction);
    EXPECT_EQ(
        texts(rows, c.direction == Direction::foreign ? Direction::mother : Direction::foreign),
        c.listed)
        << c.direction;
    const CompartmentCounters before = g.counters;
    const ScheduleSet otherBefore =
        g.cards.At(rows[0].position).GetSet(OtherDirection(c.direction));
    // The first row twice and a position past the end: counted once, passed over.
    MoveToFirstCompartment(g, c.direction, {rows[0].position, rows[0].position, 99});
    const TCards& moved = g.cards.At(rows[0].position);
    EXPECT_EQ(moved.GetSet(c.direction), (ScheduleSet{g.today - 1, c.first, 0}));
    EXPECT_EQ(moved.GetSet(OtherDirection(c.direction)), otherBefore);
    CompartmentCounters expected = before;
    --expected[static_cast<std::size_t>(c.fifth)];
    ++expected[static_cast<std::size_t>(c.first)];
    EXPECT_EQ(g.counters, expected);
    EXPECT_TRUE(g.cardFileChanged);
    EXPECT_EQ(FifthCompartmentRows(g, c.direction).size(), 1u);
  }
}

// Random card texts in Windows-1252 over letters that collate alike or next to each other, so
// that many texts tie and the order of ties shows.
std::string randomCardText(std::mt19937& random) {
  static const char* const letters[] = {"a",    "A",  "\xE4", "\xC4", "b", "e",
                                        "\xE9", "ss", "\xDF", " ",    "z"};
  std::string text;
  for (std::size_t length = 1 + random() % 5; length > 0; --length)
    text += letters[random() % std::size(letters)];
  return text;
}

// The rows as one key per decoded text and a stable sort in card-list order give them.
std::vector<std::pair<std::size_t, std::string>> straightforwardRows(const Global& g,
                                                                     Direction side) {
  std::vector<std::pair<std::size_t, std::string>> rows;
  const char* codePage = CodePageOfCharSet(
      (side == Direction::foreign ? g.header.foreignFont : g.header.motherFont).CharSet());
  for (std::size_t p = 0; p < g.cards.Size(); ++p) {
    const TCards& card = g.cards.At(p);
    rows.emplace_back(
        p, DecodeCodePage(side == Direction::foreign ? card.GetForeignText() : card.GetMotherText(),
                          codePage));
  }
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(CollationKey(row.second));
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::pair<std::size_t, std::string>> sorted;
  for (const std::size_t i : order) sorted.push_back(rows[i]);
  return sorted;
}

std::vector<std::pair<std::size_t, std::string>> pairs(const Global& g, Direction side,
                                                       const std::vector<SortedCard>& rows) {
  std::vector<std::pair<std::size_t, std::string>> out;
  const CardTextDecoder decode(g, side);
  for (const SortedCard& r : rows) out.emplace_back(r.position, decode(g.cards.At(r.position)));
  return out;
}

TEST_F(Editing, TheFastFillGivesTheStraightforwardOrderOnRandomCards) {
  std::mt19937 random(28);
  for (int i = 0; i < 20000; ++i) add(randomCardText(random), randomCardText(random));
  for (const Direction side : {Direction::foreign, Direction::mother})
    EXPECT_EQ(pairs(g, side, SortedCards(g, side)), straightforwardRows(g, side));
}

TEST_F(Editing, AnEditedOrDeletedCardLeavesTheRowsAsAFillWouldMakeThem) {
  std::mt19937 random(3720);
  for (int i = 0; i < 300; ++i) add(randomCardText(random), randomCardText(random));
  for (const Direction side : {Direction::foreign, Direction::mother}) {
    std::vector<SortedCard> rows = SortedCards(g, side);
    for (int step = 0; step < 200; ++step) {
      const std::size_t position = random() % g.cards.Size();
      if (step % 5 == 4) {
        DeleteCardAt(g, position);
        RemoveCardRow(rows, position);
      } else {
        TCards& card = g.cards.At(position);
        // A blank text is refused and leaves the card as it was: the row stays where it is.
        SaveEditedCard(g, card, randomCardText(random), randomCardText(random), "", messages);
        ResortCard(g, side, rows, position);
      }
      ASSERT_EQ(pairs(g, side, rows), pairs(g, side, SortedCards(g, side))) << "step " << step;
    }
  }
  // A position the list does not show changes nothing.
  std::vector<SortedCard> rows = SortedCards(g, Direction::foreign);
  const std::vector<SortedCard> before = rows;
  ResortCard(g, Direction::foreign, rows, g.cards.Size() + 3);
  EXPECT_EQ(rows, before);
}

}  // namespace
}  // namespace vocanto
