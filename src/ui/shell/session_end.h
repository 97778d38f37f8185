// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program's end without "Quit": the desktop session ends (the session manager asks
// the program to save its data, later to end) or a signal asks it to end (SIGTERM, SIGHUP,
// SIGINT). The cards are saved as "Quit" saves them, but without a question that would hold a
// logout up: what went wrong is said on standard error. Then the program ends at once, whatever
// window is open, so that nothing a half-done dialog would still do reaches the files.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/termination_signals.h"

class QSessionManager;
class QSocketNotifier;

namespace vocanto {

class SessionEnd final : public QObject {
  Q_OBJECT

 public:
  // `save` saves as the end does and returns what standard error is to say; `beforeEnd` gives
  // the desktop back what the program took of it (the keyboard layout). `frame` is the main
  // window: while it shows, the session manager's request to end ends the program here.
  SessionEnd(std::function<std::string()> save, std::function<void()> beforeEnd, QWidget* frame);
  ~SessionEnd() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void saveForSession(QSessionManager& manager);
  // Saves, then ends the process: as `signal` would (0: with status 0).
  [[noreturn]] void endNow(int signal);

  std::function<std::string()> save_;
  std::function<void()> beforeEnd_;
  QPointer<QWidget> frame_;
  TerminationSignals signals_;
  QSocketNotifier* notifier_ = nullptr;
  bool sessionEnding_ = false;
};

}  // namespace vocanto
