// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared user state: everything about the current user and the running program. One
// instance lives for the whole process; the windows and the core's operations take it by
// reference.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/directory_lock.h"
#include "platform/file_system.h"
#include "platform/keyboard_layouts.h"
#include "platform/regular_file.h"
#include "store/card_file.h"
#include "store/card_list.h"
#include "store/cards.h"
#include "store/direction.h"
#include "store/font_record.h"
#include "store/statistics.h"

namespace vocanto {

// A card file as this program last read or wrote it: a save first compares the file on disk
// with it, so that a version another program wrote meanwhile is kept before it is replaced.
struct CardFileVersion {
  std::filesystem::path file;      // empty: the cards in memory came from no file known
  std::optional<FileStamp> stamp;  // nullopt: no file was there
};

class Global {
 public:
  Global(const Clock& clock, KeyboardLayouts& keyboards, FileSystem& files = SystemFileSystem());
  Global(const Global&) = delete;
  Global& operator=(const Global&) = delete;

  const Clock& clock;
  KeyboardLayouts& keyboards;
  FileSystem& files;  // every file of the user state is read and written through it

  TList cards;            // the current user's card list
  TList dictionaryCards;  // the entries of the open dictionary
  TCards lastEntry;       // texts of the last card entered
  TCards* currentCard = nullptr;
  std::unique_ptr<TStatistics> statistics;
  std::uint32_t highlightColour = 0x008B00;  // red 0, green 139, blue 0

  // The header items of the current user's card file, read and written here: the format word
  // and the card count as its last load gave them (the count as announced), the banner, the
  // fonts and keyboard layout names, the character bar, the learning delay, the training
  // language and last training kind, the reserved texts (kept, used nowhere else). Its user
  // name is the one the file held; a save writes the current user's (CardFileHeaderOf).
  CardFileHeader header;

  const DayNumber today;  // fixed when the program starts
  Direction currentDirection = Direction::foreign;
  Direction listSide = Direction::foreign;  // the side the card edit list and the word picker show
  std::int32_t lowestLesson = 0;
  std::int32_t highestLesson = 0;
  bool repeatTestOn = false;
  std::string dictsPath;      // installation value "Dicts"
  std::string dataDirectory;  // installation value "Files"
  LayoutHandle foreignLayout;
  LayoutHandle motherLayout;
  std::string currentUserName;
  std::string cardFileName;
  std::int32_t userNumber = 0;
  CompartmentCounters counters{};        // index = compartment value 0..11
  std::array<std::int32_t, 6> cycles{};  // days, index = compartment number 0..5
  bool cardFileChanged = false;
  // A card file of the data directory that is there but could not be read at its load (or
  // whose versions could not be kept): it is never saved over, so its cards stay on disk.
  std::string cardFileNotRead;
  // After a load that was not whole the next save leaves the ".BAK" as it is, so that the
  // version before the damage is not rotated out by the damaged one.
  bool keepBackupOnNextSave = false;
  // The card file the cards in memory were last read from or saved to, as it was then.
  CardFileVersion cardFileVersion;
  // Where the versions of the card files this machine last read and wrote are kept, to merge
  // from when another machine changed a card file too (outside the data directory, which a
  // synchroniser may share; empty: none are kept, and merges are two-way).
  std::filesystem::path baseVersionsDirectory;
  // A version of the current card file that another program wrote and that could not be read
  // whole: told once, and left on disk as it is.
  std::optional<FileStamp> cardFileVersionNotMerged;
  // The bytes of Global::cardFileVersion, when kept to merge from (else empty).
  std::string cardFileVersionBytes;
  // The card files this run of the program has saved (full names): a ".BAK" holds a card file
  // as it was before the run first saved it, so later saves leave it as it is.
  std::set<std::string> cardFilesSavedThisRun;
  // The lock of the directory where the current card file really lives, when a link puts it
  // outside the data directory (whose lock the program holds itself).
  DirectoryLock cardFileLock;
  // The training picker's state, kept for the whole run of the program.
  std::int32_t passCounter = 0;
  std::uint32_t alternationCounter = 0;
};

}  // namespace vocanto
