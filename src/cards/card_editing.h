// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Correcting and deleting cards from the sorted card list: what "Save card" of the edit dialog
// and "Delete card" of the list do to the card, the compartment counters and the card file
// changed flag. The dialogs only show the fields and the list and call these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cards/sorted_cards.h"

namespace vocanto {

class Global;
class Messages;
class TCards;

// The rows of the card edit list: every card by its text on the list side (the state's
// listSide, which the dictionary word picker shows too).
std::vector<SortedCard> EditListRows(const Global& global);

enum class EditOutcome { saved, incomplete };

// "Save card" of the edit dialog with the texts read from its fields. An incomplete entry
// (either text blank) is reported once and changes nothing. A complete one replaces the three
// texts and makes the card a new word in both directions, due on the day the program started,
// with both wrong-last-time flags cleared; the counters follow the card.
EditOutcome SaveEditedCard(Global& global, TCards& card, std::string_view foreign,
                           std::string_view mother, std::string_view note, Messages& messages);

// The question "Delete card" asks: the card's text on the list side, two line feeds, then
// "Delete card ?".
std::string DeleteCardQuestion(const Global& global, const TCards& card);

// Removes the card at `position` of the card list: its two compartment counters lose one, the
// card file changed flag is set, and the cursor is left at the front. A position past the end
// does nothing.
void DeleteCardAt(Global& global, std::size_t position);

// "Delete card": asks the question; OK deletes the card at `position`. True when it was deleted.
bool AskAndDeleteCard(Global& global, std::size_t position, Messages& messages);

}  // namespace vocanto
