// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The users: the ten user slots of the settings file, choosing, creating and deleting a user.
// The dialogs only show the lists and buttons and call these; every rule about users lives
// here. "Manage users", the chain of the three dialogs, is the program's (app/manage_users.h).
//
// Names are the program's 8-bit text (Windows-1252 bytes), kept as bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "platform/translation.h"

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

// What "OK" in the new-user dialog came to.
enum class NewUserOutcome {
  blank,    // no name: reported, the dialog stays open for another
  refused,  // the name exists, or ten users do: reported
  failed,   // a save, the settings or the new card file could not be written: reported
  created,  // the new user is current, with his empty card file in memory
};

// A new user about to be made: his name as the settings will keep it and his slot.
struct NewUserPlan {
  NewUserOutcome outcome = NewUserOutcome::blank;  // created: ready to be made
  std::string name;
  int slot = -1;
  // The card file of that name already there is the new user's: it is neither written nor
  // replaced, and what is in memory is for the caller to load.
  bool useExistingCardFile = false;
};

// The texts of the new-user dialog in its first-start form.
inline constexpr std::string_view kFirstStartGreeting = N_("Welcome to Vocanto!");
inline constexpr std::string_view kFirstStartPrompt =
    N_("You are starting Vocanto for the first time.\nPlease enter your name and learning "
       "language,\nfor example.: Steve - French");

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
// changes. The dialog closes in any case.
void ChooseUser(Global& global, const UserLines& lines, std::optional<std::size_t> selected,
                Messages& messages);

// Users dialog "New user": true when the new-user dialog opens; false when ten users are
// listed (reported; the dialog stays open).
bool NewUserButton(const UserLines& lines, Messages& messages);

// New-user dialog OK, with the text of its name field, first step: the name as it will be
// kept and the lowest free slot (outcome created), or why not (reported). Writes nothing.
NewUserPlan PlanNewUser(const Global& global, std::string_view typed, Messages& messages);

// Second step, once the changed cards in memory are saved: makes the new user current in his
// slot, with an empty card file "UV" + 100 * slot + ".VKT" that is also what is in memory
// afterwards. Failures are reported.
NewUserOutcome MakeNewUser(Global& global, const NewUserPlan& plan, Messages& messages);

// Writes the file of a new user (NewUserCardFileBytes), keeping a file of that name as its
// ".BAK".
Status WriteNewUserCardFile(Global& global, const std::filesystem::path& file,
                            std::string_view banner);

// The delete dialog's list: every used slot in slot order.
UserLines DeleteDialogLines(const Global& global);

// The line the delete dialog selects first: line 0, none for an empty list.
std::optional<std::size_t> InitialDeleteSelection(const UserLines& lines);

// Delete dialog "Delete user": after the learner confirms, the lowest slot with the selected
// name loses "Name" and "Voc" and "LastUser" becomes "0"; deleting the current user only
// empties the current user name (his cards and card file name stay). His card file stays on
// disk. The dialog closes in any case.
void DeleteUser(Global& global, const UserLines& lines, std::optional<std::size_t> selected,
                Messages& messages);

}  // namespace vocanto
