// Which card the learner sees next, and what a training answer does to a card.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/cards.h"

namespace vocanto {

class Global;
class Messages;

// Selections of a learning run.
inline constexpr int SelectWrong = 1;  // cards answered wrongly last time
inline constexpr int SelectNew = 2;    // new cards

inline constexpr std::string_view kNoFurtherCardsTrainNow = "No further cards, train now!!";
inline constexpr std::string_view kNoFurtherNewCardsTrainNow = "No further new cards, train now!!";
inline constexpr std::string_view kNoFurtherCards = "No further cards !!";

// Training kinds.
inline constexpr std::int32_t kWrittenTraining = 0;
inline constexpr std::int32_t kOralTraining = 1;

// Whether a learning run with this selection offers the card, in the current direction.
bool IsLearnCard(const Global& global, const TCards& card, int selection);

// The due test of the picker's first pass, in a direction (1 foreign language, 0 mother
// tongue): new cards whatever their due day, compartments 1 to 4 from their due day on.
bool IsDueFirstPass(const TCards& card, std::int32_t direction, DayNumber today);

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

// One training run, as the written and oral training dialogs and the terminal trainer hold it.
class TrainingRun {
 public:
  // Sets the last training kind.
  TrainingRun(Global& global, std::int32_t kind);
  // The next card to ask (the run's first call restarts the picker); null when none is left.
  TCards* ShowNextCard();
  // Judges the card on display.
  void Judge(bool right);
  TCards* card() const { return card_; }

 private:
  Global& global_;
  TCards* card_ = nullptr;
  bool restart_ = true;
};

}  // namespace vocanto
