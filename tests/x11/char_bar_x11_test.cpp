// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The character bar on a real screen: where a bar never moved opens, and dragging it by its own
// caption bar with the mouse (xdotool), without a title bar from the window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTest>

#include "gui/gui_support.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/character_bar/char_bar.h"
#include "x11_window.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TestState;
using testing::WhenModal;

void settle(QWidget* window) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(300);
}

// Runs xdotool with these arguments and lets the program take what it did.
void xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(tool.waitForFinished(5000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  QTest::qWait(150);
}

TEST(CharacterBar, StandsBesideItsDialogAndIsDraggedByItsOwnCaptionBar) {
  testing::Watchdog watchdog(20000);
  TestState s;
  Global& g = s.global;
  g.header.barDefinition = "1,65";  // one column: narrower than any title bar's buttons
  g.header.barSwitchedOn = 1;
  RecordingMessages messages;
  QPixmap background(120, 100);
  background.fill(Qt::white);

  QRect dialogFrame, barFrame, moved;
  bool covers = true;
  WhenModal([&](QWidget* dialog) {
    settle(dialog);
    auto* bar = dialog->findChild<TCharBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    settle(bar);
    dialogFrame = testing::X11FrameRect(*dialog);
    barFrame = testing::X11FrameRect(*bar);
    covers = barFrame.intersects(dialogFrame);
    const QPoint grip = barFrame.topLeft() + bar->grip().center();
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y())});
    xdotool({"mousedown", "1"});
    xdotool({"mousemove_relative", "--", "-150", "40"});
    xdotool({"mousemove_relative", "--", "-150", "40"});
    xdotool({"mouseup", "1"});
    moved = testing::X11FrameRect(*bar);
    controlOf<QAbstractButton>(dialog, TCardInputDialog::kEndId)->click();
  });
  RunDialog<TCardInputDialog>(nullptr, g, background, messages, CardInputMode::empty);
  EXPECT_FALSE(covers) << barFrame.x() << "," << barFrame.y();
  EXPECT_EQ(barFrame.left(), dialogFrame.right() + 1);
  EXPECT_EQ(moved.topLeft(), barFrame.topLeft() + QPoint(-300, 80));
  EXPECT_EQ(QPoint(g.header.barOffsetX, g.header.barOffsetY),
            moved.topLeft() - dialogFrame.topLeft());
  EXPECT_TRUE(g.cardFileChanged);

  // The next dialog shows the bar at the same place relative to it.
  QPoint offset;
  WhenModal([&](QWidget* dialog) {
    settle(dialog);
    auto* bar = dialog->findChild<TCharBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    settle(bar);
    offset = testing::X11FrameRect(*bar).topLeft() - testing::X11FrameRect(*dialog).topLeft();
    controlOf<QAbstractButton>(dialog, TCardInputDialog::kEndId)->click();
  });
  RunDialog<TCardInputDialog>(nullptr, g, background, messages, CardInputMode::empty);
  EXPECT_EQ(offset, QPoint(g.header.barOffsetX, g.header.barOffsetY));
}

}  // namespace
}  // namespace vocanto
