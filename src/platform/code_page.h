// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Card texts are 8-bit bytes in a Windows code page, chosen by the character set of the font
// that shows them. These convert them to and from the text of the terminal or the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

// The iconv name of the code page of a font character set (ANSI 0: "CP1252", Cyrillic 204:
// "CP1251", Greek 161: "CP1253", ...). Unknown sets give "CP1252".
const char* CodePageOfCharSet(std::uint8_t charSet);

// Bytes in `codePage` as text in `toCharset` (for example "UTF-8"). Bytes the code page
// leaves undefined become "?".
std::string DecodeCodePage(std::string_view bytes, const char* codePage,
                           const char* toCharset = "UTF-8");
// Text in `fromCharset` as bytes in `codePage`; a character the code page cannot hold
// (or a malformed sequence) becomes "?".
std::string EncodeCodePage(std::string_view text, const char* codePage,
                           const char* fromCharset = "UTF-8");

// A character of a typed text that a code page cannot hold.
struct CharacterNotHeld {
  std::size_t offset = 0;  // where it begins in the text, in bytes
  std::string character;   // its UTF-8 bytes (the one byte, where the text is no UTF-8)
  char32_t codePoint = 0;  // U+FFFD for a byte that is no UTF-8
  std::string script;      // its script as Unicode names it ("Cyrillic", "Greek"); empty for a
                           // character of every script or none (digits, punctuation, symbols)
  std::string name;        // its name as Unicode gives it, in small letters but the first
                           // ("Cyrillic small letter es"); empty when it has none
};

// The first character of a UTF-8 text that `codePage` cannot hold; nullopt when it holds every
// one (a code page the system does not know holds everything: its bytes pass through).
std::optional<CharacterNotHeld> FirstCharacterNotHeld(std::string_view utf8, const char* codePage);

// "U+0441": how a code point is written for the learner.
std::string CodePointName(char32_t codePoint);

// Many texts in one code page at once, as DecodeCodePage converts each.
std::vector<std::string> DecodeCodePageTexts(const std::vector<std::string_view>& texts,
                                             const char* codePage, const char* toCharset = "UTF-8");

// One conversion kept open for many texts: opening a converter costs more than converting a
// short text, so a run over thousands of texts opens it once. Texts of plain ASCII pass as
// they are (every code page here holds ASCII unchanged).
class CodePageConverter {
 public:
  CodePageConverter(const char* to, const char* from);
  ~CodePageConverter();
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;

  // Converts the whole text into `out`. False at the first character that cannot be converted
  // (or bytes that are no character of the source), with its byte offset in `failedAt`.
  bool ConvertExactly(std::string_view in, std::string& out, std::size_t& failedAt);
  // Converts the whole text; what cannot be converted becomes "?".
  std::string Convert(std::string_view in);

 private:
  void* cd_;  // iconv_t; null when the system has no such converter (bytes then pass through)
  bool fromUtf8_;
};

}  // namespace vocanto
