// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xkb_registry.h"

#include <xkbcommon/xkbregistry.h>

#include <cstdarg>
#include <cstdint>
#include <memory>

#include "platform/language_names.h"

namespace vocanto {

namespace {

// Turns what libxkbregistry lists into a map from layout names to language and country codes, and
// answers look-ups in it. Both loaders go through load, which copies the texts out of the
// library's context before the context is released. Find splits and rebuilds the name it is given,
// so that its key has the form load stored; LanguageIdOf works on the entry Find returns.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Lets the unique_ptr in load give up its reference to the context on every return.
struct ContextRelease {
  void operator()(rxkb_context* context) const { rxkb_context_unref(context); }
};

// A registry that cannot be read leaves the layouts without languages; the library's own
// complaints about the files are not the learner's business.
void quiet(rxkb_context*, rxkb_log_level, const char*, va_list) {}

}  // namespace

// Blanks around either part are dropped, and without a ")" the rest is the variant: " de ( neo"
// gives {"de", "neo"}.
std::pair<std::string, std::string> SplitLayoutName(std::string_view layout) {
  const std::size_t open = layout.find('(');
  if (open == std::string_view::npos) return {std::string(trimmed(layout)), {}};
  std::string_view variant = layout.substr(open + 1);
  if (const std::size_t close = variant.find(')'); close != std::string_view::npos)
    variant = variant.substr(0, close);
  return {std::string(trimmed(layout.substr(0, open))), std::string(trimmed(variant))};
}

XkbRegistry XkbRegistry::LoadSystem() {
  return load(nullptr);
}

XkbRegistry XkbRegistry::LoadFrom(const std::string& directory) {
  return load(&directory);
}

XkbRegistry XkbRegistry::load(const std::string* directory) {
  XkbRegistry registry;
  // With a directory the default paths are left out, so its files alone decide the result.
  const std::unique_ptr<rxkb_context, ContextRelease> context(
      rxkb_context_new(directory ? RXKB_CONTEXT_NO_DEFAULT_INCLUDES : RXKB_CONTEXT_NO_FLAGS));
  if (!context) return registry;
  rxkb_context_set_log_fn(context.get(), quiet);
  if (directory && !rxkb_context_include_path_append(context.get(), directory->c_str()))
    return registry;
  // The include path must be set before parsing, and the layouts can be listed only after it.
  if (!rxkb_context_parse(context.get(), "evdev")) return registry;
  // Serves both the ISO 639 and the ISO 3166 list, which differ in type and accessors; a null
  // first gives an empty vector.
  const auto codes = [](auto* first, auto next, auto code) {
    std::vector<std::string> found;
    for (auto* at = first; at != nullptr; at = next(at))
      if (const char* text = code(at); text != nullptr && *text != '\0') found.emplace_back(text);
    return found;
  };
  for (rxkb_layout* layout = rxkb_layout_first(context.get()); layout != nullptr;
       layout = rxkb_layout_next(layout)) {
    const char* name = rxkb_layout_get_name(layout);
    if (name == nullptr || *name == '\0') continue;
    Entry entry;
    entry.languages = codes(rxkb_layout_get_iso639_first(layout), rxkb_iso639_code_next,
                            rxkb_iso639_code_get_code);
    entry.countries = codes(rxkb_layout_get_iso3166_first(layout), rxkb_iso3166_code_next,
                            rxkb_iso3166_code_get_code);
    // A variant without codes of its own comes with its layout's.
    const char* variant = rxkb_layout_get_variant(layout);
    // The same form as the key in Find: "de" and "neo" give "de(neo)".
    std::string key = name;
    if (variant != nullptr && *variant != '\0') {
      key += '(';
      key += variant;
      key += ')';
    }
    // A name listed twice keeps the later entry.
    registry.entries_[key] = std::move(entry);
  }
  return registry;
}

const XkbRegistry::Entry* XkbRegistry::Find(std::string_view layout) const {
  const auto [base, variant] = SplitLayoutName(layout);
  // "de()" looks up "de", but an unlisted "de(abc)" gives null, not the entry of "de".
  const std::string key = variant.empty() ? base : base + "(" + variant + ")";
  // The pointer leads into entries_, so it must not outlive the registry.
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
