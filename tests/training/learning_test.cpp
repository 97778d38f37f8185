// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/learning.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "training/scheduling.h"

namespace vocanto {
namespace {

using testing::TestState;

// Checks the learn run, which shows new or wrong cards without judging them, and the limits of its
// reveal delay. A test lists cards with add(), puts them into the Global with build(), sets the
// current direction and lets run() collect the names StartLearnRun and NextLearnCard present. The
// default values describe a card that is new in both directions, 0 for the foreign language and 6
// for the mother tongue. The delay tests need no cards.
struct Values {
  std::int32_t foreign = 0;
  std::int32_t foreignWrong = 0;
  std::int32_t mother = 6;
  std::int32_t motherWrong = 0;
};

class Learning : public ::testing::Test {
 protected:
  // The cards are named in list order: build() adds them last to first, each at the front.
  void add(const std::string& name, Values v) { specs.push_back({name, v}); }
  // Due days lie 5 and 9 days ahead, so a card that a run presents cannot have been picked for
  // being due. The two distances differ so that a mix-up of the directions shows. Calling it twice
  // would add the cards twice.
  void build() {
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
      auto card = std::make_unique<TCards>(g.today);
      card->SetTexts(it->first + "-f", it->first + "-m", it->first + "-note");
      card->SetForeignSet({g.today + 5, it->second.foreign, it->second.foreignWrong});
      card->SetMotherSet({g.today + 9, it->second.mother, it->second.motherWrong});
      g.cards.AddCard(std::move(card));
    }
  }
  // The names of the cards a whole run with this selection presents, as the learn dialog
  // walks them: the run starts where StartLearnRun left the cursor.
  std::vector<std::string> run(int selection) {
    std::vector<std::string> shown;
    RecordingMessages messages;
    if (!StartLearnRun(g, selection, messages)) return shown;
    while (TCards* card = NextLearnCard(g, selection)) {
      const std::string_view note = card->GetNote();
      // The name is the note without its last five characters, "-note": "a-note" gives "a".
      shown.emplace_back(note.substr(0, note.size() - 5));
      // Stops a walk that never reaches the end of the list, so that the test fails on its result
      // instead of hanging.
      if (shown.size() > 100) break;
    }
    return shown;
  }

  std::vector<std::pair<std::string, Values>> specs;
  TestState s;
  Global& g = s.global;
};

TEST_F(Learning, PresentsTheSelectedCardsOnceInListOrderByTheCurrentDirection) {
  add("a", {.foreign = 0, .mother = 8});                     // new in the foreign direction
  add("b", {.foreign = 2, .foreignWrong = 1, .mother = 6});  // wrong foreign, new mother
  add("c", {.foreign = 3, .mother = 7, .motherWrong = 1});   // wrong in the mother direction
  add("d", {.foreign = 0, .foreignWrong = 1, .mother = 9});  // new and wrong: once
  add("e", {.foreign = 4, .mother = 10});                    // never
  build();
  const struct {
    Direction direction;
    int selection;
    std::vector<std::string> shown;
  } cases[] = {
      {Direction::foreign, kSelectNew, {"a", "d"}},
      {Direction::foreign, kSelectWrong, {"b", "d"}},
      {Direction::foreign, kSelectNew | kSelectWrong, {"a", "b", "d"}},
      {Direction::mother, kSelectNew, {"b"}},
      {Direction::mother, kSelectWrong, {"c"}},
      {Direction::mother, kSelectNew | kSelectWrong, {"b", "c"}},
  };
  // The same cards serve all cases, one run after another, so each run must find its first card
  // whatever position the run before it left.
  for (const auto& c : cases) {
    g.currentDirection = c.direction;
    EXPECT_EQ(run(c.selection), c.shown) << c.direction << " " << c.selection;
  }
}

TEST_F(Learning, ChangesNoCardAndLeavesTheFileUnchanged) {
  add("a", {.foreign = 0, .foreignWrong = 1, .mother = 6, .motherWrong = 1});
  add("b", {.foreign = 2, .mother = 8});
  build();
  for (Direction direction : {Direction::mother, Direction::foreign}) {
    g.currentDirection = direction;
    run(kSelectNew | kSelectWrong);
  }
  // Both directions have been walked by now, so a change made to either schedule would show here.
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& card = g.cards.At(i);
    EXPECT_EQ(card.GetDueDay(Direction::foreign), g.today + 5);
    EXPECT_EQ(card.GetDueDay(Direction::mother), g.today + 9);
  }
  EXPECT_EQ(g.cards.At(0).GetForeignSet().compartment, 0);
  EXPECT_EQ(g.cards.At(0).GetMotherSet().wrongFlag, 1);
  EXPECT_EQ(g.cards.At(1).GetForeignSet().compartment, 2);
  EXPECT_FALSE(g.cardFileChanged);
}

// Neither new nor wrong in either direction, the single card is passed over whichever direction is
// current. The walk then has to stop at the end of the list, not start again at the front.
TEST_F(Learning, AnEmptyOrExhaustedListGivesNoCard) {
  EXPECT_EQ(NextLearnCard(g, kSelectNew | kSelectWrong), nullptr);
  add("a", {.foreign = 2, .mother = 8});
  build();
  g.cards.ResetCursor();
  EXPECT_EQ(NextLearnCard(g, kSelectNew | kSelectWrong), nullptr);
  EXPECT_TRUE(g.cards.AtEnd());
}

// Milliseconds are cut down to whole seconds, then held between 1 and 60: 1999 gives 1, 59999
// gives 59, 999 would give 0 and is raised to 1, and 61000 is lowered to 60.
TEST(LearningDelay, ShowsWholeSecondsInTheDialogsRange) {
  const struct {
    std::int32_t milliseconds;
    std::int32_t seconds;
  } cases[] = {
      {8000, 8}, {1000, 1},  {1999, 1},   {60000, 60},   {59999, 59},  {0, 1},
      {999, 1},  {-5000, 1}, {61000, 60}, {INT_MAX, 60}, {INT_MIN, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LearningDelaySeconds(c.milliseconds), c.seconds) << c.milliseconds;
}

TEST(LearningDelay, StoresMillisecondsAndMarksTheFileChanged) {
  const struct {
    std::int32_t seconds;
    std::int32_t stored;
  } cases[] = {{1, 1000}, {8, 8000}, {60, 60000}, {0, 1000}, {61, 60000}, {-3, 1000}};
  for (const auto& c : cases) {
    // A fresh state for each case, or the changed flag set by an earlier case would satisfy the
    // check below.
    TestState s;
    SetLearningDelay(s.global, c.seconds);
    EXPECT_EQ(s.global.header.learningDelay, c.stored) << c.seconds;
    EXPECT_TRUE(s.global.cardFileChanged);
  }
}

TEST(LearningDelay, TheRevealTimerRefusesOnlyANegativeDelay) {
  EXPECT_EQ(RevealTimerPeriod(8000), 8000);
  EXPECT_EQ(RevealTimerPeriod(0), 0);
  EXPECT_EQ(RevealTimerPeriod(INT_MAX), INT_MAX);
  EXPECT_EQ(RevealTimerPeriod(-1), std::nullopt);
}

}  // namespace
}  // namespace vocanto
