// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which card the learner sees next, and what a training answer does to a card.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/translation.h"
#include "state/global.h"
#include "store/cards.h"
#include "training/answer_pattern.h"

namespace vocanto {

class Messages;

// Selections of a learning run.
inline constexpr int kSelectWrong = 1;  // cards answered wrongly last time
inline constexpr int kSelectNew = 2;    // new cards

inline constexpr std::string_view kNoFurtherCardsTrainNow = N_("No further cards, train now!!");
inline constexpr std::string_view kNoFurtherNewCardsTrainNow =
    N_("No further new cards, train now!!");
inline constexpr std::string_view kNoFurtherCards = N_("No further cards !!");

// Training kinds.
inline constexpr TrainingKind kWrittenTraining = TrainingKind::written;
inline constexpr TrainingKind kOralTraining = TrainingKind::oral;

// Whether a learning run with this selection offers the card, in the current direction.
bool IsLearnCard(const Global& global, const TCards& card, int selection);

// The due test of the picker's first pass, in a direction: new cards whatever their due day,
// compartments 1 to 4 from their due day on.
bool IsDueFirstPass(const TCards& card, Direction direction, DayNumber today);
// The same test on a compartment value and a due day (as a card list's columns hold them).
inline bool IsDueFirstPass(std::int32_t value, DayNumber dueDay, Direction direction,
                           DayNumber today) {
  const std::int32_t newValue = direction == Direction::foreign ? 0 : 6;
  return value <= newValue || (today >= dueDay && value <= newValue + 4);
}

// The next card to ask; sets the current-direction flag to the direction to ask it in.
// The caller resets the card list cursor first. Null when no card is due.
TCards* NextTrainingCard(Global& global, bool restart);

// Moves the card by the verdict, in the current direction: counters, statistics, due day,
// changed flag.
void RecordTrainingAnswer(Global& global, TCards& card, bool right);

// "New card" for compartment number 0, else "Comp. " and the number (current direction).
std::string CompartmentLabel(const Global& global, const TCards& card);

// Puts the cursor on the first card of a learning run. When there is none it says so and
// returns false; otherwise the learn dialog opens with the cursor on that card.
bool StartLearnRun(Global& global, int selection, Messages& messages);

// The card on display in a training run and the direction it is asked in: the learner sees
// the shown side and answers with the asked one.
struct TrainingQuestion {
  TCards* card = nullptr;
  Direction direction = Direction::foreign;

  bool foreignAsked() const { return direction == Direction::foreign; }
  std::string_view shown() const { return card->ShownText(direction); }
  std::string_view asked() const { return card->AskedText(direction); }
  // The pattern a written answer starts from.
  std::string_view pattern() const { return AnswerPattern(*card, direction); }
};

// One training run, as the written and oral training dialogs and the terminal trainer hold it.
class TrainingRun {
 public:
  // Sets the last training kind.
  TrainingRun(Global& global, TrainingKind kind);
  // The next card to ask (the run's first call restarts the picker); null when none is left.
  TCards* ShowNextCard();
  // Judges the card on display by the learner's own verdict (oral training).
  void Judge(bool right);
  // Judges a typed answer against the card on display (written training); true when right.
  bool JudgeTyped(std::string_view typed);
  TCards* Card() const { return question_.card; }
  // The card on display with its direction; its card is null before the first card and after
  // the last.
  const TrainingQuestion& Question() const { return question_; }
  // "New card" or "Comp. " and the number, for the card on display.
  std::string CompartmentLabel() const;

 private:
  Global& global_;
  TrainingQuestion question_;
  bool restart_ = true;
};

}  // namespace vocanto
