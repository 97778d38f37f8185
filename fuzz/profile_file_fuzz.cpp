// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the profile file reader as lexo.ini: reads the program's keys, writes
// one (or removes it) and reads the file back. The same bytes go to the decoder of the
// installation file's values.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/installation.h"
#include "platform/profile_file.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  if (!condition) std::abort();
}

struct Key {
  std::string_view section;
  std::string_view key;
};
constexpr Key kKeys[] = {{"State", "CycleF1"},
                         {"State", "LastUser"},
                         {"User1", "Name"},
                         {"user1", "VOC"},
                         {"User2", "TestL"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::string_view> before[std::size(kKeys)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    before[i] = FindProfileValue(text, kKeys[i].section, kKeys[i].key);
    const std::string read = ReadProfileValue(text, kKeys[i].section, kKeys[i].key, "x", 20);
    check(read.size() <= 19);
    check(read == before[i].value_or("x").substr(0, 19));
  }

  // The last byte picks the key written and whether it is removed.
  const unsigned pick = size > 0 ? data[size - 1] : 0;
  const std::size_t written = pick % std::size(kKeys);
  const std::string_view value = (pick & 0x80) ? "" : "42";
  const std::optional<std::string> edited =
      EditProfileText(text, kKeys[written].section, kKeys[written].key, value);
  check(edited.has_value());
  check(edited->size() <= text.size() + 32);
  const std::optional<std::string_view> after =
      FindProfileValue(*edited, kKeys[written].section, kKeys[written].key);
  check(value.empty() ? !after.has_value() : after == value);
  // Every other key reads as it did.
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (i == written) continue;
    check(FindProfileValue(*edited, kKeys[i].section, kKeys[i].key) == before[i]);
  }

  (void)DecodeQtSettingsValue(text);
  return 0;
}
