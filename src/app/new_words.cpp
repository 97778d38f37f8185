#include "app/new_words.h"

#include "app/user_card_file.h"
#include "state/global.h"

namespace vocanto {

void EnterNewWords(Global& g, CardInputWindows& windows, Messages& messages) {
  // Kept safe: cards typed without a user would be dropped at "End" and at "Quit" unsaved.
  if (g.cardFileName.empty() && (!windows.AskForUser() || g.cardFileName.empty())) return;
  std::optional<CardInputMode> mode = CardInputMode::empty;
  while (mode) mode = NextCardInputMode(windows.RunCardInput(*mode), *mode);
  if (!g.cardFileChanged) return;
  windows.SetWaitCursor(true);
  SaveUserCardFile(g, g.cardFileName, messages);
  windows.SetWaitCursor(false);
}

}  // namespace vocanto
