// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card file name of a user: what his "Voc" setting names, and the name a user gets whose
// "Voc" cannot be used, so that what he types is always saved into a file of his own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vocanto {

class Global;
class Messages;
class SettingsSnapshot;

// "UV" + 100 * slot + ".VKT": the card file name of a new user of `slot`.
std::string NewUserCardFileName(int slot);

// The card file name of the user of `slot` (named `userName`): his "Voc" when it is a plain file
// name of at most kMaxCardFileNameLength characters. Otherwise (absent, empty, with a directory
// part, "." or "..", too long, a name of the program's own files) the name a new user of that slot
// would get, or the next free one
// ("UV" + (100 * slot + 1) + ".VKT", ...) when another user's "Voc" names that file or a file of
// that name is already there; that name is written as his "Voc". A present value other than
// the empty text is reported, naming the user and the value.
// `settings` is the settings file as read (readable).
std::string UserCardFileName(Global& global, const SettingsSnapshot& settings, int slot,
                             std::string_view userName, Messages& messages);

}  // namespace vocanto
