/*
 * Reads and writes fields inside the raw bytes of a font record. Names are padded with zeros, and
 * numbers are stored low byte first whatever the byte order of the machine.
 */
#include "platform/font_record.h"

#include <algorithm>

namespace vocanto {

std::string FontRecord::FaceName() const {
  const auto* begin = bytes.data() + kFaceName;
  // The search leaves out the field's last byte, so a name with no zero in it still ends within
  // the field.
  const auto* end = std::find(begin, begin + kFaceNameSize - 1, std::uint8_t{0});
  return std::string(begin, end);
}

void FontRecord::SetFaceName(const std::string& face) {
  // Clearing the whole field removes the tail of a longer earlier name and leaves a terminator
  // after a name that is cut short.
  std::fill_n(bytes.begin() + kFaceName, kFaceNameSize, std::uint8_t{0});
  const std::size_t n = std::min(face.size(), kFaceNameSize - 1);
  std::copy_n(face.begin(), n, bytes.begin() + kFaceName);
}

std::int32_t FontRecord::word(std::size_t at) const {
  const std::uint32_t v = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                          std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
  return static_cast<std::int32_t>(v);
}

void FontRecord::setWord(std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // For example, -13 is stored as F3 FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

FontRecord DefaultCardFont() {
  FontRecord font;
  font.SetHeight(-13);
  font.SetWeight(400);
  font.SetFaceName("MS Sans Serif");
  return font;
}

}  // namespace vocanto
