// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared pieces of the core tests: a shared state on a set day, and a builder of stream bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "recording_keyboard_layouts.h"
#include "recording_messages.h"
#include "state/global.h"

namespace vocanto::testing {

// A shared user state whose clock stands on a chosen day.
struct TestState {
  explicit TestState(Date day = Date{2026, 12, 22}, FileSystem& files = SystemFileSystem())
      : clock(day), global(clock, keyboards, files) {}
  // Saves go through `files` (a test double that fails a step).
  explicit TestState(FileSystem& files) : TestState(Date{2026, 12, 22}, files) {}
  FixedClock clock;
  RecordingKeyboardLayouts keyboards{{0x04070407u, 0x04090409u, 0x04190419u}};
  Global global;
};

// Builds stream bytes by hand, in the encoding of a chosen stream version.
class StreamBytes {
 public:
  // 257 writes the program's header; 0 writes no header; others write ":" and the version.
  explicit StreamBytes(std::uint32_t version = 257, bool header = true) : version_(version) {
    if (header) {
      u8(0x3A);
      raw32(version);
    }
  }
  StreamBytes& u8(std::uint8_t b) {
    bytes_.push_back(static_cast<char>(b));
    return *this;
  }
  StreamBytes& raw32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  StreamBytes& word(std::int32_t v) {
    if (version_ == 0) {
      u8(static_cast<std::uint8_t>(v));
      u8(static_cast<std::uint8_t>(v >> 8));
    } else {
      raw32(static_cast<std::uint32_t>(v));
    }
    return *this;
  }
  StreamBytes& str(std::string_view s) {
    if (version_ <= 256)
      u8(static_cast<std::uint8_t>(s.size()));
    else
      raw32(static_cast<std::uint32_t>(s.size()));
    bytes_.append(s);
    return *this;
  }
  StreamBytes& nullStr() {
    if (version_ <= 256)
      u8(0xFF);
    else
      raw32(0xFFFFFFFFu);
    return *this;
  }
  StreamBytes& bytes(std::string_view b) {
    bytes_.append(b);
    return *this;
  }
  StreamBytes& zeros(std::size_t n) {
    bytes_.append(n, '\0');
    return *this;
  }
  // '[' name, object version (absent in version 0), base version (absent in version 0).
  StreamBytes& beginObject(std::string_view name) {
    u8(0x02).u8(0x5B).str(name);
    if (version_ != 0) word(1).raw32(1);
    return *this;
  }
  StreamBytes& endObject() { return u8(0x5D); }
  // A card record in the short (format < 4) or full layout.
  StreamBytes& card(std::string_view foreign, std::string_view mother, std::string_view note,
                    std::int32_t fv, std::int32_t ff, std::uint32_t fday, bool full = true,
                    std::int32_t mv = 6, std::int32_t mf = 0, std::uint32_t mday = 0) {
    beginObject("TCards").str(foreign).str(mother).str(note).word(fv).word(ff).raw32(fday);
    if (full) word(mv).word(mf).raw32(mday).str("").str("").str("");
    return endObject();
  }
  // An empty statistics object.
  StreamBytes& emptyStatistics() {
    beginObject("TStatistics").word(0);
    for (int i = 0; i < 364 * 18; ++i) word(0);
    return endObject();
  }
  std::size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }

 private:
  std::uint32_t version_;
  std::string bytes_;
};

inline std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vocanto::testing
