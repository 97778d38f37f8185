// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/utf8_text.h"

namespace vocanto {

// Checks UTF-8 byte by byte with a small state, the number of continuation bytes due and the range
// allowed for the next one, which lasts between calls so that blocks may split a character.
// Utf8CharacterAt reuses the check before decoding.
void Utf8Validator::Feed(std::string_view bytes) {
  if (!valid_) return;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (need_ > 0) {
      if (b < low_ || b > high_) {
        valid_ = false;
        return;
      }
      // Only the second byte can have a narrowed range; later ones take 80 to BF.
      low_ = 0x80;
      high_ = 0xBF;
      --need_;
      continue;
    }
    if (b < 0x80) continue;
    nonAscii_ = true;
    low_ = 0x80;
    high_ = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need_ = 2;
      if (b == 0xE0) low_ = 0xA0;   // overlong
      if (b == 0xED) high_ = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need_ = 3;
      if (b == 0xF0) low_ = 0x90;   // overlong
      if (b == 0xF4) high_ = 0x8F;  // above U+10FFFF
    } else {
      valid_ = false;
      return;
    }
  }
}

std::optional<char32_t> Utf8CharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[at]);
  // A guess from the lead byte alone; the validator below refuses wrong leads.
  const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + n > text.size()) return std::nullopt;
  Utf8Validator check;
  check.Feed(text.substr(at, n));
  if (!check.Valid()) return std::nullopt;
  if (n == 1) return lead;
  // Keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t c = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return c;
}

}  // namespace vocanto
