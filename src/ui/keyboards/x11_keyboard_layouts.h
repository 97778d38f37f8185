// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard layouts of an X11 desktop: the keyboard's XKB groups, numbered as
// IndexedKeyboardLayouts expects. Each group's layout ("de", "ru", "fr(bepo)") gives its language
// through the keyboard registry. Activating a layout locks its group; a locked group holds for
// the whole display.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/xkb_registry.h"
#include "ui/keyboards/indexed_keyboard_layouts.h"

namespace vocanto {

class X11KeyboardLayouts final : public IndexedKeyboardLayouts {
 public:
  // A connection of its own to the display (null: $DISPLAY); null when there is no X server
  // or it has no keyboard extension.
  static std::unique_ptr<X11KeyboardLayouts> Open(const char* displayName, XkbRegistry registry);
  ~X11KeyboardLayouts() override;
  X11KeyboardLayouts(const X11KeyboardLayouts&) = delete;
  X11KeyboardLayouts& operator=(const X11KeyboardLayouts&) = delete;

  // The layouts of the groups as the desktop names them, "de", "de(neo)".
  std::vector<std::string> GroupLayouts() const;
  // The locked group.
  int LockedGroup() const;

 private:
  struct Connection;
  X11KeyboardLayouts(std::unique_ptr<Connection> connection, XkbRegistry registry);
  std::vector<std::string> ReadNames() const override;
  int CurrentIndex() const override { return LockedGroup(); }
  void SelectIndex(int group) override;

  std::unique_ptr<Connection> connection_;
};

}  // namespace vocanto
