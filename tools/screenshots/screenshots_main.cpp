// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-screenshots DIR: renders the main window and every dialog of the program to PNG
// files in DIR, offscreen, with a sample user in a temporary data directory.
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/user_card_file.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/messages.h"
#include "screenshots/screenshots.h"
#include "state/global.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vocanto-screenshots DIR\n", stderr);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vocanto::FixedClock clock(vocanto::Date{2026, 12, 22}, 14);
  vocanto::InMemoryKeyboardLayouts keyboards;
  vocanto::Global global(clock, keyboards);
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  return vocanto::RenderScreenshots(global, out) ? 0 : 1;
}
