// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/new_card.h"

#include "cards/compartment_move.h"
#include "cards/completeness.h"
#include "platform/messages.h"
#include "state/global.h"
#include "statistics/counting.h"

namespace vocanto {

// Turns typed texts into a card, enters it in the list and decides how the entry dialog opens
// next. A save keeps the texts as the last entry, checks them, then builds and adds the card; its
// outcome feeds the choice of the next mode.
std::unique_ptr<TCards> MakeNewCard(std::string_view foreign, std::string_view mother,
                                    std::string_view note, DayNumber day) {
  auto card = std::make_unique<TCards>(day);
  card->SetTexts(foreign, mother, note);
  return card;
}

// Expects a card still new in both directions: the counters for 0 and 6 rise without a look at the
// card's own sets. Ownership passes to the list, and the returned reference is to the card there.
// Without statistics the day's count is skipped.
TCards& AddNewCard(Global& g, std::unique_ptr<TCards> card) {
  CountNewCardIn(g);
  TCards& added = g.cards.AddCard(std::move(card));
  g.cardFileChanged = true;
  if (g.statistics) CountNewCard(*g.statistics);
  return added;
}

CardEntryOutcome SaveNewCard(Global& g, std::string_view foreign, std::string_view mother,
                             std::string_view note, Messages& messages) {
  // Stored before the check, so that an incomplete entry can be shown again.
  g.lastEntry.SetTexts(foreign, mother, note);
  if (!IsCompleteCard(foreign, mother)) {
    messages.Show(kIncompleteCardEntry, kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return CardEntryOutcome::incomplete;
  }
  // The date of this moment: a program left running past midnight gives the new day.
  AddNewCard(g, MakeNewCard(foreign, mother, note, g.clock.TodayNumber()));
  return CardEntryOutcome::saved;
}

// An absent outcome repeats the current mode; an absent result ends the loop.
std::optional<CardInputMode> NextCardInputMode(std::optional<CardEntryOutcome> outcome,
                                               CardInputMode mode) {
  if (!outcome) return mode;
  switch (*outcome) {
    case CardEntryOutcome::saved:
      return CardInputMode::empty;
    case CardEntryOutcome::incomplete:
      return CardInputMode::refill;
    case CardEntryOutcome::ended:
      return std::nullopt;
  }
  return mode;
}

}  // namespace vocanto
