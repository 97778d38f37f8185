// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names file synchronisers give the second version of a file that two machines changed at
// once, which they leave beside the file:
//   Syncthing   UV0.sync-conflict-20260101-120000-ABCDEFG.VKT
//   Nextcloud   UV0 (conflicted copy 2026-01-01 120000).VKT
//   Dropbox     UV0 (Anna's conflicted copy 2026-01-01).VKT
#pragma once

#include <string_view>

namespace vocanto {

// Whether `name` is a synchroniser's conflict copy of the card file `cardFileName` (names of
// the same directory; the base name and the extension compared without regard to case).
bool IsConflictCopyOf(std::string_view cardFileName, std::string_view name);

}  // namespace vocanto
