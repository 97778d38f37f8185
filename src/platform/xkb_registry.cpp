// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xkb_registry.h"

#include <cstdint>

#include "platform/language_names.h"
#include "platform/regular_file.h"

namespace vocanto {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::pair<std::string, std::string> SplitLayoutName(std::string_view layout) {
  const std::size_t open = layout.find('(');
  if (open == std::string_view::npos) return {std::string(trimmed(layout)), {}};
  std::string_view variant = layout.substr(open + 1);
  if (const std::size_t close = variant.find(')'); close != std::string_view::npos)
    variant = variant.substr(0, close);
  return {std::string(trimmed(layout.substr(0, open))), std::string(trimmed(variant))};
}

XkbRegistry XkbRegistry::Parse(std::string_view xml) {
  XkbRegistry registry;
  // A flat walk over the tags: <layout> opens a layout, <variant> a variant of it; in the
  // configItem of either, <name>, <iso639Id> and <iso3166Id> give its name and codes.
  std::string layoutName;
  Entry layoutEntry;
  std::string variantName;
  Entry variantEntry;
  bool inLayout = false, inVariant = false;
  std::size_t at = 0;
  while (at < xml.size()) {
    const std::size_t open = xml.find('<', at);
    if (open == std::string_view::npos) break;
    if (xml.compare(open, 4, "<!--") == 0) {
      const std::size_t end = xml.find("-->", open + 4);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    const std::size_t close = xml.find('>', open);
    if (close == std::string_view::npos) break;
    std::string_view tag = xml.substr(open + 1, close - open - 1);
    if (const std::size_t space = tag.find_first_of(" \t\n/");
        space != 0 && space != std::string_view::npos)
      tag = tag.substr(0, space);
    at = close + 1;
    const auto text = [&]() {
      const std::size_t end = xml.find('<', at);
      return std::string(trimmed(xml.substr(at, end == std::string_view::npos ? 0 : end - at)));
    };
    if (tag == "layout") {
      inLayout = true;
      layoutName.clear();
      layoutEntry = Entry{};
    } else if (tag == "/layout") {
      inLayout = false;
    } else if (tag == "variant" && inLayout) {
      inVariant = true;
      variantName.clear();
      variantEntry = Entry{};
    } else if (tag == "/variant" && inVariant) {
      inVariant = false;
      if (!variantName.empty() && !layoutName.empty()) {
        Entry entry = variantEntry;
        if (entry.languages.empty()) entry.languages = layoutEntry.languages;
        if (entry.countries.empty()) entry.countries = layoutEntry.countries;
        registry.entries_[layoutName + "(" + variantName + ")"] = std::move(entry);
      }
    } else if (tag == "/configItem" && inLayout && !inVariant && !layoutName.empty()) {
      registry.entries_[layoutName] = layoutEntry;
    } else if (inLayout) {
      Entry& entry = inVariant ? variantEntry : layoutEntry;
      std::string& name = inVariant ? variantName : layoutName;
      if (tag == "name" && name.empty())
        name = text();
      else if (tag == "iso639Id")
        entry.languages.push_back(text());
      else if (tag == "iso3166Id")
        entry.countries.push_back(text());
    }
  }
  return registry;
}

XkbRegistry XkbRegistry::LoadSystem(const std::string& path, FileSystem& files) {
  constexpr std::uint64_t kLargest = (std::uint64_t{64} << 20) - 1;  // the registry is about 300 KB
  std::string xml;
  if (!ReadWholeFile(path, xml, files, kLargest).ok()) xml.clear();
  return Parse(xml);
}

const XkbRegistry::Entry* XkbRegistry::Find(std::string_view layout) const {
  const auto [base, variant] = SplitLayoutName(layout);
  const std::string key = variant.empty() ? base : base + "(" + variant + ")";
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  return nullptr;
}

std::optional<std::uint16_t> XkbRegistry::LanguageIdOf(std::string_view layout) const {
  const Entry* entry = Find(layout);
  if (entry == nullptr || entry->languages.empty()) return std::nullopt;
  const std::string country = entry->countries.empty() ? std::string() : entry->countries.front();
  return LanguageIdOfLocale(entry->languages.front(), country);
}

}  // namespace vocanto
