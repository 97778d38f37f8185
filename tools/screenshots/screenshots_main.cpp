// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-screenshots [--dark] [--font POINTS] [--card-font POINTS] [--check] DIR: renders the
// main window and every dialog of the program to PNG files in DIR, offscreen unless a display
// is asked for, with a sample user in a temporary data directory. --dark shows them under a
// dark palette, --font gives the desktop's font that size, --card-font the user's card fonts,
// and --check also checks each window (it fits its screen, no text is cut off, every control
// has a name and a role for a screen reader), prints each fault and ends with status 1 when
// there was one.
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/local_dates.h"
#include "platform/translation.h"
#include "screenshots/screenshots.h"
#include "screenshots/window_checks.h"
#include "state/global.h"
#include "ui/kit/palette.h"

int main(int argc, char** argv) {
  bool dark = false, check = false;
  int cardFont = 0, desktopFont = 0;
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dark") == 0) {
      dark = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
      desktopFont = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--card-font") == 0 && i + 1 < argc) {
      cardFont = std::atoi(argv[++i]);
    } else if (dir == nullptr && argv[i][0] != '-') {
      dir = argv[i];
    } else {
      dir = nullptr;
      break;
    }
  }
  if (dir == nullptr) {
    std::fputs(
        "usage: vocanto-screenshots [--dark] [--font POINTS] [--card-font POINTS] [--check] DIR\n",
        stderr);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vocanto::FixedClock clock(vocanto::Date{2026, 12, 22}, 14);
  vocanto::InMemoryKeyboardLayouts keyboards;
  vocanto::Global global(clock, keyboards);
  QApplication app(argc, argv);
  // The windows in the language of the environment (LANGUAGE=de), as the program shows them.
  vocanto::StartTranslations(
      vocanto::LocaleDirectoryOf(QCoreApplication::applicationDirPath().toStdString()));
  vocanto::FollowLocaleDates(true);
  if (dark) QApplication::setPalette(vocanto::DarkDesktopPalette());
  if (desktopFont > 0) {
    QFont font = QApplication::font();
    font.setPointSize(desktopFont);
    QApplication::setFont(font);
  }
  const QString out = QString::fromLocal8Bit(dir);
  QDir().mkpath(out);
  if (!check) return vocanto::RenderScreenshots(global, out, cardFont) ? 0 : 1;

  int faults = 0;
  vocanto::WindowTour tour;
  tour.cardFontPoints = cardFont;
  tour.visit = [&](QWidget& window, const QString& name) {
    QStringList problems = vocanto::LayoutProblems(window);
    problems += vocanto::AccessibilityProblems(window);
    for (const QString& problem : problems)
      std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(problem));
    faults += static_cast<int>(problems.size());
    return window.grab().save(out + "/" + name + ".png");
  };
  const bool toured = vocanto::VisitEveryWindow(global, tour);
  std::fprintf(stderr, "%d faults\n", faults);
  return toured && faults == 0 ? 0 : 1;
}
