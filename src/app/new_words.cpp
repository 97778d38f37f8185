// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/new_words.h"

#include "app/needs_user.h"
#include "app/user_card_file.h"
#include "state/global.h"

namespace vocanto {

// Gathers new cards through entry dialogs run one after another, then saves once after the last
// one if anything changed.
void EnterNewWords(Global& g, CardInputWindows& windows, Messages& messages) {
  if (!UserForNewCards(g, [&] { windows.AskForUser(); })) return;
  // Starts in the empty mode; NextCardInputMode ends the loop by returning no mode.
  std::optional<CardInputMode> mode = CardInputMode::empty;
  while (mode) mode = NextCardInputMode(windows.RunCardInput(*mode), *mode);
  if (!g.cardFileChanged) return;
  windows.SetWaitCursor(true);
  SaveUserCardFile(g, g.cardFileName, messages);
  windows.SetWaitCursor(false);
}

}  // namespace vocanto
