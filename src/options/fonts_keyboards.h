// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's fonts and keyboard layouts: the installed-layout table of the fonts-and-keyboards
// dialog, its two sorted lists of language names and which line each selects, what "OK" takes
// from them, and what a font change does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/font_record.h"
#include "platform/keyboard_layouts.h"

namespace vocanto {

class Global;

inline constexpr std::size_t kInstalledLayoutLimit = 24;

// The installed layouts, refilled each time the dialog opens (at most 24).
std::vector<LayoutHandle> InstalledLayoutTable(const KeyboardLayouts& keyboards);

// One line of a layout list: the language name of a table entry and the entry's index.
struct LayoutLine {
  std::string name;
  std::size_t index;
};
// The lines of both lists for a table, sorted by name as the learner reads them.
std::vector<LayoutLine> LayoutLines(const std::vector<LayoutHandle>& table);

// The line to select for a stored layout name: the first whose name begins with the language
// name of the name's digits read as a hexadecimal number; none when no line does.
std::optional<std::size_t> SelectedLine(const std::vector<LayoutLine>& lines,
                                        const std::string& layoutName);

// "OK": each language with a selected line takes the standard layout name of that table
// entry's language ("%08x") and loads it without activating it; the card file changed flag is
// set in any case. A table index out of range leaves that language as it was.
void TakeLayouts(Global& global, const std::vector<LayoutHandle>& table,
                 std::optional<std::size_t> motherEntry, std::optional<std::size_t> foreignEntry);

// At program start both layouts are the one active at that moment.
void TakeStartLayout(Global& global);

// "Change Font": the new font is the user's at once; the changed flag stays as it was.
void ChangeCardFont(Global& global, bool foreign, const FontRecord& font);

}  // namespace vocanto
