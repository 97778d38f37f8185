// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program's command line: `vocanto [FILE]`, `--help`, `--version`. It is read
// before the window system is reached, so that help and version need no display; the options
// of the toolkit itself (-platform, -display, -session, ...) pass through to it.
#pragma once

#include <QString>
#include <QStringList>

namespace vocanto {

struct CommandLine {
  enum class Action { run, help, version, wrong };
  Action action = Action::run;
  QString file;  // the file to open, or empty
  QString text;  // what --help or --version print, or what is wrong with the line
};

CommandLine ReadCommandLine(const QStringList& arguments);

// The exit status of a wrong command line.
inline constexpr int kWrongCommandLine = 2;

}  // namespace vocanto
