// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers of the GUI tests: acting inside modal dialogs, with a watchdog for forgotten ones.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>

#include "ui/kit/app_dialog.h"

namespace vocanto {

// A dialog's outcome in a failed expectation: its button number.
inline void PrintTo(DialogOutcome outcome, std::ostream* out) {
  *out << static_cast<int>(outcome);
}

}  // namespace vocanto

namespace vocanto::testing {

// Runs `act` on the next modal widget that opens (polling), e.g. to press its buttons; not on
// `notThis` while it lives (a new dialog may stand where a closed one stood in memory).
inline void WhenModal(std::function<void(QWidget*)> act, QWidget* notThisWidget = nullptr) {
  QPointer<QWidget> notThis(notThisWidget);
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, notThis, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && (notThis.isNull() || modal != notThis.data())) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    } else if (++*tries > 500) {  // five seconds: give up
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

// The control of a program dialog with that id, or null.
template <class T>
T* controlOf(QWidget* dialog, int id) {
  auto* app = qobject_cast<TAppDialogs*>(dialog);
  return app ? app->Control<T>(id) : nullptr;
}

// Closes every modal widget still open after a while, so a failing test cannot hang.
class Watchdog {
 public:
  explicit Watchdog(int ms = 8000) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    timer_.start(ms);
  }

 private:
  QTimer timer_;
};

}  // namespace vocanto::testing
