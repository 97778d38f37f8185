// "New User" of the import dialog: a new user is made first, and the cards of the text file go
// into his card list.
#pragma once

#include <functional>

#include "app/manage_users.h"

namespace vocanto {

class Global;
class Messages;

// Runs the new-user dialog (normal form; it says how it closed). When a user was created he is
// current: the previous user's cards are saved when they changed and the new user's empty card
// file is loaded (`SwitchCardFile` with the card file name that was current before). True when
// the import goes on, into the new user's cards; false when the dialog was cancelled or made no
// user (a name refused), so that nothing is imported into anybody's cards by surprise.
bool NewUserForImport(Global& global, const std::function<UserDialogEnd()>& runNewUserDialog,
                      Messages& messages);

}  // namespace vocanto
