// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/settings.h"

#include <algorithm>
#include <limits>

#include "platform/profile_file.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"

namespace vocanto {

namespace {
constexpr std::string_view kAbsent = "x";
// Enough to tell a card file name that is too long from one that fits.
constexpr std::size_t kLongValueBuffer = 1024;
}  // namespace

std::filesystem::path SettingsFilePath(const Global& g) {
  if (g.dataDirectory.empty()) return std::filesystem::path();
  return DataFile(g, kSettingsFileName);
}

SettingsSnapshot::SettingsSnapshot(const Global& g)
    : SettingsSnapshot(SettingsFilePath(g), g.files) {}

SettingsSnapshot::SettingsSnapshot(const std::filesystem::path& file, FileSystem& files) {
  if (file.empty()) return;
  status_ = LoadProfileFile(file, text_, files);
  if (status_.kind() == Status::Kind::notFound) status_ = Status();
}

bool SettingsSnapshot::read(std::string_view section, std::string_view key, std::string& value,
                            std::size_t size) const {
  if (size < 2) {
    value.clear();
    return false;
  }
  value = ReadProfileValue(text_, section, key, kAbsent, size);
  return value != kAbsent;
}

std::optional<std::string> ReadCardFileName(const SettingsSnapshot& settings,
                                            std::string_view section) {
  std::string name;
  // Kept safe: a name of the program's own files (lexo.ini, a backup, a kept copy) would be
  // saved over with cards, and its backup with it.
  if (!settings.read(section, "Voc", name, kLongValueBuffer) || !IsPlainFileName(name) ||
      name.size() > kMaxCardFileNameLength || IsProgramFileName(name))
    return std::nullopt;
  return name;
}

bool ReadSetting(const Global& g, std::string_view section, std::string_view key,
                 std::string& value, std::size_t size) {
  return SettingsSnapshot(g).read(section, key, value, size);
}

Status WriteSetting(Global& g, std::string_view section, std::string_view key,
                    std::string_view value) {
  const std::filesystem::path file = SettingsFilePath(g);
  if (file.empty()) {
    return Status::error(Status::Kind::invalidArgument, std::string(kSettingsFileName),
                         Tr("There is no data directory for the settings."));
  }
  return WriteProfileString(file, section, key, value, g.files);
}

std::int32_t ReadSettingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // 2147483648, one above the largest 32-bit value, because the negative range reaches that far.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  // Capping after each digit keeps the 64-bit product from overflowing, however many digits
  // follow. "-3000000000" is capped at its tenth digit and gives -2147483648; without the sign,
  // the last line lowers the result to 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
  // Kept safe: a huge number stops at the nearest limit, so no cycle turns negative.
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

}  // namespace vocanto
