// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fixed-width little-endian numbers, the byte order of every file the program reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vocanto {

inline std::uint16_t DecodeFixed16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8);
}

inline std::uint32_t DecodeFixed32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

inline void EncodeFixed32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutFixed32(std::string& out, std::uint32_t value) {
  std::uint8_t b[4];
  EncodeFixed32(b, value);
  out.append(reinterpret_cast<const char*>(b), 4);
}

}  // namespace vocanto
