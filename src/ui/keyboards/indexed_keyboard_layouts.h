// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard layouts that the desktop numbers 0, 1, 2, ... (the XKB groups of X11, the layouts of
// Plasma's keyboard service). A handle is the number + 1 in the high 16 bits and the layout's
// language in the low 16. The desktop's current layout holds for every program, so the one the
// desktop had before is given back while the program does not have the focus (ProgramFocus).
// A backend says only how to read the layouts and how to read and select the current one.
#pragma once

#include <string>
#include <vector>

#include "platform/keyboard_layouts.h"
#include "platform/xkb_registry.h"

namespace vocanto {

class IndexedKeyboardLayouts : public KeyboardLayouts {
 public:
  std::vector<LayoutHandle> List(std::size_t limit) const override;
  // The layout of the name's language, the one without a variant first; 0 when the desktop
  // has none.
  LayoutHandle Load(const std::string& name, LoadMode mode) override;
  void Activate(LayoutHandle layout) override;
  LayoutHandle Active() const override;
  std::string ActiveName() const override;
  bool SwitchesDesktopKeyboard() const override { return true; }
  void ProgramFocus(bool hasFocus) override;

 protected:
  explicit IndexedKeyboardLayouts(XkbRegistry registry);

  // The layouts as the desktop names them ("de", "de(neo)"), in the desktop's order.
  virtual std::vector<std::string> ReadNames() const = 0;
  // The desktop's current layout number, -1 when it cannot be read.
  virtual int CurrentIndex() const = 0;
  virtual void SelectIndex(int index) = 0;

  // Reads the layouts and the one the desktop has now; a backend's constructor calls it.
  void Start();
  // The layouts read again: the desktop may change them while the program runs.
  const std::vector<std::string>& Names() const;
  // Gives the desktop back the layout it had before, if the program changed it and has the
  // focus; a backend that leaves the desktop calls it.
  void GiveBack();

 private:
  void refresh() const;

  XkbRegistry registry_;
  mutable std::vector<std::string> names_;
  mutable std::vector<LayoutHandle> handles_;
  int own_ = -1;      // the layout the program selected last
  int outside_ = -1;  // the layout selected while other programs had the focus
  bool hasFocus_ = true;
};

}  // namespace vocanto
