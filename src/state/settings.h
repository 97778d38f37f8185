// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file lexo.ini in the data directory: reading and writing its keys with the
// program's rules, and reading the numbers it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

class Global;

inline constexpr std::string_view kSettingsFileName = "lexo.ini";

// "Voc" is read through an 80-character buffer.
inline constexpr std::size_t kMaxCardFileNameLength = 79;

// The data directory, "/", "lexo.ini"; empty when there is no data directory, so that nothing
// is read from or written to the file system's root.
std::filesystem::path SettingsFilePath(const Global& global);

// The settings file as read once: a load of the user state looks up all its keys in one
// reading of the file.
class SettingsSnapshot {
 public:
  // Reads the file; a missing or unreadable one reads as empty.
  explicit SettingsSnapshot(const Global& global);
  // The same for the settings file `file`; an empty path reads as empty.
  explicit SettingsSnapshot(const std::filesystem::path& file,
                            FileSystem& files = SystemFileSystem());
  // Not ok when the file is there but cannot be read: then it must not be taken for a settings
  // file without users (a missing file is ok, and empty).
  const Status& status() const { return status_; }
  // As ReadSetting, in the text read when the snapshot was taken.
  bool read(std::string_view section, std::string_view key, std::string& value,
            std::size_t size) const;

 private:
  std::string text_;
  Status status_;
};

// The card file name of a user's section ("Voc"). The name is joined to the data directory, so
// only a plain file name is taken: nullopt when the key is absent or the name is not plain, or
// longer than kMaxCardFileNameLength (it would be read cut short, as the name of another file),
// or names one of the program's own files (IsProgramFileName).
// This is the one place the check is made; every card file name in the state passed it or was made
// by the program.
std::optional<std::string> ReadCardFileName(const SettingsSnapshot& settings,
                                            std::string_view section);

// Reads a key with the default "x". True when the text read differs from "x": a key whose value
// is exactly "x" counts as absent, one with an empty value as present and empty. `value` gets
// at most size - 1 characters of the text read (so "x" when absent). A size below 2 cannot hold
// the default and tells nothing: false, with an empty value.
bool ReadSetting(const Global& global, std::string_view section, std::string_view key,
                 std::string& value, std::size_t size);

// Writes a key; an empty value removes it. Ok when the file on disk says so.
Status WriteSetting(Global& global, std::string_view section, std::string_view key,
                    std::string_view value);

// A decimal number as the settings hold it: leading blanks, an optional sign, digits; the first
// other character ends it; no digits give 0. Beyond the 32-bit range it stops at the nearest
// limit rather than wrapping, so a huge cycle never turns into a negative one.
std::int32_t ReadSettingNumber(std::string_view text);

}  // namespace vocanto
