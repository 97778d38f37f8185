// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard layouts of a KDE Plasma desktop (Wayland): its keyboard layout service on the
// session bus (org.kde.keyboard, /Layouts, org.kde.KeyboardLayouts). The service numbers the
// layouts as IndexedKeyboardLayouts expects.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/xkb_registry.h"
#include "ui/keyboards/indexed_keyboard_layouts.h"

namespace vocanto {

class PlasmaKeyboardLayouts final : public IndexedKeyboardLayouts {
 public:
  static inline const QString kService = QStringLiteral("org.kde.keyboard");
  static inline const QString kPath = QStringLiteral("/Layouts");
  static inline const QString kInterface = QStringLiteral("org.kde.KeyboardLayouts");

  // Null when the session bus has no such service.
  static std::unique_ptr<PlasmaKeyboardLayouts> Open(XkbRegistry registry);

  // The layouts as the service names them ("de", "ru").
  std::vector<std::string> Layouts() const;
  // The service's current layout number, -1 when it does not answer.
  int CurrentLayout() const;

 private:
  explicit PlasmaKeyboardLayouts(XkbRegistry registry);
  std::vector<std::string> ReadNames() const override;
  int CurrentIndex() const override { return CurrentLayout(); }
  void SelectIndex(int index) override;
};

}  // namespace vocanto
