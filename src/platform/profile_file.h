// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Profile files ("[Section]" lines and "key=value" lines), read and written the way the program
// relies on: lexo.ini, and the installation file, which has the same shape.
//
// How a file is understood:
// - Lines end with LF or CRLF; a write keeps the line ends of the file (new lines take the end
//   of the file's first line, LF in a new file). Lines the write does not change stay byte for
//   byte, and so do comments (";" as the first non-blank), blank lines and unknown content.
// - A section header is a line whose first non-blank is "[" and that has a "]"; the name is
//   the text between them, trimmed. A "[" without "]" is not a header.
// - A key line is any other line with "="; the key is the text before the first "=", the value
//   the text after it, both trimmed of blanks (space, tab, CR, VT, FF). Quotes are ordinary
//   characters: a value reads back exactly as it was written, less surrounding blanks.
// - Section and key names are compared without regard to ASCII case.
// - Duplicates: the first section of a name is that section (later ones are ignored and kept as
//   they are), and within it the first line of a key holds the value.
// - Key lines before the first section header belong to no section and are never found.
// - A file larger than kMaxProfileFileSize, or one that cannot be read, reads as missing and is
//   never rewritten: a write fails and leaves it as it is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

// Far beyond any settings file the program writes; a bigger one is not ours to parse or rewrite.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{1} << 20;

// The text without the blanks a profile file drops around names and values (space, tab, CR, VT,
// FF).
std::string_view TrimProfileBlanks(std::string_view text);

// The value of a key in profile text, as a view into it; nullopt when the section or key is
// missing.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// The value of a key, or `defaultValue` when it is missing, cut to at most size - 1 characters
// (a buffer of `size` characters with its terminator); size 0 gives the empty text.
std::string ReadProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t size);

// The profile text after writing a key: an existing key's value is replaced in place (the first
// line of the key; the text up to the "=" and the blanks after it are kept); a new key goes
// after the last line of its section that is neither blank nor a comment (or after the header);
// a missing section is added at the end. An empty value removes every line of the key in its
// section. Nullopt when the names or the value could not be read back as written: an empty
// name, a name with surrounding blanks, a line break in any of them, "]" in the section, "="
// in the key, or a key that starts with "[" or ";".
std::optional<std::string> EditProfileText(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);

// Reads a whole profile file, at most kMaxProfileFileSize bytes; `text` is empty unless read.
// A missing file is a notFound status; one that cannot be read (or is too big) an ioError.
Status LoadProfileFile(const std::filesystem::path& file, std::string& text,
                       FileSystem& files = SystemFileSystem());

// ReadProfileValue on a file; a missing or unreadable file gives the default.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue, std::size_t size,
                              FileSystem& files = SystemFileSystem());

// Writes a key to a file (EditProfileText), creating the file when it is missing. The new text
// replaces the file atomically and is on disk when this returns true. Writing what the file
// already says touches nothing and succeeds.
Status WriteProfileString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view value,
                          FileSystem& files = SystemFileSystem());

}  // namespace vocanto
