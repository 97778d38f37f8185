// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/scheduling.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

class Scheduling : public ::testing::Test {
 protected:
  Scheduling() { g.cycles = {0, 1, 3, 7, 14, 0}; }

  // Adds a card at the front with the given values in both directions, counted.
  TCards& add(const std::string& name, std::int32_t foreign, std::int32_t mother,
              DayNumber foreignDue = 0, DayNumber motherDue = 0) {
    auto card = std::make_unique<TCards>(g.today);
    card->SetTexts(name + "-f", name + "-m", "");
    card->SetForeignSet({foreignDue ? foreignDue : g.today, foreign, 0});
    card->SetMotherSet({motherDue ? motherDue : g.today, mother, 0});
    ++g.counters[static_cast<std::size_t>(foreign)];
    ++g.counters[static_cast<std::size_t>(mother)];
    return g.cards.AddCard(std::move(card));
  }

  // A whole run answering every card with `right`: "name:F" or "name:M" per card asked.
  std::vector<std::string> run(bool right, std::size_t limit = 100) {
    std::vector<std::string> asked;
    TrainingRun training(g, kWrittenTraining);
    while (TCards* card = training.ShowNextCard()) {
      const std::string name(card->GetForeignText().substr(0, card->GetForeignText().size() - 2));
      asked.push_back(name + (g.currentDirection == Direction::foreign ? ":F" : ":M"));
      training.Judge(right);
      if (asked.size() >= limit) break;
    }
    return asked;
  }

  TestState s;
  Global& g = s.global;
};

TEST_F(Scheduling, MovesFollowTheTable) {
  const struct {
    std::int32_t before;
    bool right;
    std::int32_t after;
    DayNumber dueIn;
  } cases[] = {
      {0, true, 2, 3}, {0, false, 1, 1}, {1, true, 2, 3},  {1, false, 1, 1},
      {2, true, 3, 7}, {2, false, 1, 1}, {3, true, 4, 14}, {3, false, 1, 1},
      {4, true, 5, 0}, {4, false, 1, 1}, {5, true, 5, 0},  {5, false, 1, 1},
  };
  for (Direction direction : {Direction::foreign, Direction::mother}) {
    for (const auto& c : cases) {
      TestState fresh;
      Global& h = fresh.global;
      h.cycles = {0, 1, 3, 7, 14, 0};
      const std::int32_t base = direction == Direction::foreign ? 0 : 6;
      TCards card(h.today);
      card.SetCompartment(direction, base + c.before);
      h.counters[static_cast<std::size_t>(base + c.before)] = 1;
      h.currentDirection = direction;
      RecordTrainingAnswer(h, card, c.right);
      EXPECT_EQ(card.GetCompartment(direction), base + c.after) << c.before << c.right;
      EXPECT_EQ(card.GetDueDay(direction), h.today + c.dueIn) << c.before << c.right;
      EXPECT_EQ(card.GetWrongFlag(direction), c.right ? 0 : 1);
      EXPECT_EQ(h.counters[static_cast<std::size_t>(base + c.after)], 1);
      EXPECT_EQ(std::accumulate(h.counters.begin(), h.counters.end(), 0), 1);
      EXPECT_TRUE(h.cardFileChanged);
      // The other direction is untouched.
      EXPECT_EQ(card.GetCompartment(OtherDirection(direction)),
                direction == Direction::foreign ? 6 : 0);
      // Statistics: new cards count in compartment 1, compartment 5 not at all.
      const int counted = c.before == 5 ? 0 : 1;
      const int k = c.before == 0 ? 0 : (c.before == 5 ? 0 : c.before - 1);
      EXPECT_EQ(h.statistics->days[0].answered[static_cast<std::size_t>(k)], counted);
      EXPECT_EQ(h.statistics->days[0].right[static_cast<std::size_t>(k)], c.right ? counted : 0);
    }
  }
}

TEST_F(Scheduling, WrongCardIsNotOfferedAgainInTheRun) {
  add("a", 3, 6, g.today);
  EXPECT_EQ(run(false), (std::vector<std::string>{"a:F"}));
  EXPECT_EQ(g.cards.At(0).GetForeignSet(), (ScheduleSet{g.today + 1, 1, 1}));
}

TEST_F(Scheduling, CycleOfZeroDaysOffersTheCardAgainAtOnce) {
  g.cycles[1] = 0;
  add("a", 2, 6);
  EXPECT_EQ(run(false, 5), (std::vector<std::string>(5, "a:F")));
}

TEST_F(Scheduling, DueTestsOfASingleLanguage) {
  add("future", 2, 6, g.today + 1);
  add("compartment5", 5, 6, g.today - 100);
  add("newLater", 0, 6, g.today + 50);  // new cards are due whatever their due day
  add("due", 4, 6, g.today);
  add("past", 1, 6, g.today - 3);
  EXPECT_EQ(run(true), (std::vector<std::string>{"past:F", "due:F", "newLater:F"}));
}

TEST_F(Scheduling, MotherTongueDirection) {
  g.header.trainingLanguage = TrainingLanguage::mother;
  add("b", 0, 11, 0, g.today - 5);
  add("a", 0, 7, 0, g.today);
  EXPECT_EQ(run(true), (std::vector<std::string>{"a:M"}));
  EXPECT_EQ(g.cards.At(0).GetMotherSet().compartment, 8);
  EXPECT_EQ(g.cards.At(0).GetForeignSet().compartment, 0);
}

TEST_F(Scheduling, BothLanguagesAsksEachDirectionOnce) {
  g.header.trainingLanguage = TrainingLanguage::both;
  add("c", 1, 7);
  add("b", 1, 7);
  add("a", 1, 7);
  // Every pick walks from the head, the direction alternating with each card examined.
  EXPECT_EQ(run(true), (std::vector<std::string>{"a:M", "a:F", "b:F", "c:M", "b:M", "c:F"}));
  // The alternation counter is never reset between runs.
  const std::uint32_t before = g.alternationCounter;
  run(true);
  EXPECT_GT(g.alternationCounter, before);
}

TEST_F(Scheduling, SecondPassHonoursTheDueDayOfNewCards) {
  for (DayNumber wait : {10u, 0u}) {
    TestState fresh;
    Global& h = fresh.global;
    h.header.trainingLanguage = TrainingLanguage::both;
    TCards& card = h.cards.AddCard(std::make_unique<TCards>(h.today));
    card.SetForeignSet({h.today + wait, 0, 0});
    card.SetMotherSet({h.today + 5, 8, 0});
    // The first walk examines the mother-tongue direction (not due); the second the foreign
    // one, where a new card is due only from its due day on.
    TrainingRun training(h, kWrittenTraining);
    TCards* asked = training.ShowNextCard();
    if (wait == 0) {
      ASSERT_EQ(asked, &card);
      EXPECT_EQ(h.currentDirection, Direction::foreign);
    } else {
      EXPECT_EQ(asked, nullptr);
    }
  }
}

TEST_F(Scheduling, TheRunJudgesATypedAnswerAgainstTheSideItAsks) {
  TCards& card = add("house", 0, 6);
  card.SetTexts("das Haus/Haus", "house", "");
  const struct {
    Direction language;
    std::string typed;
    bool right;
  } cases[] = {{Direction::foreign, "Haus", true},
               {Direction::foreign, "house", false},
               {Direction::foreign, "", false},
               {Direction::mother, "house", true},
               {Direction::mother, "Haus", false}};
  for (const auto& c : cases) {
    g.header.trainingLanguage =
        c.language == Direction::foreign ? TrainingLanguage::foreign : TrainingLanguage::mother;
    card.SetForeignSet({g.today, 0, 0});
    card.SetMotherSet({g.today, 6, 0});
    TrainingRun training(g, kWrittenTraining);
    ASSERT_EQ(training.ShowNextCard(), &card);
    const TrainingQuestion question = training.Question();
    EXPECT_EQ(question.direction, c.language);
    EXPECT_EQ(question.asked(), card.AskedText(c.language));
    EXPECT_EQ(training.JudgeTyped(c.typed), c.right) << c.typed;
    // A new card answered right goes to compartment 2, answered wrong to 1.
    EXPECT_EQ(CompartmentNumber(card.GetCompartment(c.language)), c.right ? 2 : 1) << c.typed;
  }
}

TEST_F(Scheduling, EmptyListEndsAtOnce) {
  TrainingRun training(g, kOralTraining);
  EXPECT_EQ(training.ShowNextCard(), nullptr);
  EXPECT_EQ(g.header.lastTrainingKind, kOralTraining);
}

TEST_F(Scheduling, LearnRunFindsItsFirstCardOrSaysWhy) {
  RecordingMessages messages;
  EXPECT_FALSE(StartLearnRun(g, kSelectWrong | kSelectNew, messages));
  EXPECT_FALSE(StartLearnRun(g, kSelectNew, messages));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, kNoFurtherCardsTrainNow);
  EXPECT_EQ(messages.shown[1].text, kNoFurtherNewCardsTrainNow);
  EXPECT_EQ(messages.shown[1].caption, "Vocanto");

  add("new", 0, 6);
  add("wrong", 2, 8).SetWrongFlag(Direction::foreign, 1);
  add("plain", 2, 8);
  EXPECT_TRUE(StartLearnRun(g, kSelectWrong | kSelectNew, messages));
  EXPECT_EQ(g.cards.NextCard()->GetForeignText(), "wrong-f");
  EXPECT_TRUE(StartLearnRun(g, kSelectNew, messages));
  EXPECT_EQ(g.cards.NextCard()->GetForeignText(), "new-f");
  g.currentDirection = Direction::mother;  // mother-tongue values: all are 6 or 8 and none wrong
  EXPECT_TRUE(StartLearnRun(g, kSelectNew, messages));
  EXPECT_EQ(g.cards.NextCard()->GetForeignText(), "new-f");
  EXPECT_FALSE(StartLearnRun(g, kSelectWrong, messages));
}

TEST_F(Scheduling, CompartmentLabels) {
  TCards& card = add("a", 0, 9);
  g.currentDirection = Direction::foreign;
  EXPECT_EQ(CompartmentLabel(g, card), "New card");
  g.currentDirection = Direction::mother;
  EXPECT_EQ(CompartmentLabel(g, card), "Comp. 3");
}

// The picker card by card, as the rule reads, over plain values: the walks over the list's
// columns must ask the same cards in the same directions and leave the same marks. A direction
// is a number there, 1 foreign language and 0 mother tongue, as it indexes the values.
Direction directionOf(std::int32_t d) {
  return d != 0 ? Direction::foreign : Direction::mother;
}

struct ModelCard {
  std::int32_t value[2];
  DayNumber due[2];
  std::int32_t last = 0;
};
struct Model {
  std::vector<ModelCard> cards;  // from the front
  std::size_t cursor = 0;
  int passCounter = 0;
  std::int32_t alternation = 0;
  std::int32_t current = 0;

  // The position of the next card asked, or -1.
  std::ptrdiff_t next(TrainingLanguage language, DayNumber today, bool restart) {
    if (restart) passCounter = 2;
    while (passCounter != 0) {
      if (cursor == cards.size()) {
        cursor = 0;
        passCounter = language == TrainingLanguage::both ? passCounter - 1 : 0;
        continue;
      }
      ModelCard& c = cards[cursor++];
      if (passCounter == 2) {
        std::int32_t d = language == TrainingLanguage::foreign ? 1 : 0;
        if (language == TrainingLanguage::both) d = alternation++ % 2 != 0 ? 1 : 0;
        current = d;
        c.last = d;
        const std::int32_t base = d != 0 ? 0 : 6;
        if (c.value[d] <= base || (today >= c.due[d] && c.value[d] <= base + 4))
          return static_cast<std::ptrdiff_t>(cursor - 1);
      } else {
        const std::int32_t d = c.last != 0 ? 0 : 1;
        const std::int32_t base = d != 0 ? 0 : 6;
        if (c.value[d] >= base && c.value[d] <= base + 4 && today >= c.due[d]) {
          current = d;
          return static_cast<std::ptrdiff_t>(cursor - 1);
        }
      }
    }
    return -1;
  }
};

TEST_F(Scheduling, WalksAskWhatTheRuleCardByCardAsks) {
  // Values at the edges of what the list keeps in a byte, due days around today, long runs
  // of cards that are not due (the walk takes those in blocks), and lists of odd lengths.
  const std::int32_t values[] = {0,  1,    4,   5,   6,   7,    10,   11,         12,
                                 -1, -128, 127, 128, 200, -300, 1000, 2147483647, -2147483647 - 1};
  std::uint32_t seed = 12345;
  auto random = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (TrainingLanguage language :
       {TrainingLanguage::foreign, TrainingLanguage::mother, TrainingLanguage::both}) {
    for (std::size_t n : {1u, 15u, 16u, 17u, 100u, 3001u}) {
      TestState state;
      Global& list = state.global;
      list.header.trainingLanguage = language;
      Model model;
      for (std::size_t i = 0; i < n; ++i) {
        ModelCard c{};
        for (int d = 0; d < 2; ++d) {
          // Most cards are not due: compartment 5, or due later.
          const bool odd = random(8) == 0;
          c.value[d] = odd ? values[random(std::size(values))] : (d != 0 ? 2 : 8);
          c.due[d] = list.today + random(40) - 2;
        }
        c.last = static_cast<std::int32_t>(random(2));
        auto card = std::make_unique<TCards>(list.today);
        card->SetTexts(std::to_string(n - 1 - i), "", "");
        card->SetMotherSet({c.due[0], c.value[0], 0});
        card->SetForeignSet({c.due[1], c.value[1], 0});
        card->SetLastExamined(directionOf(c.last));
        model.cards.insert(model.cards.begin(), c);
        list.cards.AddCard(std::move(card));
      }
      for (int pick = 0; pick < 60; ++pick) {
        const bool restart = pick % 20 == 0;
        // Every pick starts from the front, as a training run asks.
        model.cursor = 0;
        list.cards.ResetCursor();
        const std::ptrdiff_t expected = model.next(language, list.today, restart);
        TCards* got = NextTrainingCard(list, restart);
        const std::string where = std::to_string(n) + " cards, pick " + std::to_string(pick);
        ASSERT_EQ(got == nullptr, expected < 0) << where;
        if (got != nullptr) {
          EXPECT_EQ(got->GetForeignText(), std::to_string(expected)) << where;
          EXPECT_EQ(list.currentDirection, directionOf(model.current)) << where;
          // The learner answers: the card moves on, in model and list alike.
          ModelCard& c = model.cards[static_cast<std::size_t>(expected)];
          c.value[model.current] = model.current != 0 ? 5 : 11;
          got->SetCompartment(directionOf(model.current), c.value[model.current]);
        }
        for (std::size_t i = 0; i < n; ++i)
          ASSERT_EQ(list.cards.At(i).GetLastExamined(), directionOf(model.cards[i].last))
              << where << ", card " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vocanto
