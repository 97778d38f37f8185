// Keyboard layouts of an X11 desktop: the keyboard's XKB groups. Each group's layout ("de",
// "ru", "fr(bepo)") gives its language through the keyboard registry; a handle is the group
// number + 1 in the high 16 bits and that language in the low 16. Activating a layout locks
// its group. A locked group holds for the whole display, so the program gives the group that
// was locked before back when it loses the focus (ProgramFocus).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard_layouts.h"
#include "platform/xkb_registry.h"

namespace vocanto {

class X11KeyboardLayouts final : public KeyboardLayouts {
 public:
  // A connection of its own to the display (null: $DISPLAY); null when there is no X server
  // or it has no keyboard extension.
  static std::unique_ptr<X11KeyboardLayouts> Open(const char* displayName, XkbRegistry registry);
  ~X11KeyboardLayouts() override;
  X11KeyboardLayouts(const X11KeyboardLayouts&) = delete;
  X11KeyboardLayouts& operator=(const X11KeyboardLayouts&) = delete;

  std::vector<LayoutHandle> List(std::size_t limit) const override;
  // The group of the name's language, the one without a variant first; 0 when the keyboard
  // has none.
  LayoutHandle Load(const std::string& name, LoadMode mode) override;
  void Activate(LayoutHandle layout) override;
  LayoutHandle Active() const override;
  std::string ActiveName() const override;
  bool SwitchesDesktopKeyboard() const override { return true; }
  void ProgramFocus(bool hasFocus) override;

  // The layouts of the groups as the desktop names them, "de", "de(neo)".
  std::vector<std::string> GroupLayouts() const;
  // The locked group.
  int LockedGroup() const;

 private:
  struct Connection;
  X11KeyboardLayouts(std::unique_ptr<Connection> connection, XkbRegistry registry);
  // Reads the groups again: the desktop may change them while the program runs.
  void readGroups() const;
  void lock(int group);

  std::unique_ptr<Connection> connection_;
  XkbRegistry registry_;
  mutable std::vector<std::string> groups_;
  mutable std::vector<LayoutHandle> handles_;
  int ownGroup_ = -1;      // the group the program locked last
  int outsideGroup_ = -1;  // the group locked while other programs had the focus
  bool hasFocus_ = true;
};

}  // namespace vocanto
