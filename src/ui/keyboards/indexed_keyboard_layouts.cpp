// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keyboards/indexed_keyboard_layouts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace vocanto {

// Keeps two layout numbers apart, the program's own_ and the desktop's outside_, and switches
// between them as the keyboard focus comes and goes. refresh() reads the names through the backend
// and turns them into handles; List(), Load() and Names() read again, while Activate() and
// Active() work on the last reading. A backend must call Start() before use, for the first reading
// and the first outside_.
IndexedKeyboardLayouts::IndexedKeyboardLayouts(XkbRegistry registry)
    : registry_(std::move(registry)) {}

void IndexedKeyboardLayouts::Start() {
  refresh();
  outside_ = CurrentIndex();
}

const std::vector<std::string>& IndexedKeyboardLayouts::Names() const {
  refresh();
  return names_;
}

void IndexedKeyboardLayouts::refresh() const {
  names_ = ReadNames();
  handles_.clear();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // A second layout with the language 0x0419 gets the handle 0x20419. A name the registry does
    // not know gets language 0, but still a handle of its own by its number.
    const std::uint16_t language = registry_.LanguageIdOf(names_[i]).value_or(0);
    handles_.push_back(static_cast<LayoutHandle>((i + 1) << 16) | language);
  }
}

void IndexedKeyboardLayouts::GiveBack() {
  if (hasFocus_ && own_ >= 0 && outside_ >= 0) SelectIndex(outside_);
}

std::vector<LayoutHandle> IndexedKeyboardLayouts::List(std::size_t limit) const {
  refresh();
  if (handles_.size() <= limit) return handles_;
  return {handles_.begin(), handles_.begin() + static_cast<std::ptrdiff_t>(limit)};
}

LayoutHandle IndexedKeyboardLayouts::Load(const std::string& name, LoadMode mode) {
  refresh();
  char* end = nullptr;
  // The name is hexadecimal and its high bits are dropped below: "00010407" and "00000407" both
  // ask for 0x0407.
  const unsigned long value = std::strtoul(name.c_str(), &end, 16);
  if (name.empty() || end == nullptr || *end != '\0') return 0;
  const auto language = static_cast<std::uint16_t>(value & 0xFFFFu);
  // Language 0 stands for an unknown language in handles_ and must not match such a layout.
  if (language == 0) return 0;
  LayoutHandle found = 0;
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    if ((handles_[i] & 0xFFFFu) != language) continue;
    // With "de(neo)" listed before "de", the first is kept as a fallback, then the second is taken
    // and ends the search.
    const bool variant = names_[i].find('(') != std::string::npos;
    if (!variant) {
      found = handles_[i];
      break;
    }
    if (found == 0) found = handles_[i];
  }
  if (found != 0 && mode == LoadMode::activate) Activate(found);
  return found;
}

void IndexedKeyboardLayouts::Activate(LayoutHandle layout) {
  const int index = static_cast<int>(layout >> 16) - 1;
  if (layout == 0 || index < 0 || static_cast<std::size_t>(index) >= handles_.size() ||
      handles_[static_cast<std::size_t>(index)] != layout)
    return;  // a layout the desktop does not have: no effect
  // Without the focus the choice is only noted; ProgramFocus(true) selects it later.
  own_ = index;
  if (hasFocus_) SelectIndex(index);
}

LayoutHandle IndexedKeyboardLayouts::Active() const {
  const int index = CurrentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= handles_.size()) return 0;
  return handles_[static_cast<std::size_t>(index)];
}

std::string IndexedKeyboardLayouts::ActiveName() const {
  return LayoutNameOf(Active());
}

void IndexedKeyboardLayouts::ProgramFocus(bool hasFocus) {
  // A repeated loss of focus would otherwise take the layout just given back to the desktop for
  // the program's own.
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  if (!hasFocus) {
    // Keep what the learner has now (he may have switched by hand), give the desktop its own.
    if (own_ >= 0) {
      own_ = CurrentIndex();
      if (outside_ >= 0 && outside_ != own_) SelectIndex(outside_);
    }
  } else {
    outside_ = CurrentIndex();
    if (own_ >= 0 && own_ != outside_) SelectIndex(own_);
  }
}

}  // namespace vocanto
