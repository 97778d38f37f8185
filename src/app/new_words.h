// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "New words" command: the entry dialog again and again, and the save at its end.
#pragma once

#include <optional>

#include "cards/new_card.h"

namespace vocanto {

class Global;
class Messages;

// What the "New words" loop needs of the windows.
class CardInputWindows {
 public:
  virtual ~CardInputWindows() = default;
  // Runs a fresh entry dialog modally in that mode; what the pass came to, or nullopt for a
  // dialog that closed in none of the ways it offers.
  virtual std::optional<CardEntryOutcome> RunCardInput(CardInputMode mode) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // Runs the new-user dialog (its normal form) modally.
  virtual void AskForUser() = 0;
};

// Without a user the new-user dialog comes first (UserForNewCards); when no user is made there,
// the command does not start.
// Entry dialogs one after the other until one is ended, then the card file is saved under the
// current card file name when the card file changed flag is set (also when it was set before
// the loop). A failed save is reported; the flag stays set and the cards stay in memory.
// Pausing the animation timer is the main window's business.
void EnterNewWords(Global& global, CardInputWindows& windows, Messages& messages);

}  // namespace vocanto
