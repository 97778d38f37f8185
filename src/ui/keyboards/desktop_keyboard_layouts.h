// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard layouts of the desktop the program runs on, chosen once the application object
// exists: the XKB groups on X11, the keyboard layout service of KDE Plasma on Wayland, else a
// set kept in memory (this desktop then does not let programs switch the keyboard). Until the
// choice it is the set in memory. It also tells the chosen side when the program gains or
// loses the keyboard focus.
#pragma once

#include <QObject>
#include <memory>

#include "platform/keyboard_layouts.h"

namespace vocanto {

class DesktopKeyboardLayouts final : public KeyboardLayouts {
 public:
  DesktopKeyboardLayouts();
  ~DesktopKeyboardLayouts() override;

  enum class Kind { inMemory, x11, plasma };
  // Chooses by the window system Qt runs on ("xcb", "wayland", ...). Needs the application
  // object.
  Kind Choose();
  Kind GetKind() const { return kind_; }

  std::vector<LayoutHandle> List(std::size_t limit) const override { return chosen_->List(limit); }
  LayoutHandle Load(const std::string& name, LoadMode mode) override {
    return chosen_->Load(name, mode);
  }
  void Activate(LayoutHandle layout) override { chosen_->Activate(layout); }
  LayoutHandle Active() const override { return chosen_->Active(); }
  std::string ActiveName() const override { return chosen_->ActiveName(); }
  bool SwitchesDesktopKeyboard() const override { return chosen_->SwitchesDesktopKeyboard(); }
  void ProgramFocus(bool hasFocus) override { chosen_->ProgramFocus(hasFocus); }

 private:
  std::unique_ptr<KeyboardLayouts> chosen_;
  Kind kind_ = Kind::inMemory;
  std::unique_ptr<QObject> focusWatch_;
};

}  // namespace vocanto
