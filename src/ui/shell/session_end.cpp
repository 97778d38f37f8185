// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/session_end.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vocanto {

namespace {

void report(const std::string& text) {
  if (text.empty()) return;
  std::string lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    lines += "vocanto: " + text.substr(start, stop - start) + "\n";
    start = stop + 1;
  }
  std::fputs(lines.c_str(), stderr);
}

}  // namespace

SessionEnd::SessionEnd(std::function<std::string()> save, std::function<void()> beforeEnd,
                       QWidget* frame)
    : save_(std::move(save)), beforeEnd_(std::move(beforeEnd)), frame_(frame) {
  if (signals_.installed()) {
    notifier_ = new QSocketNotifier(signals_.descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      if (const int signal = signals_.Take(); signal != 0) endNow(signal);
    });
  }
  // Kept safe: at the session's end the cards are saved (and a failure told on standard
  // error) without a question: a question would hold the logout up until the session is
  // killed, and the cards with it.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  connect(app, &QGuiApplication::commitDataRequest, this, &SessionEnd::saveForSession,
          Qt::DirectConnection);
  connect(app, &QGuiApplication::saveStateRequest, this, &SessionEnd::saveForSession,
          Qt::DirectConnection);
  app->installEventFilter(this);
}

SessionEnd::~SessionEnd() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void SessionEnd::saveForSession(QSessionManager&) {
  // A checkpoint, or a logout that may still be cancelled: the program goes on afterwards.
  sessionEnding_ = true;
  report(save_());
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
  // The session manager's request to end comes as a Quit event sent to the application; while
  // the main window shows, it would otherwise close the windows one by one, dialogs first.
  if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && sessionEnding_ &&
      frame_ && frame_->isVisible())
    endNow(0);
  return QObject::eventFilter(watched, event);
}

void SessionEnd::endNow(int signal) {
  report(save_());
  if (beforeEnd_) beforeEnd_();
  std::fflush(nullptr);
  if (signal != 0) TerminationSignals::EndAs(signal);
  std::_Exit(0);
}

}  // namespace vocanto
