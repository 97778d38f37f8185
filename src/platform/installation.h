// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installation values "Files" (the data directory) and "Dicts": read-only, from the file
// Aldervane/Vocanto.conf that the installation writes in the form of Qt's settings files.
//
// Where: under $XDG_CONFIG_HOME (default $HOME/.config), then under each directory of
// $XDG_CONFIG_DIRS (colon-separated, default /etc/xdg); relative directories are ignored. Each
// value comes from the first of these files that has its key in the [General] section, as Qt
// looks a key up in the user's file before the system's.
//
// What of Qt's value form is understood (enough for any path Qt writes):
// - double-quoted parts, taken literally but for escapes; blanks outside quotes are dropped at
//   the start, after a closing quote and at the end; an unclosed quote runs to the line end;
// - escapes inside and outside quotes: \\ \" \' \? \a \b \f \n \r \t \v, \x with hex digits
//   and \ with octal digits (a 16-bit character, stored as UTF-8); another character after a
//   backslash is dropped with it, as Qt does;
// - ";" outside quotes ends the value (a comment);
// - "@@" at the start stands for "@".
// Not a path, so the value is not present: a list (a "," outside quotes), a typed Qt value
// ("@Name(...)"), a value holding a NUL. Not supported: values continued on the next line
// (a backslash at the line end is dropped). Unlike Qt, names are compared without regard to
// case and the first of duplicate keys wins, as in the settings file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/translation.h"

namespace vocanto {

inline constexpr std::string_view kNotInstalledMessage =
    N_("Vocanto not installed correctly, please reinstall.");

// The program reads each value into a buffer of this many bytes with its terminator.
inline constexpr std::size_t kInstallationValueBuffer = 144;

struct InstallationValues {
  std::string files;      // the data directory; empty unless present
  std::string dicts;      // empty unless present
  bool complete = false;  // both present: 1 to 143 bytes each
  // Why the values cannot be used although present, naming the file; empty otherwise.
  std::string problem;
};

// The value of an environment variable, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The installation files in the order they are searched.
std::vector<std::filesystem::path> InstallationFiles(const EnvironmentLookup& environment);

// A value as Qt's settings files write it, decoded; nullopt when it is not a single text.
std::optional<std::string> DecodeQtSettingsValue(std::string_view raw);

InstallationValues ReadInstallationValues(const EnvironmentLookup& environment,
                                          FileSystem& fileSystem = SystemFileSystem());

}  // namespace vocanto
