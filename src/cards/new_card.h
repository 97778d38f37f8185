// Typing new cards: the card made from the three typed texts, its place in the card list and
// the counts it changes, and the "New words" loop that reopens the entry dialog after every
// card until the learner ends it. The dialog only shows the fields and calls these.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/day_number.h"
#include "store/cards.h"

namespace vocanto {

class Global;
class Messages;

// How the entry dialog opens: with empty fields, or with the texts of the last entry, after an
// incomplete one, so that the learner can complete them.
enum class CardInputMode { empty, refill };

// The results the entry dialog closes with.
enum CardInputResult : int {
  kCardSaved = 1,
  kCardInputEnd = 2,  // "End", Escape or the close box
  kCardIncomplete = 3705,
};

// A new word in both directions, due on `day`, with the texts as typed.
std::unique_ptr<TCards> MakeNewCard(std::string_view foreign, std::string_view mother,
                                    std::string_view note, DayNumber day);

// Puts a new card at the front of the card list and counts it: compartment counters 0 and 6,
// the statistics of the day, the card file changed flag.
TCards& AddNewCard(Global& global, std::unique_ptr<TCards> card);

// "Save card" with the texts read from the fields. They become the last-entry texts in any
// case. An incomplete entry (either text blank) is reported once and makes no card; a complete
// one becomes a new card due on the clock's date of this moment (not the day the program
// started). Returns the result to close the dialog with.
int SaveNewCard(Global& global, std::string_view foreign, std::string_view mother,
                std::string_view note, Messages& messages);

// The opening mode of the next pass after a dialog closed with `result`, or nullopt when the
// loop ends. A result the dialog does not give keeps the mode.
std::optional<CardInputMode> NextCardInputMode(int result, CardInputMode mode);

// What the "New words" loop needs of the windows.
class CardInputWindows {
 public:
  virtual ~CardInputWindows() = default;
  // Runs a fresh entry dialog modally in that mode and returns its result.
  virtual int RunCardInput(CardInputMode mode) = 0;
  virtual void SetWaitCursor(bool on) = 0;
};

// The "New words" command: entry dialogs one after the other until one is ended, then the card
// file is saved under the current card file name when the card file changed flag is set (also
// when it was set before the loop). A failed save is reported; the flag stays set and the cards
// stay in memory. Pausing the animation timer is the main window's business.
void EnterNewWords(Global& global, CardInputWindows& windows, Messages& messages);

}  // namespace vocanto
