// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing new cards: the card made from the three typed texts, its place in the card list and
// the counts it changes, and the step of the "New words" loop that reopens the entry dialog
// after every card until the learner ends it. The dialog only shows the fields and calls these.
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

// What a pass of the entry dialog came to.
enum class CardEntryOutcome {
  saved,       // a card was made
  incomplete,  // a text was blank: no card, the dialog comes back with the texts
  ended,       // "End", Escape or the close box
};

// A new word in both directions, due on `day`, with the texts as typed.
std::unique_ptr<TCards> MakeNewCard(std::string_view foreign, std::string_view mother,
                                    std::string_view note, DayNumber day);

// Puts a new card at the front of the card list and counts it: compartment counters 0 and 6,
// the statistics of the day, the card file changed flag.
TCards& AddNewCard(Global& global, std::unique_ptr<TCards> card);
// The same as AddNewCard(global, MakeNewCard(...)), the card made in its place in the list and
// its texts kept in the list's arena: for an import of a million lines.
TCards& AddNewCard(Global& global, std::string_view foreign, std::string_view mother,
                   std::string_view note, DayNumber day);

// "Save card" with the texts read from the fields. They become the last-entry texts in any
// case. An incomplete entry (either text blank) is reported once and makes no card; a complete
// one becomes a new card due on the clock's date of this moment (not the day the program
// started).
CardEntryOutcome SaveNewCard(Global& global, std::string_view foreign, std::string_view mother,
                             std::string_view note, Messages& messages);

// The opening mode of the next pass after a pass came to `outcome`, or nullopt when the loop
// ends. A pass that came to none of them (a dialog closed some other way) keeps the mode.
std::optional<CardInputMode> NextCardInputMode(std::optional<CardEntryOutcome> outcome,
                                               CardInputMode mode);

}  // namespace vocanto
