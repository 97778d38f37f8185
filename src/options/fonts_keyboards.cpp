// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/fonts_keyboards.h"

#include <cstdlib>

#include "platform/collation.h"
#include "platform/language_names.h"
#include "state/global.h"

namespace vocanto {

// Links the installed keyboard layouts, the lines that show them and the layouts kept in the
// header. The table from here is the common reference: LayoutLines sorts names but keeps each
// table index, and TakeLayouts expects indexes into that same table. The remaining functions set
// the starting layouts and the card fonts.
std::vector<LayoutHandle> InstalledLayoutTable(const KeyboardLayouts& keyboards) {
  std::vector<LayoutHandle> table = keyboards.List(kInstalledLayoutLimit);
  if (table.size() > kInstalledLayoutLimit) table.resize(kInstalledLayoutLimit);
  return table;
}

std::vector<LayoutLine> LayoutLines(const std::vector<LayoutHandle>& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (LayoutHandle layout : table)
    names.push_back(LanguageName(static_cast<std::uint16_t>(layout & 0xFFFFu)));
  std::vector<LayoutLine> lines;
  // The index must travel with the name, since sorting separates a line's position from its table
  // entry.
  for (std::size_t i : CollatedOrder(names)) lines.push_back({names[i], i});
  return lines;
}

std::optional<std::size_t> SelectedLine(const std::vector<LayoutLine>& lines,
                                        const std::string& layoutName) {
  if (layoutName.empty()) return std::nullopt;
  char* end = nullptr;
  // The layout name is read as hexadecimal and its low 16 bits name the language: "00000407" gives
  // 0x0407.
  const unsigned long value = std::strtoul(layoutName.c_str(), &end, 16);
  if (end == layoutName.c_str()) return std::nullopt;
  const std::string language = LanguageName(static_cast<std::uint16_t>(value & 0xFFFFu));
  // Kept safe: an empty name would begin every line; it selects none, so that "OK" cannot
  // store a layout the learner never chose.
  if (language.empty()) return std::nullopt;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].name.compare(0, language.size(), language) == 0) return i;
  return std::nullopt;
}

void TakeLayouts(Global& g, const std::vector<LayoutHandle>& table,
                 std::optional<std::size_t> motherEntry, std::optional<std::size_t> foreignEntry) {
  const auto take = [&](std::optional<std::size_t> entry, std::string& name, LayoutHandle& handle) {
    // Without a valid entry, both the stored name and the loaded handle stay as they were.
    if (!entry || *entry >= table.size()) return;
    name = LayoutNameOf(table[*entry]);
    handle = g.keyboards.Load(name, KeyboardLayouts::LoadMode::replaceLanguage);
  };
  take(motherEntry, g.header.motherLayoutName, g.motherLayout);
  take(foreignEntry, g.header.foreignLayoutName, g.foreignLayout);
  g.cardFileChanged = true;
}

// Gives both languages the layout active now, leaving cardFileChanged alone.
void TakeStartLayout(Global& g) {
  g.motherLayout = g.foreignLayout = g.keyboards.Active();
  g.header.motherLayoutName = g.header.foreignLayoutName = g.keyboards.ActiveName();
}

void ChangeCardFont(Global& g, bool foreign, const FontRecord& font) {
  (foreign ? g.header.foreignFont : g.header.motherFont) = font;
}

}  // namespace vocanto
