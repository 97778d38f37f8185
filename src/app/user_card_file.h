// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's card file and the shared state: loading a card file into Global as the program
// does (a decoded file applied: the range fixes of the compartment values, the counters, the
// order mix, the statistics brought to today, the keyboard layouts), saving Global as a card
// file, and the moments the current user's card file is loaded, saved or switched.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "state/data_files.h"
#include "store/card_file.h"

namespace vocanto {

class CardFileReadAhead;
class Global;
class Messages;

struct CardFileLoad {
  // Ok when the whole file came back; `incomplete` or `unregisteredType` (the decoded file's
  // status) when what came back of it is loaded; otherwise why the file did not open or could
  // not be read (nothing of it is loaded).
  Status status;
  std::size_t cardsRead = 0;
  // The file was read, whole or not.
  bool opened() const {
    return status.ok() || status.kind() == Status::Kind::incomplete ||
           status.kind() == Status::Kind::unregisteredType;
  }
};

// A count as the messages show it: 1234567 as "1,234,567".
std::string WithThousands(std::size_t n);

// Reads a card file into the shared user state (full path).
CardFileLoad LoadCardFile(Global& global, const std::filesystem::path& file);
// The same, for the bytes of a file that opened.
CardFileLoad LoadCardFileBytes(Global& global, std::string_view bytes);

// Applies a decoded card file to the shared user state as a load of it does (the cards in
// memory before are gone); the version known on disk is left to the caller.
CardFileLoad LoadDecodedCardFile(Global& global, DecodedCardFile file);

// The header items of the shared state as a save writes them (the user name is the current
// user's).
CardFileHeader CardFileHeaderOf(const Global& global);
// The bytes a save writes. Leaves the card list cursor at the end.
std::string SerializeCardFile(Global& global);
// Saves the shared user state as `file`, keeping its previous contents as the ".BAK" file.
// An empty file name writes nothing.
Status SaveCardFile(Global& global, const std::filesystem::path& file);

// What a save of the cards in memory came to.
struct CardFileSave {
  Status status;
  // What the learner is told whether or not the save succeeded: that another program had
  // changed the file, and where that version is kept. Empty when nothing was kept.
  std::string notice;
};

// Saves the cards in memory as `file` at one of the program's save moments, as SaveCardFile
// does, and:
//  - when the file on disk is not the version this program last read or saved there (see
//    Global::cardFileVersion: another program changed or made it), it is first kept as a copy
//    that no save touches (NAME.changed, NAME.changed.1, ...), and the notice says so; when it
//    cannot be kept, nothing is saved;
//  - the ".BAK" is made only by the first save of `file` in this run of the program, and not
//    by the save after a load of it that was not whole: it keeps the version before the run
//    (or before the damage).
CardFileSave SaveCardsAs(Global& global, const std::filesystem::path& file);
// The notice of a card file changed by another program whose version was kept as `copy`.
std::string ChangedOnDiskText(const std::filesystem::path& file, const std::filesystem::path& copy);

// Loads the current user's card file. A load that was not whole is reported (the file, how many
// of the announced cards came back, why), the card file and its ".BAK" are first kept as copies
// that no save touches (NAME.damaged, NAME.damaged.1, ... and BAKNAME.kept, ...), and when a
// ".BAK" is there the learner may load it instead; the next save leaves the ".BAK" as it is. A
// card file that is there but cannot be read is reported and never saved over.
CardFileLoad LoadUserCardFile(Global& global, Messages& messages);
// The same at start-up, where a card file that cannot be read lets the learner choose between
// going on without saving and ending the program: false for ending it. The card file itself is
// taken from `ahead` when that read it (see CardFileReadAhead).
bool LoadUserCardFileAtStart(Global& global, Messages& messages,
                             CardFileReadAhead* ahead = nullptr);

// Saves the cards in memory under a card file name of the data directory (see SaveCardsAs); a
// failure is reported and the card file changed flag stays set.
bool SaveUserCardFile(Global& global, std::string_view cardFileName, Messages& messages);

// Saves the current user's cards when they changed, asking and telling nothing: the save of a
// program that ends without a window to ask in (the desktop session's end, a signal). What
// the learner is to be told comes back.
CardFileSave SaveUserCardFileQuietly(Global& global);

// Saves like SaveUserCardFile; when that fails the learner may try again, or give up (`ifNot`
// says what giving up means). False when given up.
bool SaveUserCardFileOrGiveUp(Global& global, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot);

// After the current user changed: saves the previous user's cards when they changed (the
// learner may retry a save that fails, or give the changes up), then loads the current user's
// and clears the changed flag.
void SwitchCardFile(Global& global, std::string_view previousCardFileName, Messages& messages);

}  // namespace vocanto
