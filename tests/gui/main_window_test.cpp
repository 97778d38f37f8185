// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>

#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/kit/app_dialog.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"
#include "ui/shell/help_window.h"

namespace vocanto {
namespace {

using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  }
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }

  TempDir dir;
  TestState s;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(MainWindowTest, NotInstalledEndsWithTheMessage) {
  Application application(s.global, messages, InstallationValues{});
  EXPECT_FALSE(application.start());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Vocanto not installed correctly, please reinstall.");
  EXPECT_FALSE(application.frame().isVisible());
}

TEST_F(MainWindowTest, StartsWithTheUserInTheCaption) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Anna");
  EXPECT_TRUE(application.frame().Client().TimerActive());
  EXPECT_EQ(application.frame().Client().FrameCounter(), 20);
}

TEST_F(MainWindowTest, MenuHoldsEveryCommand) {
  Application application(s.global, messages, installed());
  const QList<QAction*> menus = application.frame().menuBar()->actions();
  QStringList titles;
  for (QAction* menu : menus) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"&User", "&Enter words", "&Learn", "&Training", "&Statistics",
                                 "&Options", "&Help"}));
  for (const Command& command : kCommands) {
    if (command.menu == nullptr) continue;
    QAction* action = application.frame().MenuAction(command.id);
    ASSERT_NE(action, nullptr) << command.id;
    EXPECT_EQ(action->text(), QString::fromLatin1(command.item));
  }
  // Two separators: before "Cardfile &Import" and before "In&fo...".
  int separators = 0;
  for (QAction* menu : menus)
    for (QAction* item : menu->menu()->actions()) separators += item->isSeparator() ? 1 : 0;
  EXPECT_EQ(separators, 2);
}

TEST_F(MainWindowTest, CommandsPauseTheTimerOrNot) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  MainFrame& frame = application.frame();
  for (const Command& command : kCommands) {
    if (command.id == kQuit) continue;
    bool ran = false, runningInside = false;
    frame.SetAction(command.id, [&] {
      ran = true;
      runningInside = frame.Client().TimerActive();
    });
    frame.RunCommand(command.id);
    EXPECT_TRUE(ran) << command.id;
    EXPECT_EQ(runningInside, command.timer != TimerPolicy::paused) << command.id;
    EXPECT_TRUE(frame.Client().TimerActive()) << command.id;
  }
}

TEST_F(MainWindowTest, PictureButtonsActOnRelease) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  MainFrame& frame = application.frame();
  ClientWindow& client = frame.Client();
  std::vector<int> ran;
  for (int id : {kManageUsers, kNewWords, kLearnBoth, kWrittenTrainingCmd, kOralTrainingCmd,
                 kTrainingResults})
    frame.SetAction(id, [&ran, id] { ran.push_back(id); });
  const auto centre = [](int button) { return QPoint((button - 1) * 120 + 60, 50); };
  // Pressed on "Learn", released on "Statistic": the training results.
  QTest::mousePress(&client, Qt::LeftButton, {}, centre(3));
  QTest::mouseRelease(&client, Qt::LeftButton, {}, centre(5));
  // Outside the five cells: nothing.
  QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(610, 50));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(1));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(2));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(3));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(4));
  s.global.header.lastTrainingKind = TrainingKind::oral;
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(4));
  EXPECT_EQ(ran, (std::vector<int>{kTrainingResults, kManageUsers, kNewWords, kLearnBoth,
                                   kWrittenTrainingCmd, kOralTrainingCmd}));
}

TEST_F(MainWindowTest, HitTestAndHover) {
  Pictures pictures = Pictures::Load();
  ClientWindow client(pictures);
  client.resize(625, 400);
  const struct {
    QPoint at;
    int button;
  } cases[] = {{{0, 0}, 1},    {{119, 99}, 1}, {{120, 0}, 2}, {{599, 50}, 5},
               {{600, 50}, 0}, {{60, 100}, 0}, {{300, 99}, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(client.HitTest(c.at), c.button) << c.at.x() << "," << c.at.y();
  const auto move = [&client](QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, client.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&client, &event);
  };
  move(QPoint(180, 50));
  EXPECT_EQ(client.Hovered(), 2);
  move(QPoint(300, 50));  // straight from button 2 to button 3
  EXPECT_EQ(client.Hovered(), 3);
  move(QPoint(300, 300));
  EXPECT_EQ(client.Hovered(), 0);
}

TEST_F(MainWindowTest, AnimationLoopsThroughSixteenFrames) {
  Pictures pictures = Pictures::Load();
  ClientWindow client(pictures);
  client.resize(625, 400);
  client.StartAnimation();
  std::vector<int> frames;
  for (int i = 0; i < 18; ++i) {
    client.Tick();
    frames.push_back(client.FrameCounter());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}));
  EXPECT_EQ(pictures.animation[0].size(), QSize(303, 169));
  EXPECT_EQ(pictures.background.size(), QSize(120, 100));
}

// Each picture is its own drawing, as rendering it alone gives it (they are rendered side by
// side).
TEST_F(MainWindowTest, EachPictureIsItsDrawing) {
  const Pictures pictures = Pictures::Load();
  std::vector<std::pair<const QPixmap*, QString>> cases = {{&pictures.background, "background"},
                                                           {&pictures.icon, "icon"}};
  for (std::size_t i = 0; i < 5; ++i) {
    cases.emplace_back(&pictures.buttons[i], QStringLiteral("button%1").arg(i + 1));
    cases.emplace_back(&pictures.hovered[i], QStringLiteral("obutton%1").arg(i + 1));
  }
  for (std::size_t i = 0; i < 16; ++i)
    cases.emplace_back(&pictures.animation[i], QStringLiteral("mouse%1").arg(i + 1));
  for (const auto& [picture, name] : cases) {
    SCOPED_TRACE(name.toStdString());
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    ASSERT_TRUE(renderer.isValid());
    QImage alone(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    QPainter painter(&alone);
    renderer.render(&painter);
    painter.end();
    EXPECT_TRUE(picture->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == alone);
  }
}

// The line of both directions with large counts still fits the window; a short one keeps its
// full size.
TEST_F(MainWindowTest, TheDueLineFitsTheWindow) {
  Pictures pictures = Pictures::Load();
  ClientWindow client(pictures);
  const int width = 625;
  const QString longest = QStringLiteral(
      "Due today:   Foreign language 12345 (12345 new words)   Mother tongue 12345 (12345 new "
      "words)");
  const QFont font = client.DueLineFont(longest, width);
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(longest) + 2 * 10, width);
  const QFont shortLine =
      client.DueLineFont(QStringLiteral("Due today:   Foreign language 3 (1 new word)"), width);
  EXPECT_EQ(shortLine.pixelSize(), 13);
}

TEST(Centring, OverTheParentOrOnTheScreen) {
  const QSize screen(1280, 1024);
  const struct {
    QRect parent;
    QSize dialog;
    QPoint at;
  } cases[] = {
      {{100, 100, 625, 450}, {301, 200}, {100 + 162, 100 + 125}},
      {{100, 100, 625, 450}, {625, 450}, {100, 100}},
      {{100, 100, 625, 450}, {700, 200}, {640 - 350, 512 - 100}},  // wider than the parent
      {{100, 100, 625, 450}, {300, 451}, {640 - 150, 512 - 225}},  // taller
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAppDialogs::CentredPosition(c.parent, c.dialog, screen), c.at);
}

TEST(HelpPlacement, BesideTheMainWindowOrOverIt) {
  const QRect screen(0, 0, 1280, 1024);
  const struct {
    QRect main;
    QSize help;
    QPoint at;
  } cases[] = {
      {{0, 100, 640, 450}, {640, 560}, {640, 100}},         // right of it, touching
      {{640, 100, 640, 450}, {640, 560}, {0, 100}},         // no room right: left of it
      {{327, 100, 626, 450}, {640, 560}, {320, 100}},       // room on neither side: over it
      {{-200, 100, 626, 450}, {1000, 560}, {0, 100}},       // over it, but on the screen
      {{0, 700, 640, 450}, {640, 560}, {640, 1024 - 560}},  // the top kept on the screen
      {{0, -50, 640, 450}, {640, 560}, {640, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpWindow::PlaceBeside(c.main, c.help, screen), c.at)
        << c.main.x() << "," << c.main.y();
}

TEST_F(MainWindowTest, AboutBoxFromTheMenu) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  QString title, text;
  WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    auto* dialog = qobject_cast<TAppDialogs*>(modal);
    if (dialog != nullptr) {
      if (auto* label = dialog->Control<QLabel>(4101)) text = label->text();
      dialog->Control<QPushButton>(1)->click();
    }
  });
  application.frame().MenuAction(kInfo)->trigger();
  EXPECT_EQ(title, "About Vocanto");
  EXPECT_EQ(text, "Vocanto Vocabulary Trainer");
}

TEST_F(MainWindowTest, HelpShowsTheDocumentOfTheDataDirectory) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  application.frame().RunCommand(kHelpContents);  // no document yet
  EXPECT_FALSE(application.helpShown());
  ASSERT_EQ(messages.shown.size(), 1u);
  WriteFile(dir / "vkhlp.html", "<h1>Vocanto help</h1><a name=\"usinghelp\"></a><p>Using help</p>");
  application.frame().RunCommand(kUsingHelp);
  EXPECT_TRUE(application.helpShown());
  auto* help = application.frame().findChild<HelpWindow*>("helpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Vocanto help"));
  application.frame().close();  // shutdown closes the help window
  EXPECT_FALSE(help->isVisible());
}

TEST_F(MainWindowTest, QuitSavesAChangedCardFile) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  s.global.cardFileChanged = true;
  application.frame().RunCommand(kQuit);
  EXPECT_TRUE(std::filesystem::exists(dir / "UV0.VKT"));
  EXPECT_FALSE(application.frame().isVisible());
}

}  // namespace
}  // namespace vocanto
