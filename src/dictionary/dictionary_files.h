// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding the dictionaries of the data directory, reading one into the dictionary card list,
// and choosing one by its title, with the messages the choice dialog shows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/translation.h"

namespace vocanto {

class Global;
class Messages;

inline constexpr std::size_t kDictionarySlots = 16;
inline constexpr std::int32_t kNoLowestLesson = 32000;

inline constexpr std::string_view kDictionaryNotFound = N_("ERR F2001: Dictionary not found");
inline constexpr std::string_view kDictionaryEmpty = N_("ERR F2002: Dictionnary empty");
inline constexpr std::string_view kListedFileNotOpened =
    N_("ERR F2003: Unable to open file for reading.");
inline constexpr std::string_view kChosenFileNotOpened =
    N_("ERR F2004: Unable to open file for reading.");
inline constexpr std::string_view kBadDictionaryType =
    N_("ERR F2005: Bad filetype, can not read dictionary");

// The names of the data directory that can be dictionaries: entries whose name ends in ".DIC" in
// any letter case and that are regular files (or links to one), in the order of their names
// compared without regard to ASCII letter case, bytewise where that ties. The same on every
// machine, whatever order the directory keeps.
std::vector<std::string> FindDictionaryFiles(const std::filesystem::path& directory,
                                             FileSystem& files = SystemFileSystem());

struct DictionarySlot {
  std::filesystem::path path;
  std::string title;  // bytes, as the file holds them
};

// The listing of the choice dialog: at most 16 dictionaries in search order. A file that does
// not open is reported ("ERR F2003", caption the file name) and ends the listing; a file whose
// type word is not 2 ends it without a message.
std::vector<DictionarySlot> ListDictionaries(const std::filesystem::path& directory,
                                             Messages& messages,
                                             FileSystem& files = SystemFileSystem());

// Reads a dictionary into the dictionary card list (emptied first): the entries last-first, the
// lowest and highest lesson (32000 and 0 without entries). Reports a file that does not open
// ("ERR F2004") or is not a dictionary ("ERR F2005") under the caption `caption` (the full
// path). False when either happened; a damaged file gives the entries that came back.
bool ReadDictionary(Global& global, const std::filesystem::path& file, std::string_view caption,
                    Messages& messages);

enum class DictionaryChoice {
  close,      // the dialog closes
  pickWords,  // the dictionary card list is filled: the word picker runs, then the dialog closes
};

// "OK" or a double click on the list: `selected` is the chosen title, or nullopt when nothing
// is selected. Reads the first slot with exactly that title.
DictionaryChoice ChooseDictionary(Global& global, const std::vector<DictionarySlot>& slots,
                                  std::optional<std::string_view> selected, Messages& messages);

}  // namespace vocanto
