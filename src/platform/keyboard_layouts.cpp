// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboard_layouts.h"

#include <cstdio>
#include <cstdlib>

namespace vocanto {

// Keeps a set of layouts in memory and tracks which one is active, matching layouts by the low 16
// bits of their handles. Those bits also make the name, so 0x04070407 becomes "00000407" and Load
// finds that layout again from it.
std::string LayoutNameOf(LayoutHandle layout) {
  char name[9];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(layout & 0xFFFFu));
  return name;
}

// active_ reads installed_.front(), so installed_ must be initialized first and never be empty.
InMemoryKeyboardLayouts::InMemoryKeyboardLayouts(std::vector<LayoutHandle> installed)
    : installed_(installed.empty() ? std::vector<LayoutHandle>{0x04090409u} : std::move(installed)),
      active_(installed_.front()) {}

std::vector<LayoutHandle> InMemoryKeyboardLayouts::List(std::size_t limit) const {
  if (installed_.size() <= limit) return installed_;
  return {installed_.begin(), installed_.begin() + static_cast<std::ptrdiff_t>(limit)};
}

LayoutHandle InMemoryKeyboardLayouts::Load(const std::string& name, LoadMode mode) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(name.c_str(), &end, 16);
  LayoutHandle found = 0;
  // The whole name must parse as hex. When several layouts share the low 16 bits, the first one
  // wins.
  if (!name.empty() && end != nullptr && *end == '\0') {
    for (LayoutHandle layout : installed_) {
      if ((layout & 0xFFFFu) == (value & 0xFFFFu)) {
        found = layout;
        break;
      }
    }
  }
  if (mode == LoadMode::activate && found != 0) active_ = found;
  return found;
}

void InMemoryKeyboardLayouts::Activate(LayoutHandle layout) {
  for (LayoutHandle installed : installed_) {
    // A handle that is not installed leaves the active layout unchanged.
    if (installed == layout) active_ = layout;
  }
}

std::string InMemoryKeyboardLayouts::ActiveName() const {
  return LayoutNameOf(active_);
}

}  // namespace vocanto
