// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 60-byte font description a card file keeps for each card-text font: the Windows
// LOGFONTA layout, stored byte for byte. Fields are read from it only where a window shows text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vocanto {

struct FontRecord {
  static constexpr std::size_t kSize = 60;
  std::array<std::uint8_t, kSize> bytes{};

  // Byte offsets of the fields.
  static constexpr std::size_t kHeight = 0, kWidth = 4, kEscapement = 8, kOrientation = 12,
                               kWeight = 16, kItalic = 20, kUnderline = 21, kStrikeOut = 22,
                               kCharSet = 23, kOutPrecision = 24, kClipPrecision = 25,
                               kQuality = 26, kPitchAndFamily = 27, kFaceName = 28,
                               kFaceNameSize = 32;

  std::int32_t Height() const { return word(kHeight); }
  std::int32_t Weight() const { return word(kWeight); }
  bool Italic() const { return bytes[kItalic] != 0; }
  std::uint8_t CharSet() const { return bytes[kCharSet]; }
  // The face name up to its terminating zero (at most 31 characters shown).
  std::string FaceName() const;

  void SetHeight(std::int32_t v) { setWord(kHeight, v); }
  void SetWeight(std::int32_t v) { setWord(kWeight, v); }
  void SetFaceName(const std::string& face);

  friend bool operator==(const FontRecord&, const FontRecord&) = default;

 private:
  std::int32_t word(std::size_t at) const;
  void setWord(std::size_t at, std::int32_t v);
};

// "MS Sans Serif", 10 points at 96 dots per inch (height -13), normal weight, ANSI characters.
FontRecord DefaultCardFont();

}  // namespace vocanto
