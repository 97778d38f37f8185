// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files of the data directory: the one way a name is joined to it, and the check a name
// from the settings passes before it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace vocanto {

class Global;

// The help document the help window shows, in the data directory.
inline constexpr std::string_view kHelpDocumentName = "vkhlp.html";
// The help document in a language of the translations ("de": "vkhlp-de.html"); the English one
// for an empty language.
std::string HelpDocumentName(std::string_view language);
// The days-off file of the data directory.
inline constexpr std::string_view kDaysOffFileName = "dates.vkt";

// A file of the data directory: the directory, "/", the name.
std::filesystem::path DataFile(const Global& global, std::string_view name);

// A name that can safely be joined to the data directory: no directory part, not "." or "..".
bool IsPlainFileName(std::string_view name);

// Whether a name of the data directory is one of the program's own files or copies, which never
// become a card file nor an export's text: the settings, the days off, the help document, the
// lock file, dictionaries, backups and kept copies (names ending in ".DIC", ".BAK", ".damaged",
// ".kept" or ".changed", the copies also numbered: ".damaged.1", ...) and the hidden temporary
// files of a save (".NAME.new", ".NAME.old"), in any letter case.
bool IsProgramFileName(std::string_view name);

// Whether two names lead to the same card file (spelled alike, or alike once spelled out in
// full with their links resolved).
bool SameCardFile(const Global& global, const std::filesystem::path& a,
                  const std::filesystem::path& b);
// After the cards in memory were saved as `file` (`written`: its stamp, when known): the
// version of the card file this program knows, and a file this run has saved.
void NoteCardFileSaved(Global& global, const std::filesystem::path& file,
                       const std::optional<FileStamp>& written);
// Whether this run of the program has saved `file` already: its ".BAK" then holds what it was
// before the run.
bool SavedThisRun(const Global& global, const std::filesystem::path& file);
// Makes the next save of `file` keep the version it replaces as the ".BAK" again, as the first
// save of a run does (a merge replaces another machine's version).
void BackUpOnNextSave(Global& global, const std::filesystem::path& file);

}  // namespace vocanto
