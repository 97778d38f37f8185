// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/due_today.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/global.h"
#include "test_support.h"
#include "training/scheduling.h"

namespace vocanto {
namespace {

using testing::TestState;

// Cards in every state that matters to the first pass, in both directions: new (due whatever
// the due day), compartments 1 to 4 before, on and after the due day, and compartment 5.
void addMixedCards(Global& g) {
  const struct {
    std::int32_t foreign, mother;
    int foreignWait, motherWait;
  } cards[] = {
      {0, 6, 0, 0},   {0, 6, 30, 30},  {0, 8, 5, -2}, {1, 6, -1, 4}, {2, 7, 1, 0},
      {3, 10, 0, -9}, {4, 11, -3, -3}, {5, 9, -8, 2}, {5, 11, 0, 0}, {2, 6, 2, 9},
  };
  for (const auto& c : cards) {
    auto card = std::make_unique<TCards>(g.today);
    card->SetTexts("f", "m", "");
    card->SetForeignSet(
        {static_cast<DayNumber>(static_cast<int>(g.today) + c.foreignWait), c.foreign, 0});
    card->SetMotherSet(
        {static_cast<DayNumber>(static_cast<int>(g.today) + c.motherWait), c.mother, 0});
    ++g.counters[static_cast<std::size_t>(c.foreign)];
    ++g.counters[static_cast<std::size_t>(c.mother)];
    g.cards.AddCard(std::move(card));
  }
}

// How many cards a single-language run asks when every answer is right (each card once).
std::size_t askedInARun(Global& g) {
  std::size_t asked = 0;
  TrainingRun run(g, kWrittenTraining);
  while (run.ShowNextCard() != nullptr) {
    ++asked;
    run.Judge(true);
  }
  return asked;
}

TEST(DueToday, CountsWhatTheTrainingRunAsks) {
  for (std::int32_t language : {1, 0}) {
    TestState s;
    Global& g = s.global;
    g.cycles = {0, 1, 3, 7, 14, 0};
    g.header.trainingLanguage = static_cast<TrainingLanguage>(language);
    addMixedCards(g);
    g.cards.ResetCursor();
    g.cards.NextCard();
    const std::vector<DueToday> counts = CountDueToday(g);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].direction, language == 1 ? Direction::foreign : Direction::mother);
    EXPECT_EQ(counts[0].due, language == 1 ? 6u : 7u);
    EXPECT_EQ(counts[0].newWords, language == 1 ? 3u : 4u);
    // The count moves no card and no cursor.
    EXPECT_EQ(g.cards.NextCard(), &g.cards.At(1));
    g.cards.ResetCursor();
    EXPECT_EQ(askedInARun(g), counts[0].due) << language;
    EXPECT_EQ(CountDueToday(g)[0].due, 0u);
  }
}

TEST(DueToday, BothLanguagesCountEachDirection) {
  TestState s;
  Global& g = s.global;
  g.header.trainingLanguage = TrainingLanguage::both;
  addMixedCards(g);
  EXPECT_EQ(CountDueToday(g),
            (std::vector<DueToday>{{Direction::foreign, 6, 3}, {Direction::mother, 7, 4}}));
}

TEST(DueToday, LineForTheCurrentUser) {
  TestState s;
  Global& g = s.global;
  g.header.trainingLanguage = TrainingLanguage::both;
  EXPECT_EQ(DueTodayLine(g), "");  // nobody is current
  g.currentUserName = "Steve - French";
  EXPECT_EQ(DueTodayLine(g),
            "Due today:   Foreign language 0 (0 new words)   Mother tongue 0 (0 new words)");
  addMixedCards(g);
  g.header.trainingLanguage = TrainingLanguage::foreign;
  EXPECT_EQ(DueTodayLine(g), "Due today:   Foreign language 6 (3 new words)");
}

}  // namespace
}  // namespace vocanto
