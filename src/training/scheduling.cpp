// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/scheduling.h"

#include "cards/compartment_move.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"
#include "statistics/counting.h"
#include "training/answer_check.h"

namespace vocanto {

// Chooses the card to ask next and moves it between compartments by the verdict. Values 0 to 5
// belong to the foreign direction and 6 to 11 to the mother tongue, with 0 and 6 for new cards. A
// TrainingRun resets the cursor, lets the picker find a due card and set g.currentDirection, and
// then passes the verdict to RecordTrainingAnswer. That function and the label read the direction
// from g again, so it must not change between showing a card and judging it.
bool IsDueFirstPass(const TCards& card, Direction direction, DayNumber today) {
  return IsDueFirstPass(card.GetCompartment(direction), card.GetDueDay(direction), direction,
                        today);
}

// The selections are bits and may be combined: 3 offers cards that are new or were answered
// wrongly.
bool IsLearnCard(const Global& g, const TCards& card, int selection) {
  const ScheduleSet set = card.GetSet(g.currentDirection);
  return ((selection & kSelectWrong) != 0 && set.wrongFlag == 1) ||
         ((selection & kSelectNew) != 0 && (set.compartment == 0 || set.compartment == 6));
}

// g.passCounter outlives the call: 2 is the first pass, 1 the second, 0 the end. Without a restart
// the search goes on in the pass that found the last card, and once the counter is 0 it returns
// null at once.
TCards* NextTrainingCard(Global& g, bool restart) {
  if (restart) g.passCounter = 2;
  const DayNumber today = g.today;
  while (g.passCounter != 0) {
    if (g.cards.AtEnd()) {
      g.cards.ResetCursor();
      // Only training in both languages has a second pass; the cursor is already back at the start
      // for it. An empty list runs through 2, 1 and 0 and ends with null.
      if (g.header.trainingLanguage == TrainingLanguage::both)
        --g.passCounter;
      else
        g.passCounter = 0;
      continue;
    }
    // The walks read and write the list's columns, card by card from the cursor on.
    TCards* due = nullptr;
    if (g.passCounter == 2 && g.header.trainingLanguage != TrainingLanguage::both) {
      const Direction direction = g.header.trainingLanguage == TrainingLanguage::foreign
                                      ? Direction::foreign
                                      : Direction::mother;
      g.currentDirection = direction;
      due =
          g.cards.NextExamined(direction, [direction, today](DayNumber dueDay, std::int32_t value) {
            return IsDueFirstPass(value, dueDay, direction, today);
          });
    } else if (g.passCounter == 2) {
      due = g.cards.WalkFromCursor([&g, today](ScheduleColumns& c, std::size_t i) {
        const Direction direction =
            g.alternationCounter % 2 != 0 ? Direction::foreign : Direction::mother;
        // The counter goes up for each card examined, due or not, and is not reset on a restart.
        // So the direction a card is tried in depends on how many were examined before it.
        ++g.alternationCounter;
        g.currentDirection = direction;
        const auto d = static_cast<std::uint8_t>(DirectionIndex(direction));
        // Written only when it changes: a pick examines every card up to the first due one.
        if (c.lastExamined[i] != d) c.lastExamined[i] = d;
        return IsDueFirstPass(c.compartment[d][i], c.dueDay[d][i], direction, today);
      });
    } else if (g.passCounter == 1) {
      // Second pass (both languages), in the direction not examined last: the due day counts
      // for new cards too.
      due = g.cards.WalkFromCursor([&g, today](ScheduleColumns& c, std::size_t i) {
        const Direction other = c.lastExamined[i] != 0 ? Direction::mother : Direction::foreign;
        const std::size_t d = DirectionIndex(other);
        const std::int32_t newValue = other == Direction::foreign ? 0 : 6;
        const std::int32_t value = c.compartment[d][i];
        // Foreign values 0 to 4 and mother tongue values 6 to 10 can be due; 5 and 11 are past the
        // range. A new card due tomorrow passes the first pass but not this one.
        if (value < newValue || value > newValue + 4 || today < c.dueDay[d][i]) return false;
        g.currentDirection = other;
        return true;
      });
    } else {
      // Any other pass number offers no card, but the cursor must still advance or the loop would
      // never reach the end of the list.
      g.cards.SkipCard();
    }
    if (due != nullptr) return due;
  }
  return nullptr;
}

// A new foreign card answered rightly goes from 0 to 1, is counted as an answer in compartment 1,
// and ends in 2, due after g.cycles[2] days if its number is 2. A wrong answer puts a card from
// any compartment back into the first one of its direction.
void RecordTrainingAnswer(Global& g, TCards& card, bool right) {
  const Direction direction = g.currentDirection;
  const std::int32_t base = direction == Direction::foreign ? 0 : 6;
  std::int32_t v = card.GetCompartment(direction);
  // A mother tongue value below 6 is lifted into that direction's range, so 2 is treated as 8.
  if (direction == Direction::mother && v < 6) v += 6;
  if (v == base) {  // a new card is first put into compartment 1
    v = base + 1;
    card.SetCompartment(direction, v);
    MoveCompartmentCount(g, base, v);
  }
  if (right) {
    card.SetWrongFlag(direction, 0);
    CountAnswer(*g.statistics, v, true);
    // 5 and 11 are the last compartments: a right answer there is still counted and gets a new due
    // day, but the card stays where it is.
    if (v != 5 && v != 11) {
      card.SetCompartment(direction, v + 1);
      MoveCompartmentCount(g, v, v + 1);
    }
  } else {
    card.SetWrongFlag(direction, 1);
    CountAnswer(*g.statistics, v, false);
    card.SetCompartment(direction, base + 1);
    MoveCompartmentCount(g, v, base + 1);
  }
  // Read from the card again, because the branches above may have moved it on from v. A number
  // outside the table's six entries gives a cycle of 0, which makes the card due today.
  const std::int32_t number = CompartmentNumber(card.GetCompartment(direction));
  const std::int32_t cycle =
      number >= 0 && number <= 5 ? g.cycles[static_cast<std::size_t>(number)] : 0;
  card.SetDueDay(direction, static_cast<DayNumber>(g.today + static_cast<DayNumber>(cycle)));
  g.cardFileChanged = true;
}

std::string CompartmentLabel(const Global& g, const TCards& card) {
  const std::int32_t number = CompartmentNumber(card.GetCompartment(g.currentDirection));
  return number == 0 ? Tr("New card") : FillIn(Tr("Comp. %1"), {std::to_string(number)});
}

bool StartLearnRun(Global& g, int selection, Messages& messages) {
  g.cards.ResetCursor();
  // The cursor stops on the match instead of passing it, so NextLearnCard returns this same card
  // first.
  while (!g.cards.AtEnd() && !IsLearnCard(g, g.cards.At(g.cards.CursorPosition()), selection))
    g.cards.SkipCard();
  if (!g.cards.AtEnd()) return true;
  messages.Show((selection & kSelectWrong) != 0 ? Tr(kNoFurtherCardsTrainNow.data())
                                                : Tr(kNoFurtherNewCardsTrainNow.data()),
                kApplicationName, MessageIcon::none, MessageButtons::ok);
  return false;
}

TrainingRun::TrainingRun(Global& global, TrainingKind kind) : global_(global) {
  global_.header.lastTrainingKind = kind;
}

TCards* TrainingRun::ShowNextCard() {
  global_.cards.ResetCursor();
  question_.card = NextTrainingCard(global_, restart_);
  question_.direction = global_.currentDirection;
  // The restart is used up only when a card is found. After a call that finds none, the next one
  // starts again with the first pass.
  if (question_.card != nullptr) restart_ = false;
  return question_.card;
}

// The card stays on display afterwards, so a second call would move and count it again: call this
// once for each card shown.
void TrainingRun::Judge(bool right) {
  if (question_.card != nullptr) RecordTrainingAnswer(global_, *question_.card, right);
}

bool TrainingRun::JudgeTyped(std::string_view typed) {
  if (question_.card == nullptr) return false;
  const bool right = CountUnmatchedAlternatives(question_.asked(), typed) == 0;
  RecordTrainingAnswer(global_, *question_.card, right);
  return right;
}

// Reads the card at the time of the call, so after a verdict it names the compartment the card has
// moved to.
std::string TrainingRun::CompartmentLabel() const {
  return question_.card == nullptr ? std::string()
                                   : vocanto::CompartmentLabel(global_, *question_.card);
}

}  // namespace vocanto
