// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that add cards ("New words", "from Dictionary", the import's "Add") need a user:
// no card file name means no user, and the cards would have no file to be saved in.
#pragma once

#include <functional>

namespace vocanto {

class Global;

// A user is there when there is a card file name to save his cards under.
bool HasUser(const Global& global);

// Whether a command that adds cards may start. With a user it may. Without one `askForUser`
// runs first (the new-user dialog in its normal form); the command starts only when a user is
// there afterwards.
bool UserForNewCards(const Global& global, const std::function<void()>& askForUser);

}  // namespace vocanto
