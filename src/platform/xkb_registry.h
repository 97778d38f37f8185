// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X keyboard registry, as libxkbregistry reads it (the "evdev" rules of the system's XKB
// files): for each layout and variant the ISO 639 languages and ISO 3166 countries it is made
// for. It tells which language a keyboard group of the desktop types ("de", "de(neo)", "ru").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

class XkbRegistry {
 public:
  struct Entry {
    std::vector<std::string> languages;  // ISO 639 codes, "deu"
    std::vector<std::string> countries;  // ISO 3166 codes, "DE"
  };

  // The system's registry (the XKB files where libxkbregistry finds them); empty when they
  // cannot be read.
  static XkbRegistry LoadSystem();
  // The registry of the XKB files under `directory` alone (its rules/evdev.xml); empty when
  // that is missing or not a registry.
  static XkbRegistry LoadFrom(const std::string& directory);

  // The entry of "de" or "de(neo)" (a variant without languages or countries of its own takes
  // its layout's); null when the registry does not list it.
  const Entry* Find(std::string_view layout) const;

  // The Windows language identifier of a layout: its first language in its first country
  // (or without a country) as ICU knows it; nothing for a layout without a language.
  std::optional<std::uint16_t> LanguageIdOf(std::string_view layout) const;

 private:
  static XkbRegistry load(const std::string* directory);

  std::map<std::string, Entry, std::less<>> entries_;  // "de", "de(neo)"
};

// "de(neo)" -> {"de", "neo"}; "de" -> {"de", ""}.
std::pair<std::string, std::string> SplitLayoutName(std::string_view layout);

}  // namespace vocanto
