// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One learner on several machines: the current card file changed on disk while the program
// holds it (a synchroniser brought the other machine's version), and the conflict copies a
// synchroniser leaves beside it. Changes from elsewhere are read or merged (see
// sync/card_file_merge.h); the versions to merge from are the ones this machine last read and
// wrote, kept in the learner's cache directory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "store/card_file.h"

namespace vocanto {

class Global;
class Messages;

// How many versions of one card file are kept to merge from, and for how many data directories.
inline constexpr std::size_t kKeptBaseVersions = 8;
inline constexpr std::size_t kKeptBaseDirectories = 16;

// $XDG_CACHE_HOME/vocanto/bases (default ~/.cache/vocanto/bases); empty when neither is set.
std::filesystem::path DefaultBaseVersionsDirectory();

// The folder of the kept versions of a data directory's card files: one of its own for each
// data directory (named for its full name), so that two data directories never share one.
std::filesystem::path BaseVersionsFolder(Global& global);

// Keeps the bytes of `cardFile` (a file of the data directory) as the newest version to merge
// from, unless the newest kept already is they; the oldest beyond kKeptBaseVersions go. Quiet:
// without a kept version a merge is two-way.
void KeepBaseVersion(Global& global, const std::filesystem::path& cardFile, std::string_view bytes);
// The same for the card file as the program last read or saved it (Global::cardFileVersion),
// read again from disk when it is still that version.
void KeepCurrentBaseVersion(Global& global);

// The kept versions of `cardFile`, newest first, with how each decodes (only those that decode
// whole).
struct KeptVersion {
  std::string bytes;
  DecodedCardFile file;
};
std::vector<KeptVersion> BaseVersionsOf(Global& global, const std::filesystem::path& cardFile);

// What TakeCardFileChanges did.
struct CardFileChanges {
  enum class Outcome { none, reloaded, merged, notMerged };
  Outcome outcome = Outcome::none;
  // For the main window's line (reloaded, merged), or a message box (notMerged, or a merge
  // whose save failed).
  std::string line;
  std::string message;
};

// Looks whether the current user's card file on disk is still the version this program last
// read or wrote. When another program changed it: with nothing changed in memory, it is read
// again; otherwise it is merged with the cards in memory (three-way from the kept version both
// came from, two-way without one) and the merge is saved at once, the version it replaces
// becoming the ".BAK". A version that cannot be read whole is left as it is, and told once.
CardFileChanges TakeCardFileChanges(Global& global);

// At start and at a user change, after the current user's card file was loaded: merges every
// conflict copy of a synchroniser beside it, and every version another program wrote that a
// save kept as NAME.changed, that was not merged before into the cards, saves them and tells
// the learner; the copies stay as they are. A copy that cannot be read whole is told and left
// out. Nothing is merged without a folder for the kept versions, which remembers the copies
// merged.
void MergeConflictCopies(Global& global, Messages& messages);

}  // namespace vocanto
