// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/language_names.h"

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <cstdio>

#include "platform/translation.h"

namespace vocanto {

// Turns 16-bit Windows language identifiers into display names and ISO codes, and locale codes
// back into identifiers, through ICU's locale functions. The two lookups by identifier first get
// an ICU locale name such as de_DE and work on from that. Identifier 0 counts as no language in
// both directions. Each ICU call that takes a status gets a fresh or reset one, because ICU
// functions do nothing when handed a status that already reports failure.
std::string LanguageName(std::uint16_t languageId) {
  char locale[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(languageId, locale, sizeof locale, &status);
  UChar name[kLanguageNameLimit + 1] = {};
  std::int32_t length = 0;
  if (U_SUCCESS(status) && locale[0] != '\0' && languageId != 0) {
    status = U_ZERO_ERROR;
    // In the language of the program's texts: "Deutsch (Deutschland)" in a German window.
    const std::string& shown = CurrentTranslation().language;
    // The buffer holds 39 units, one more than the limit. A name of exactly 39 fills it without an
    // overflow error, so the length is tested as well as the status.
    length = uloc_getDisplayName(locale, shown.empty() ? "en" : shown.c_str(), name,
                                 static_cast<std::int32_t>(kLanguageNameLimit + 1), &status);
    // A longer name is cut to the limit (U_BUFFER_OVERFLOW_ERROR leaves the first part).
    if (status == U_BUFFER_OVERFLOW_ERROR || length > static_cast<std::int32_t>(kLanguageNameLimit))
      length = static_cast<std::int32_t>(kLanguageNameLimit);
    else if (U_FAILURE(status))
      length = 0;
  }
  if (length <= 0) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "0x%04x", static_cast<unsigned>(languageId));
    return FillIn(TrUtf8("Language %1"), {digits});
  }
  // Do not end in the middle of a surrogate pair.
  if (U16_IS_LEAD(name[length - 1])) --length;
  char utf8[4 * (kLanguageNameLimit + 1)] = {};
  std::int32_t utf8Length = 0;
  status = U_ZERO_ERROR;
  // ICU refuses an unpaired surrogate here and the name would come back empty, hence the cut
  // above. 38 units need at most 114 bytes, which the buffer holds.
  u_strToUTF8(utf8, sizeof utf8, &utf8Length, name, length, &status);
  if (U_FAILURE(status)) return {};
  return std::string(utf8, static_cast<std::size_t>(utf8Length));
}

std::string LanguageCode(std::uint16_t languageId) {
  if (languageId == 0) return {};
  char locale[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(languageId, locale, sizeof locale, &status);
  if (U_FAILURE(status) || locale[0] == '\0') return {};
  char language[ULOC_LANG_CAPACITY] = {};
  status = U_ZERO_ERROR;
  uloc_getLanguage(locale, language, sizeof language, &status);
  if (U_FAILURE(status)) return {};
  return language;
}

std::optional<std::uint16_t> LanguageIdOfLocale(std::string_view iso639, std::string_view iso3166) {
  // ASCII letters only, so that no separator such as "_" gets into the locale tag built below.
  const auto letters = [](std::string_view s, std::size_t low, std::size_t high) {
    if (s.size() < low || s.size() > high) return false;
    for (char c : s)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
  };
  if (!letters(iso639, 2, 3)) return std::nullopt;
  const auto idOf = [](const std::string& tag) -> std::uint16_t {
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(tag.c_str(), canonical, sizeof canonical, &status);
    if (U_FAILURE(status)) return 0;
    // The bits above the low 16 hold a sort order: 0x10407 becomes 0x0407.
    return static_cast<std::uint16_t>(uloc_getLCID(canonical) & 0xFFFFu);
  };
  std::string tag(iso639);
  // A country that is not two letters is passed over rather than refused; the language alone then
  // decides.
  if (letters(iso3166, 2, 2)) {
    if (const std::uint16_t id = idOf(tag + "_" + std::string(iso3166)); id != 0) return id;
  }
  if (const std::uint16_t id = idOf(tag); id != 0) return id;
  return std::nullopt;
}

}  // namespace vocanto
