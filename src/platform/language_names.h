// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names and locales of Windows language identifiers (0x0407 German (Germany)), from ICU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vocanto {

inline constexpr std::size_t kLanguageNameLimit = 38;  // characters

// The name of a language identifier in the language of the program's texts, "German (Germany)"
// in English, at most 38 characters (UTF-8).
// An identifier ICU does not know is named by its digits: "Language 0x1234".
std::string LanguageName(std::uint16_t languageId);

// The language of a language identifier as an ISO 639 code ("de" for 0x0407); empty when ICU
// knows none.
std::string LanguageCode(std::uint16_t languageId);

// The language identifier of a locale given by an ISO 639 code (two or three letters) and an
// ISO 3166 country code (may be empty); nothing when ICU knows no identifier for either.
std::optional<std::uint16_t> LanguageIdOfLocale(std::string_view iso639, std::string_view iso3166);

}  // namespace vocanto
