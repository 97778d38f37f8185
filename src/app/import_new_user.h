// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two ways into the import dialog's work: "New User" makes a new user first, and the cards
// of the text file go into his card list; "Add" takes the present cards, and without a user it
// asks for one first.
#pragma once

#include <functional>

#include "app/manage_users.h"

namespace vocanto {

class Global;

// Runs the new-user dialog (normal form; it says how it closed). When a user was created he is
// current, with his cards in memory (the previous user's were saved by the dialog when they had
// changed). True when the import goes on, into the new user's cards; false when the dialog was
// cancelled or made no user (a name refused), so that nothing is imported into anybody's cards
// by surprise.
bool NewUserForImport(Global& global, const std::function<UserDialogEnd()>& runNewUserDialog);

// "Add": true when there is a user to import into. Without one (no card file name) the
// new-user dialog comes first, as for "New User"; when it makes no user the import does not
// start.
bool UserForImportAdd(Global& global, const std::function<UserDialogEnd()>& runNewUserDialog);

}  // namespace vocanto
