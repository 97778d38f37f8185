// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Creating a user and "Manage users", the chain of the three user dialogs: the users' rules,
// with the saves and the card file switch they come with.
#pragma once

#include <string>
#include <string_view>

#include "users/users.h"

namespace vocanto {

class Global;
class Messages;

// New-user dialog OK, with the text of its name field: PlanNewUser, then, when the cards in
// memory changed, their save, then MakeNewUser.
//
// A save of the changed cards that fails stops the creation before anything is written
// (outcome failed), so the unsaved cards stay in memory and the current user stays as he was.
// Changed cards that belong to no card file (no user was ever current) have nowhere to go and
// are dropped, as at program end.
NewUserOutcome CreateUser(Global& global, std::string_view typed, Messages& messages);

// How a user dialog closed.
enum class UserDialogEnd {
  ok,          // users dialog: a user chosen; new-user and delete dialogs: OK / "Delete user"
  cancelled,   // "Cancel", "Exit", Escape or the close box
  newUser,     // users dialog "New user"
  deleteUser,  // users dialog "Delete user"
  other,       // none of these
};

// What "Manage users" needs of the windows. Each Run executes its dialog modally, the dialog
// calling the users' rules, and says how it closed.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  virtual UserDialogEnd RunUsers() = 0;
  virtual UserDialogEnd RunNewUser() = 0;  // the normal form
  virtual UserDialogEnd RunDelete() = 0;
  virtual void SetCaption(const std::string& caption) = 0;  // of the main window
  virtual void SetWaitCursor(bool on) = 0;
};

// The "Manage users" command: the users dialog, with "New user" and "Delete user" leading to
// their dialogs and back, until a user is chosen or the dialog is cancelled (any other end runs
// the users dialog again). When a user other than the one whose cards are in memory is current
// at the end, his cards are loaded (`SwitchCardFile`) under the wait cursor. Cancelling leaves
// the cards in memory as they are. Stopping and restarting the animation timer is the window's
// business.
void ManageUsers(Global& global, UserDialogs& dialogs, Messages& messages);

}  // namespace vocanto
