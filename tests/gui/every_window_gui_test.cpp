// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window of the program, as the program opens it: it fits, nothing in it is cut off, and
// a screen reader finds a name and a role on every control (Qt's accessibility tree, as the
// screen readers get it), under a light and a dark palette. And the checks themselves find
// what they look for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "gui_support.h"
#include "screenshots/screenshots.h"
#include "screenshots/window_checks.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/kit/palette.h"

namespace vocanto {
namespace {

using testing::TestState;

TEST(EveryWindow, FitsItsTextsAndNamesItsControlsInBothPalettes) {
  testing::Watchdog watchdog(60000);
  const QPalette before = QApplication::palette();
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? DarkDesktopPalette()
                                  : QApplication::style()->standardPalette());
    TestState s;
    QStringList faults, visited;
    WindowTour tour;
    tour.visit = [&](QWidget& window, const QString& name) {
      visited << name;
      for (const QString& fault : LayoutProblems(window) + AccessibilityProblems(window))
        faults << name + QStringLiteral(": ") + fault;
      return true;
    };
    EXPECT_TRUE(VisitEveryWindow(s.global, tour));
    EXPECT_GE(visited.size(), 30) << visited.join(' ').toStdString();
    EXPECT_TRUE(visited.contains("main_window"));
    EXPECT_TRUE(visited.contains("new_card_3700_bar"));
    EXPECT_EQ(faults, QStringList())
        << (dark ? "dark: " : "light: ") << faults.join('\n').toStdString();
  }
  QApplication::setPalette(before);
}

// A window with a text too long for its label and its button, a control beside its parent and
// a field no reader can name: each is found.
TEST(WindowChecks, FindCutTextsStrayControlsAndNamelessFields) {
  QDialog window;
  window.setWindowTitle("Checked");
  window.resize(300, 200);
  auto* label = new QLabel("A text far too long for the little room it has", &window);
  label->setGeometry(10, 10, 60, 20);
  auto* button = new QPushButton("A caption far too long", &window);
  button->setGeometry(10, 40, 50, 24);
  auto* stray = new QPushButton("Out", &window);
  stray->setGeometry(280, 190, 60, 24);
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 80, 200, 24);
  auto* named = new QLineEdit(&window);
  named->setGeometry(10, 110, 200, 24);
  named->setAccessibleName("Named");
  window.show();
  QApplication::processEvents();
  const QString layout = LayoutProblems(window).join('\n');
  EXPECT_TRUE(layout.contains("A text far too long")) << layout.toStdString();
  EXPECT_TRUE(layout.contains("A caption far too long")) << layout.toStdString();
  EXPECT_TRUE(layout.contains("\"Out\": at")) << layout.toStdString();
  EXPECT_FALSE(layout.contains("Named")) << layout.toStdString();
  const QStringList names = AccessibilityProblems(window);
  ASSERT_EQ(names.size(), 1) << names.join('\n').toStdString();
  EXPECT_TRUE(names.front().contains("QLineEdit")) << names.front().toStdString();
}

}  // namespace
}  // namespace vocanto
