// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/import_new_user.h"

#include <string>

#include "app/needs_user.h"
#include "state/global.h"

namespace vocanto {

bool NewUserForImport(Global& g, const std::function<UserDialogEnd()>& runNewUserDialog) {
  const std::string previousFile = g.cardFileName;
  const std::string previousName = g.currentUserName;
  const std::int32_t previousNumber = g.userNumber;
  if (runNewUserDialog() != UserDialogEnd::ok) return false;
  // The dialog also closes with OK after refusing a name; then nobody new is current.
  const bool created = g.cardFileName != previousFile || g.currentUserName != previousName ||
                       g.userNumber != previousNumber;
  // Kept safe: the new user's cards are in memory already (the ones his file held, perhaps
  // from its backup); loading again or saving them under the previous user's card file name
  // would report a damaged file twice or write over the previous user's cards.
  return created && HasUser(g);
}

bool UserForImportAdd(Global& g, const std::function<UserDialogEnd()>& runNewUserDialog) {
  return HasUser(g) || NewUserForImport(g, runNewUserDialog);
}

}  // namespace vocanto
