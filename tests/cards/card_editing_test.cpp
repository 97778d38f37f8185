// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/card_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/compartment_five_to_one.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// A card list whose counters match its cards, front first as given.
class Editing : public ::testing::Test {
 protected:
  // Puts the card at the front of the list, so the card added last is at position 0. The reference
  // returned is to the card inside the list.
  TCards& add(std::string_view foreign, std::string_view mother, std::int32_t fv = 0,
              std::int32_t mv = 6) {
    auto card = std::make_unique<TCards>(DayNumber{2450000});
    card->SetTexts(foreign, mother, "note");
    // The days differ between the directions and the last field is 1, so a test can see when a
    // schedule was reset or the two were mixed up.
    card->SetForeignSet(ScheduleSet{2450001, fv, 1});
    card->SetMotherSet(ScheduleSet{2450002, mv, 1});
    // The counters are raised here along with the card. Without this the exact comparisons after
    // an edit or a deletion would start from wrong numbers.
    ++g.counters[static_cast<std::size_t>(fv)];
    ++g.counters[static_cast<std::size_t>(mv)];
    return g.cards.AddCard(std::move(card));
  }
  std::vector<std::string> texts(const std::vector<SortedCard>& rows) {
    std::vector<std::string> out;
    for (const SortedCard& r : rows) out.push_back(r.text);
    return out;
  }
  // A position is the card's index in the card list, not its row in the sorted view. It is what
  // deleting and moving take as their argument.
  std::vector<std::size_t> positions(const std::vector<SortedCard>& rows) {
    std::vector<std::size_t> out;
    for (const SortedCard& r : rows) out.push_back(r.position);
    return out;
  }

  TestState s;
  // A reference into the state above, so the state must stay declared before it.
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
  // Case and accents do not separate texts: apfel and Apfel tie, as do Ete and été. Ties keep card
  // list order, so 1 comes before 2 and 0 before 3.
  EXPECT_EQ(positions(rows), (std::vector<std::size_t>{1, 2, 0, 3, 4}));

  g.listSide = Direction::mother;
  EXPECT_EQ(g.listSide, Direction::mother);
  EXPECT_EQ(texts(EditListRows(g)),
            (std::vector<std::string>{"Apfel", "apple", "Sommer", "summer", "Zebra"}));
}

TEST_F(Editing, TextsAreDecodedWithTheCodePageOfTheirSidesFont) {
  add("\xE4\xEE\xEC", "Haus");  // "дом" in Windows-1251
  // Character set 204 is the Russian one of Windows. Read as Windows-1252 the same bytes would
  // give "äîì". Only the foreign font is changed, so the mother-tongue side keeps its own
  // decoding.
  g.header.foreignFont.bytes[FontRecord::kCharSet] = 204;
  EXPECT_EQ(texts(SortedCards(g, Direction::foreign)), (std::vector<std::string>{"дом"}));
  EXPECT_EQ(texts(SortedCards(g, Direction::mother)), (std::vector<std::string>{"Haus"}));
}

TEST_F(Editing, SavingACompartmentThreeCardMakesItNewInBothDirectionsWithExactCounters) {
  // A second card in other compartments, so that comparing all counters also catches a change to
  // the wrong one.
  add("other", "andere", 2, 9);
  TCards& card = add("la maison", "das Haus", 3, 10);
  const CompartmentCounters before = g.counters;
  // The trailing blank is kept in the stored text. Saving restarts the card in both directions,
  // from 3 to 0 and from 10 to 6, with today as the day of each.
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
  // Both sides hold nothing but blanks and separators, so both are incomplete, yet one message is
  // shown. The card, the counters and the changed mark must all stay as they were.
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
  // The answers are used up in order: the question about b is cancelled, the one about c is
  // confirmed. Added last, a is at position 0, b at 1 and c at 2.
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
  // The deleted card was in compartments 5 and 11. Both counters have to go down with it, and
  // those of the other cards must not move.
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
  // The rows show the text of the side opposite to the direction. The foreign direction finds
  // arbre and Zweig in compartment 5 and lists their mother-tongue texts; the mother direction
  // finds Zweig and nichts in 11 and lists their foreign ones.
  for (const Case& c : {Case{Direction::foreign, 5, 1, {"Ast", "baum"}},
                        Case{Direction::mother, 11, 7, {"nichts", "Zweig"}}}) {
    // Each round starts from the same cards. The counters are cleared with the list because add
    // only raises them, and the changed mark so that the later check means something.
    g.cards.ClearCards();
    g.counters = {};
    g.cardFileChanged = false;
    add("arbre", "baum", 5, 8);
    add("Zweig", "Ast", 5, 11);
    add("nichts", "rien", 4, 11);
    const auto rows = FifthCompartmentRows(g, c.direction);
    EXPECT_EQ(texts(rows), c.listed) << c.direction;
    const CompartmentCounters before = g.counters;
    const ScheduleSet otherBefore =
        g.cards.At(rows[0].position).GetSet(OtherDirection(c.direction));
    // The first row twice and a position past the end: counted once, passed over.
    MoveToFirstCompartment(g, c.direction, {rows[0].position, rows[0].position, 99});
    const TCards& moved = g.cards.At(rows[0].position);
    // The moved card gets yesterday as its day, compartment 1 or 7, and 0 in the last field.
    EXPECT_EQ(moved.GetSet(c.direction), (ScheduleSet{g.today - 1, c.first, 0}));
    EXPECT_EQ(moved.GetSet(OtherDirection(c.direction)), otherBefore);
    CompartmentCounters expected = before;
    --expected[static_cast<std::size_t>(c.fifth)];
    ++expected[static_cast<std::size_t>(c.first)];
    EXPECT_EQ(g.counters, expected);
    EXPECT_TRUE(g.cardFileChanged);
    // Two cards were in the fifth compartment and one was moved, so one is left. The repeated row
    // did not take the other one with it.
    EXPECT_EQ(FifthCompartmentRows(g, c.direction).size(), 1u);
  }
}

}  // namespace
}  // namespace vocanto
