// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recognising UTF-8 text: the strict form (no overlong forms, no surrogates, nothing above
// U+10FFFF), checked block by block, and the character at a place in such text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vocanto {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

class Utf8Validator {
 public:
  // Checks the next bytes; a character may run over from one block into the next.
  void Feed(std::string_view bytes);
  // True when every byte fed so far is UTF-8 and no character is left unfinished.
  bool Valid() const { return valid_ && need_ == 0; }
  // True once a byte was seen that no UTF-8 text can hold there.
  bool Broken() const { return !valid_; }
  // True when a character beyond ASCII was seen.
  bool SawNonAscii() const { return nonAscii_; }

 private:
  bool valid_ = true;
  bool nonAscii_ = false;
  int need_ = 0;  // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;
};

// The character whose sequence starts at `at`, or nullopt when the bytes there are no
// character.
std::optional<char32_t> Utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace vocanto
