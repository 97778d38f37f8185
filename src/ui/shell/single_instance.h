// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One desktop program per data directory: the one that holds the directory's lock listens on a
// local socket named after the directory; a second one started for it asks the first, through
// that socket, to bring its window to the front.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace vocanto {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // The socket name for a data directory: the same for every spelling of its path, private to
  // the user.
  static QString ServerName(const QString& dataDirectory);

  // Listens for the directory (held by this process): every later start for it calls
  // `comeForward`. A socket left behind by a program that died is replaced.
  bool Listen(const QString& dataDirectory, std::function<void()> comeForward);

  // Asks the program holding the directory to come to the front; false when none answered.
  static bool AskToComeForward(const QString& dataDirectory);

 private:
  QLocalServer server_;
  std::function<void()> comeForward_;
};

}  // namespace vocanto
