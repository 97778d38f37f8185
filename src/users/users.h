// The users: the ten user slots of the settings file, choosing, creating and deleting a user,
// and "Manage users", the chain of the three user dialogs. The dialogs only show the lists and
// buttons and call these; every rule about users lives here.
//
// Names are the program's 8-bit text (Windows-1252 bytes), kept as bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

class Global;
class Messages;

inline constexpr int kUserSlots = 10;

// The settings give a name back through an 80-character buffer. A new name is kept to what
// comes back whole, so that the list, the caption and the next start all show the same name
// and a name typed twice is always recognised.
inline constexpr std::size_t kMaxUserNameLength = 79;

// The banner of a new user's card file.
inline constexpr std::string_view kNewUserBanner = "Vocanto V1.2 - (c) Aldervane";

// The results the user dialogs close with.
enum UserDialogResult : int {
  kUserDialogOk = 1,
  kUserDialogCancel = 2,
  kUserDialogNewUser = 3502,
  kUserDialogDeleteUser = 3503,
};

// The texts of the new-user dialog in its first-start form.
inline constexpr std::string_view kFirstStartGreeting = "Welcome to Vocanto!";
inline constexpr std::string_view kFirstStartPrompt =
    "You are starting Vocanto for the first time.\nPlease enter your name and learning "
    "language,\nfor example.: Steve - French";

// A line of a user list: the name as the settings hold it and the slot it stands in.
struct UserLine {
  std::string name;
  int slot = 0;
  friend bool operator==(const UserLine&, const UserLine&) = default;
};
using UserLines = std::vector<UserLine>;

// The users dialog's list: the used slots in slot order, except those named "Administrator".
// A slot is used when its "Name" is present and not empty.
UserLines UsersDialogLines(const Global& global);

// The line the users dialog selects first: the position (not the slot) that "LastUser" holds,
// at most the last line; line 0 when "LastUser" is absent or negative; none for an empty list.
std::optional<std::size_t> InitialUserSelection(const Global& global, std::size_t lineCount);

// Users dialog OK (or a double-click on a line): the selected user becomes current and
// "LastUser"; his "Voc" becomes the card file name, or "ERR F4001" is shown when it is absent
// or no plain file name (then the card file name stays). With no line selected nothing
// changes. Returns the result to close the dialog with (always 1).
int ChooseUser(Global& global, const UserLines& lines, std::optional<std::size_t> selected,
               Messages& messages);

// Users dialog "New user": the result to close with (3502), or nullopt when ten users are
// listed (reported; the dialog stays open).
std::optional<int> NewUserButton(const UserLines& lines, Messages& messages);

// New-user dialog OK, with the text of its name field. Makes the new user current in the
// lowest free slot, with an empty card file "UV" + 100 * slot + ".VKT" that is also what is in
// memory afterwards; the cards in memory are saved first when they changed. Returns the result
// to close with (1, also after a refusal or a failure, which are reported), or nullopt when the
// name is blank and the dialog stays open for another.
//
// A save of the changed cards that fails stops the creation before anything is written, so
// the unsaved cards stay in memory and the current user stays as he was. Changed cards that
// belong to no card file (no user was ever current) have nowhere to go and are dropped, as at
// program end.
std::optional<int> CreateUser(Global& global, std::string_view typed, Messages& messages);

// The delete dialog's list: every used slot in slot order.
UserLines DeleteDialogLines(const Global& global);

// The line the delete dialog selects first: line 0, none for an empty list.
std::optional<std::size_t> InitialDeleteSelection(const UserLines& lines);

// Delete dialog "Delete user": after the learner confirms, the lowest slot with the selected
// name loses "Name" and "Voc" and "LastUser" becomes "0"; deleting the current user only
// empties the current user name (his cards and card file name stay). His card file stays on
// disk. Returns the result to close with (always 1).
int DeleteUser(Global& global, const UserLines& lines, std::optional<std::size_t> selected,
               Messages& messages);

// What "Manage users" needs of the windows. Each Run executes its dialog modally, the dialog
// calling the functions above, and returns the dialog's result.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  virtual int RunUsers() = 0;
  virtual int RunNewUser() = 0;  // the normal form
  virtual int RunDelete() = 0;
  virtual void SetCaption(const std::string& caption) = 0;  // of the main window
  virtual void SetWaitCursor(bool on) = 0;
};

// The "Manage users" command: the users dialog, with "New user" and "Delete user" leading to
// their dialogs and back, until a user is chosen or the dialog is cancelled. When a user other
// than the one whose cards are in memory is current at the end, his cards are loaded
// (`SwitchCardFile`) under the wait cursor. Cancelling leaves the cards in memory as they are.
// Stopping and restarting the animation timer is the window's business.
void ManageUsers(Global& global, UserDialogs& dialogs, Messages& messages);

}  // namespace vocanto
