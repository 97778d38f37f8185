#include "state/settings.h"

#include <algorithm>
#include <limits>

#include "platform/profile_file.h"
#include "state/global.h"

namespace vocanto {

namespace {
constexpr std::string_view kSettingsFile = "lexo.ini";
constexpr std::string_view kAbsent = "x";
}  // namespace

std::filesystem::path SettingsFilePath(const Global& g) {
  if (g.dataDirectory.empty()) return std::filesystem::path();
  return std::filesystem::path(g.dataDirectory + "/" + std::string(kSettingsFile));
}

bool ReadSetting(const Global& g, std::string_view section, std::string_view key,
                 std::string& value, std::size_t size) {
  if (size < 2) {
    value.clear();
    return false;
  }
  value = ReadProfileString(SettingsFilePath(g), section, key, kAbsent, size);
  return value != kAbsent;
}

bool WriteSetting(Global& g, std::string_view section, std::string_view key,
                  std::string_view value) {
  const std::filesystem::path file = SettingsFilePath(g);
  return !file.empty() && WriteProfileString(file, section, key, value);
}

SettingsText ReadSettingsText(const Global& g) {
  SettingsText settings;
  const std::filesystem::path file = SettingsFilePath(g);
  if (file.empty()) return settings;
  if (LoadProfileFile(file, settings.text) == ProfileFileState::unreadable) {
    settings.readable = false;
    settings.problem = "The settings file " + file.string() + " cannot be read.";
  }
  return settings;
}

bool ReadSettingFrom(const SettingsText& settings, std::string_view section, std::string_view key,
                     std::string& value, std::size_t size) {
  if (size < 2 || !settings.readable) {
    value.clear();
    return false;
  }
  value = ReadProfileValue(settings.text, section, key, kAbsent, size);
  return value != kAbsent;
}

std::int32_t ReadSettingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

}  // namespace vocanto
