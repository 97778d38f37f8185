// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/font_record.h"

#include <algorithm>

#include "store/coding.h"

namespace vocanto {

// Fields are read and written in place in the raw record, numbers through word and setWord as
// little-endian.
std::string FontRecord::FaceName() const {
  const auto* begin = bytes.data() + kFaceName;
  // The search covers 31 bytes, so a field without a zero gives 31 characters.
  const auto* end = std::find(begin, begin + kFaceNameSize - 1, std::uint8_t{0});
  return std::string(begin, end);
}

void FontRecord::SetFaceName(const std::string& face) {
  // Clearing all 32 bytes ends the name and leaves no old tail to upset operator==, which compares
  // bytes.
  std::fill_n(bytes.begin() + kFaceName, kFaceNameSize, std::uint8_t{0});
  const std::size_t n = std::min(face.size(), kFaceNameSize - 1);
  std::copy_n(face.begin(), n, bytes.begin() + kFaceName);
}

std::int32_t FontRecord::word(std::size_t at) const {
  return static_cast<std::int32_t>(DecodeFixed32(bytes.data() + at));
}

void FontRecord::setWord(std::size_t at, std::int32_t v) {
  EncodeFixed32(bytes.data() + at, static_cast<std::uint32_t>(v));
}

FontRecord DefaultCardFont() {
  FontRecord font;
  // 10 * 96 / 72 is about 13; negative means character height, not cell height.
  font.SetHeight(-13);
  font.SetWeight(400);
  font.SetFaceName("MS Sans Serif");
  return font;
}

}  // namespace vocanto
