// Keyboard layouts of a KDE Plasma desktop (Wayland): its keyboard layout service on the
// session bus (org.kde.keyboard, /Layouts, org.kde.KeyboardLayouts). The service numbers the
// layouts; a handle is that number + 1 in the high 16 bits and the layout's language in the
// low 16, as on X11.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard_layouts.h"
#include "platform/xkb_registry.h"

namespace vocanto {

class PlasmaKeyboardLayouts final : public KeyboardLayouts {
 public:
  static inline const QString kService = QStringLiteral("org.kde.keyboard");
  static inline const QString kPath = QStringLiteral("/Layouts");
  static inline const QString kInterface = QStringLiteral("org.kde.KeyboardLayouts");

  // Null when the session bus has no such service.
  static std::unique_ptr<PlasmaKeyboardLayouts> Open(XkbRegistry registry);

  std::vector<LayoutHandle> List(std::size_t limit) const override;
  LayoutHandle Load(const std::string& name, LoadMode mode) override;
  void Activate(LayoutHandle layout) override;
  LayoutHandle Active() const override;
  std::string ActiveName() const override;
  bool SwitchesDesktopKeyboard() const override { return true; }
  void ProgramFocus(bool hasFocus) override;

  // The layouts as the service names them ("de", "ru").
  std::vector<std::string> Layouts() const;
  // The service's current layout number, -1 when it does not answer.
  int CurrentLayout() const;

 private:
  explicit PlasmaKeyboardLayouts(XkbRegistry registry);
  void readLayouts() const;
  void setLayout(int index);

  XkbRegistry registry_;
  mutable std::vector<std::string> layouts_;
  mutable std::vector<LayoutHandle> handles_;
  int own_ = -1;
  int outside_ = -1;
  bool hasFocus_ = true;
};

}  // namespace vocanto
