// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// All cards to a tab-separated text file, in card-list order: mother-tongue text, tab,
// foreign-language text, tab, note, carriage return and line feed. The texts go out as stored
// (the cards' 8-bit bytes) or in UTF-8, decoded with the code page of each text's font, without
// a byte order mark. A tab, carriage return or line feed inside a text would split the card
// when the file is read back, so each is written as one blank.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_import.h"
#include "platform/file_system.h"
#include "platform/status.h"
#include "platform/translation.h"

namespace vocanto {

class Global;
class Messages;
class TextSink;

inline constexpr std::string_view kNumberOfCardsWritten = N_("Number of cards written: ");
inline constexpr std::string_view kFileWriteError = N_("File write error");

struct TextExportCount {
  std::int64_t written = 0;  // lines handed to the file
  std::int64_t changed = 0;  // texts whose tabs or line breaks were written as blanks
  Status status;             // not ok when the file could not be written
};

// Writes every card of the card list (ResetCursor, then NextCard to the end); `progress` gets
// the number of cards written so far after each card. Changes nothing in memory but the list's
// cursor.
TextExportCount ExportCardsToText(Global& global, TextSink& sink, TextEncoding encoding,
                                  const std::function<void(std::int64_t)>& progress = {});

// What the export dialog shows when the export is over: "Number of cards written: " N, with a
// second line when texts were changed; or why the file could not be written.
std::string ExportResultText(const TextExportCount& count);

// The card files an export must not write over: the current user's, every user's the settings
// name, in the data directory, and their ".BAK" files. Empty without a data directory.
std::vector<std::filesystem::path> KnownCardFiles(const Global& global);

// Whether `file` may be replaced by an export: not ok (invalidArgument, the message for the
// learner) when it is one of `cardFiles` (under any name: a link, another spelling), one of the
// files the program keeps in one of `dataDirectories` (its links resolved: settings, days off,
// the help document, the lock file, backups, kept copies, dictionaries; see
// IsProgramFileName), or an existing file that reads as a card file or a dictionary of any
// stream version (see ReadsAsCardFile). Reads at most the first bytes of the file.
Status CheckExportTarget(const std::filesystem::path& file,
                         const std::vector<std::filesystem::path>& cardFiles,
                         const std::vector<std::filesystem::path>& dataDirectories,
                         FileSystem& files = SystemFileSystem());

inline constexpr std::string_view kReplaceQuestion =
    N_(" already exists.\nDo you want to replace it?");

// The export after a file was chosen: refuses a card file or a file of the program (see
// CheckExportTarget, told to the learner; nullopt), asks before it replaces an existing file
// ("NAME already exists. Do you want to replace it?"; "No": nullopt), writes the cards to a new
// file beside it that takes its place only once whole ("File open error" when it cannot be
// made; nullopt), and tells a failed write ("File write error"), the previous file then left
// as it was.
std::optional<TextExportCount> ExportTextFile(
    Global& global, const std::filesystem::path& file, TextEncoding encoding, Messages& messages,
    const std::function<void(std::int64_t)>& progress = {});

// The same, with the cards written by `write` (the writer of another format).
std::optional<TextExportCount> ExportFileWith(
    Global& global, const std::filesystem::path& file, Messages& messages,
    const std::function<TextExportCount(TextSink&)>& write);

}  // namespace vocanto
