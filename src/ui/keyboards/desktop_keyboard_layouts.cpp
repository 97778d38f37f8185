// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keyboards/desktop_keyboard_layouts.h"

#include <QGuiApplication>

#include "platform/xkb_registry.h"
#include "ui/keyboards/plasma_keyboard_layouts.h"
#include "ui/keyboards/x11_keyboard_layouts.h"

namespace vocanto {

// Forwards the layout calls to the implementation in chosen_, a set in memory until Choose() finds
// a desktop backend that opens. Choose() swaps only that pointer, so callers keep using the same
// object, and a backend that fails to open leaves the set in memory in place. Once a backend is
// chosen, the application's state changes reach it through ProgramFocus().
DesktopKeyboardLayouts::DesktopKeyboardLayouts()
    : chosen_(std::make_unique<InMemoryKeyboardLayouts>()) {}

DesktopKeyboardLayouts::~DesktopKeyboardLayouts() = default;

DesktopKeyboardLayouts::Kind DesktopKeyboardLayouts::Choose() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    const QByteArray display = qgetenv("DISPLAY");
    if (auto x11 = X11KeyboardLayouts::Open(display.isEmpty() ? nullptr : display.constData(),
                                            XkbRegistry::LoadSystem())) {
      chosen_ = std::move(x11);
      kind_ = Kind::x11;
    }
  } else if (platform.startsWith(QLatin1String("wayland"))) {
    if (auto plasma = PlasmaKeyboardLayouts::Open(XkbRegistry::LoadSystem())) {
      chosen_ = std::move(plasma);
      kind_ = Kind::plasma;
    }
  }
  if (kind_ != Kind::inMemory && qApp != nullptr) {
    // The connections end with this object: as the last member it is destroyed before chosen_, so
    // no signal reaches a backend already gone.
    focusWatch_ = std::make_unique<QObject>();
    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, focusWatch_.get(),
        [this](Qt::ApplicationState state) { ProgramFocus(state == Qt::ApplicationActive); });
    // At the end the desktop gets its own layout back, while the session bus is still there.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, focusWatch_.get(),
                     [this] { ProgramFocus(false); });
  }
  return kind_;
}

}  // namespace vocanto
