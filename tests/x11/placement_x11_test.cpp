// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the windows open and what their title bars show, under a real window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "gui/gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/kit/qt_messages.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"
#include "ui/shell/help_window.h"
#include "x11_window.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

// Waits until the window manager has framed the window and let it rest.
void settle(QWidget* window) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(300);
}

QRect screenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

struct Shown {
  std::string title;
  int width = 0;  // of the box itself: its title bar is at least as wide
};

// Shows a message through the program's message boxes and notes what the X server shows.
Shown showMessage(QtMessages& messages, std::string_view text, std::string_view caption) {
  Shown shown;
  WhenModal([&](QWidget* box) {
    settle(box);
    shown.title = testing::X11WindowName(*box);
    // Not frameGeometry(): Qt keeps the frame margins it read while the window manager was
    // still building the frame (1 pixel wide now and then), and never reads them again.
    shown.width = box->width();
    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  messages.Show(text, caption, MessageIcon::exclamation, MessageButtons::ok);
  return shown;
}

TEST(MessageBoxes, AnEmptyCaptionStaysEmpty) {
  testing::Watchdog watchdog;
  QtMessages messages([] { return nullptr; });
  EXPECT_EQ(showMessage(messages, "Too many users, max 10.", "").title, " ");
  EXPECT_EQ(showMessage(messages, "No further cards !!", "Vocanto").title, "Vocanto");
}

TEST(MessageBoxes, AreWideEnoughForTheirCaption) {
  testing::Watchdog watchdog;
  QtMessages messages([] { return nullptr; });
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (const char* caption : {"Vocanto", "/home/learner/.local/share/Vocanto/UV300.VKT"}) {
    const Shown shown = showMessage(messages, "No further cards !!", caption);
    // The caption whole, beside a title bar's icon and three buttons of at least 16 pixels.
    EXPECT_GE(shown.width, metrics.horizontalAdvance(caption) + 4 * 16) << caption;
  }
}

// The definition dialog's frame, title bar and all, stands at (20, 20), not its client area.
TEST(DefinitionDialog, ItsFrameStandsAtTwentyTwenty) {
  testing::Watchdog watchdog;
  TestState s;
  RecordingMessages messages;
  QRect frame;
  WhenModal([&](QWidget* dialog) {
    settle(dialog);
    frame = testing::X11FrameRect(*dialog);
    dialog->close();
  });
  RunDialog<TDefCharBar>(nullptr, s.global, QPixmap(16, 16), messages);
  EXPECT_EQ(frame.topLeft(), QPoint(20, 20)) << frame.x() << "," << frame.y();
}

// A dialog's frame is centred over the frame of the window that opened it.
TEST(DialogPlacement, TheFrameIsCentredOverTheParentsFrame) {
  testing::Watchdog watchdog;
  TestState s;
  QWidget parent;
  parent.resize(625, 420);
  parent.move(100, 80);
  parent.show();
  settle(&parent);
  QRect dialogFrame;
  WhenModal([&](QWidget* dialog) {
    settle(dialog);
    dialogFrame = testing::X11FrameRect(*dialog);
    dialog->close();
  });
  RunDialog<TAppAboutDialog>(&parent, s.global, QPixmap(16, 16));
  const QRect parentFrame = testing::X11FrameRect(parent);
  const QPoint offset = dialogFrame.center() - parentFrame.center();
  EXPECT_LE(std::abs(offset.x()), 1) << dialogFrame.x() << "," << dialogFrame.y();
  EXPECT_LE(std::abs(offset.y()), 1) << dialogFrame.x() << "," << dialogFrame.y();
}

// A dialog wider and taller than the screen stands so that its buttons are on it, even where
// the window manager would first keep its corner on the screen.
TEST(DialogPlacement, ADialogLargerThanTheScreenKeepsItsButtonsOnIt) {
  testing::Watchdog watchdog;
  TestState s;
  const QRect screen = screenArea();
  QRect button, frame;
  WhenModal([&](QWidget* dialog) {
    settle(dialog);
    auto* end = controlOf<QPushButton>(dialog, 2);
    button = QRect(end->mapToGlobal(QPoint(0, 0)), end->size());
    frame = testing::X11FrameRect(*dialog);
    dialog->close();
  });
  TAppDialogs large(nullptr, 9999, s.global, QPixmap());
  large.setFixedSize(screen.width() + 300, screen.height() + 100);
  QPushButton* end = large.PushButton(QStringLiteral("End"), 2);
  end->setGeometry(large.width() - 100, large.height() - 40, 80, 24);
  large.exec();
  EXPECT_TRUE(screen.contains(button)) << button.x() << "," << button.y();
  EXPECT_LT(frame.left(), screen.left());  // its other end is off the screen
}

class Started : public ::testing::Test {
 protected:
  Started() {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
    WriteFile(dir / "vkhlp.html", "<h1>Vocanto help</h1><p>Contents</p>");
  }
  TempDir dir;
  TestState s;
  testing::Watchdog watchdog{15000};
};

// Before the main window shows, the box stands on the middle of the screen.
TEST_F(Started, TheNotInstalledBoxIsCentredOnTheScreen) {
  Application* program = nullptr;
  QtMessages messages([&program] { return program ? program->front() : nullptr; });
  Application application(s.global, messages, InstallationValues{});
  program = &application;
  QRect area;
  WhenModal([&](QWidget* box) {
    settle(box);
    area = box->geometry();  // not frameGeometry(): see showMessage
    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  EXPECT_FALSE(application.start());
  const QPoint offset = area.center() - screenArea().center();
  EXPECT_LE(std::abs(offset.x()), 30) << area.x() << "," << area.y();
  EXPECT_LE(std::abs(offset.y()), 30) << area.x() << "," << area.y();
}

// The help window opens beside the main window where the screen has room, else over it; it
// never leaves the screen.
TEST_F(Started, TheHelpWindowOpensByTheMainWindow) {
  const struct {
    int left;       // of the main window; -1: where start-up puts it (the middle)
    bool besideIt;  // the help window then stands right of it
  } cases[] = {{0, true}, {-1, false}};
  for (const auto& c : cases) {
    RecordingMessages messages;
    Application application(s.global, messages,
                            InstallationValues{dir.path().string(), dir.path().string(), true, {}});
    ASSERT_TRUE(application.start());
    MainFrame& main = application.frame();
    if (c.left >= 0) main.move(c.left, 20);
    settle(&main);
    main.RunCommand(kHelpContents);
    auto* help = main.findChild<HelpWindow*>("helpWindow");
    ASSERT_NE(help, nullptr);
    settle(help);
    const QRect mainFrame = main.frameGeometry(), helpFrame = help->frameGeometry();
    EXPECT_TRUE(screenArea().contains(helpFrame)) << helpFrame.x() << "," << helpFrame.y();
    EXPECT_TRUE(helpFrame.adjusted(-2, -2, 2, 2).intersects(mainFrame));
    EXPECT_EQ(helpFrame.top(), mainFrame.top());
    if (c.besideIt)
      EXPECT_LE(std::abs(helpFrame.left() - (mainFrame.right() + 1)), 2);
    else
      EXPECT_TRUE(helpFrame.intersects(mainFrame));
    EXPECT_TRUE(messages.shown.empty());
    main.close();
  }
}

}  // namespace
}  // namespace vocanto
