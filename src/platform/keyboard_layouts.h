// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard layouts as the program sees them: handles whose low 16 bits are the language
// identifier, and eight-hex-digit layout names ("00000407" for German).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vocanto {

using LayoutHandle = std::uint32_t;

class KeyboardLayouts {
 public:
  enum class LoadMode { activate, replaceLanguage };

  virtual ~KeyboardLayouts() = default;
  // The installed layouts, at most `limit` of them.
  virtual std::vector<LayoutHandle> List(std::size_t limit) const = 0;
  // Loads the layout of that name (and activates it for LoadMode::activate). A name the system
  // does not know gives handle 0, which activates nothing.
  virtual LayoutHandle Load(const std::string& name, LoadMode mode) = 0;
  virtual void Activate(LayoutHandle layout) = 0;
  virtual LayoutHandle Active() const = 0;
  // The name of the active layout.
  virtual std::string ActiveName() const = 0;
  // Whether activating a layout switches the desktop's keyboard (false: a set kept in memory).
  virtual bool SwitchesDesktopKeyboard() const { return false; }
  // The program gained or lost the keyboard focus. Where a layout holds for the whole desktop
  // rather than for the program alone, the program gives the layout that was active before
  // back when it loses the focus, and takes its own again when the focus returns.
  virtual void ProgramFocus(bool /*hasFocus*/) {}
};

// A layout name made from a handle: its language identifier as eight lowercase hex digits.
std::string LayoutNameOf(LayoutHandle layout);

// A fixed set of layouts kept in memory: where the system has none (and on the command line,
// which never switches the desktop's keyboard).
class InMemoryKeyboardLayouts : public KeyboardLayouts {
 public:
  // The first layout is the active one; an empty set holds US English (0x0409).
  explicit InMemoryKeyboardLayouts(std::vector<LayoutHandle> installed = {});

  std::vector<LayoutHandle> List(std::size_t limit) const override;
  LayoutHandle Load(const std::string& name, LoadMode mode) override;
  void Activate(LayoutHandle layout) override;
  LayoutHandle Active() const override { return active_; }
  std::string ActiveName() const override;

 private:
  std::vector<LayoutHandle> installed_;
  LayoutHandle active_;
};

}  // namespace vocanto
