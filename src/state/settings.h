// The settings file lexo.ini in the data directory: reading and writing its keys with the
// program's rules, and reading the numbers it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vocanto {

class Global;

// The data directory, "/", "lexo.ini"; empty when there is no data directory, so that nothing
// is read from or written to the file system's root.
std::filesystem::path SettingsFilePath(const Global& global);

// Reads a key with the default "x". True when the text read differs from "x": a key whose value
// is exactly "x" counts as absent, one with an empty value as present and empty. `value` gets
// at most size - 1 characters of the text read (so "x" when absent). A size below 2 cannot hold
// the default and tells nothing: false, with an empty value.
bool ReadSetting(const Global& global, std::string_view section, std::string_view key,
                 std::string& value, std::size_t size);

// The settings file read once, so that several keys come from one reading of it. A missing
// file (or no data directory) reads as the empty text; a file that is there but cannot be read
// is not readable, and `problem` says so, naming the file: it must not be taken for a
// settings file without users.
struct SettingsText {
  bool readable = true;
  std::string text;
  std::string problem;
};
SettingsText ReadSettingsText(const Global& global);

// ReadSetting on settings read once; false for settings that are not readable.
bool ReadSettingFrom(const SettingsText& settings, std::string_view section, std::string_view key,
                     std::string& value, std::size_t size);

// Writes a key; an empty value removes it. True when the file on disk says so.
bool WriteSetting(Global& global, std::string_view section, std::string_view key,
                  std::string_view value);

// A decimal number as the settings hold it: leading blanks, an optional sign, digits; the first
// other character ends it; no digits give 0. Beyond the 32-bit range it stops at the nearest
// limit rather than wrapping, so a huge cycle never turns into a negative one.
std::int32_t ReadSettingNumber(std::string_view text);

}  // namespace vocanto
