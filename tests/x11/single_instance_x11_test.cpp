// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second desktop program for the same data directory, under a real window manager: it says
// so and ends, and the first one's window comes to the front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "gui/gui_support.h"
#include "platform/directory_lock.h"
#include "platform/messages.h"
#include "test_support.h"
#include "ui/shell/application.h"

namespace vocanto {
namespace {

using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

TEST(SingleInstance, SecondProgramForTheDirectoryBringsTheFirstForward) {
  const TempDir dir;
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  const InstallationValues installed{dir.path().string(), dir.path().string(), true, {}};
  testing::Watchdog watchdog;

  TestState firstState;
  RecordingMessages firstMessages;
  Application first(firstState.global, firstMessages, installed);
  ASSERT_TRUE(first.start());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.frame(), 5000));

  // Another window takes the focus, as when the learner went on elsewhere.
  QWidget elsewhere;
  elsewhere.setWindowTitle("elsewhere");
  elsewhere.resize(300, 200);
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, 5000));
  EXPECT_FALSE(first.frame().isActiveWindow());

  TestState secondState;
  RecordingMessages secondMessages;
  {
    Application second(secondState.global, secondMessages, installed);
    EXPECT_FALSE(second.start());
    EXPECT_FALSE(second.frame().isVisible());
  }
  ASSERT_EQ(secondMessages.shown.size(), 1u);
  EXPECT_EQ(secondMessages.shown[0].text.rfind(kAlreadyRunningMessage, 0), 0u);
  EXPECT_NE(secondMessages.shown[0].text.find(dir.path().string()), std::string::npos);
  EXPECT_TRUE(firstMessages.shown.empty());

  EXPECT_TRUE(QTest::qWaitFor([&] { return first.frame().isActiveWindow(); }, 5000));
}

}  // namespace
}  // namespace vocanto
