// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/card_editing.h"

#include "cards/compartment_move.h"
#include "cards/completeness.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"

namespace vocanto {

// Applies the edits of the card list to the shared state: a save or a confirmed delete changes the
// card, the compartment counters and the changed flag together, so that the three stay in step.
// The positions given to the delete calls index the card list itself, as the rows built here carry
// them, not the sorted order. A removal shifts the cards behind it, so rows built earlier no
// longer match after a delete.
std::vector<SortedCard> EditListRows(const Global& g) {
  return SortedCards(g, g.listSide);
}

EditOutcome SaveEditedCard(Global& g, TCards& card, std::string_view foreign,
                           std::string_view mother, std::string_view note, Messages& messages) {
  if (!IsCompleteCard(foreign, mother)) {
    messages.Show(kIncompleteCardEntry, kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return EditOutcome::incomplete;
  }
  card.SetTexts(foreign, mother, note);
  // A corrected card starts again as a new word in both directions, as a typed card does.
  MoveCompartmentCount(g, card.GetForeignSet().compartment, kForeignNew);
  MoveCompartmentCount(g, card.GetMotherSet().compartment, kMotherNew);
  // The sets are replaced only after the counter moves, which need the old compartments: a card at
  // 3 and 9 lowers those two counters and raises 0 and 6.
  card.SetForeignSet(ScheduleSet{g.today, kForeignNew, 0});
  card.SetMotherSet(ScheduleSet{g.today, kMotherNew, 0});
  g.cardFileChanged = true;
  return EditOutcome::saved;
}

std::string DeleteCardQuestion(const Global& g, const TCards& card) {
  std::string question(g.listSide == Direction::foreign ? card.GetForeignText()
                                                        : card.GetMotherText());
  question += "\n\n" + Tr("Delete card ?");
  return question;
}

void DeleteCardAt(Global& g, std::size_t position) {
  if (position >= g.cards.Size()) return;
  g.cards.ResetCursor();
  for (std::size_t i = 0; i < position; ++i) g.cards.SkipCard();
  // Counting out reads the card's compartments, so it has to come before the removal.
  CountCardOut(g, g.cards.At(position));
  g.cards.RemoveCardAtCursor();
  g.cardFileChanged = true;
  g.cards.ResetCursor();
}

bool AskAndDeleteCard(Global& g, std::size_t position, Messages& messages) {
  if (position >= g.cards.Size()) return false;
  g.currentCard = &g.cards.At(position);
  const int answer = messages.Show(DeleteCardQuestion(g, *g.currentCard), kApplicationName,
                                   MessageIcon::question, MessageButtons::okCancel);
  if (answer != kAnswerOk) return false;
  // Cleared before the removal, so that the state does not keep pointing at a card that has left
  // the list.
  g.currentCard = nullptr;
  DeleteCardAt(g, position);
  return true;
}

}  // namespace vocanto
