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
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <set>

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

// Each test builds its Application as a local variable, so it is destroyed before the state and
// the messages that it works on.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // LastUser=0 picks the section [User0], whose name the caption shows. Its card file UV0.VKT is
    // only named here, not written, so the tests of quitting can look for it afterwards.
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  }
  // Both paths are the temporary directory, which holds lexo.ini and where tests put the help
  // document and look for the saved card file.
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }

  TempDir dir;
  TestState s;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(MainWindowTest, NotInstalledEndsWithTheMessage) {
  // Default values stand for a missing installation. The frame exists from construction on, so it
  // can be asked for its visibility even though start() fails.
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
  // No tick has run yet. The counter starts outside the picture range 0 to 15, and the first tick
  // takes it to 0, as the animation test below shows.
  EXPECT_EQ(application.frame().Client().FrameCounter(), 20);
}

TEST_F(MainWindowTest, MenuHoldsEveryCommand) {
  // start() is not called: the menu bar is complete once the application is constructed.
  Application application(s.global, messages, installed());
  const QList<QAction*> menus = application.frame().menuBar()->actions();
  QStringList titles;
  for (QAction* menu : menus) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"&User", "&Enter words", "&Learn", "&Training", "&Statistics",
                                 "&Options", "&Help"}));
  for (const Command& command : kCommands) {
    // Commands without a menu have no menu item to look up.
    if (command.menu == nullptr) continue;
    QAction* action = application.frame().MenuAction(command.id);
    ASSERT_NE(action, nullptr) << command.id;
    // The texts are compared with their "&", so a changed access letter fails here too.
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
    // Quitting would close the frame and end the walk through the commands.
    if (command.id == kQuit) continue;
    bool ran = false, runningInside = false;
    frame.SetAction(command.id, [&] {
      ran = true;
      runningInside = frame.Client().TimerActive();
    });
    frame.RunCommand(command.id);
    EXPECT_TRUE(ran) << command.id;
    // Only the policy "paused" may stop the timer during the command; afterwards it must run again
    // whatever the policy.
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
  // The cells are 120 wide and 100 high and numbered from 1, so button 3 has its centre at (2 *
  // 120 + 60, 50) = (300, 50).
  const auto centre = [](int button) { return QPoint((button - 1) * 120 + 60, 50); };
  // Pressed on "Learn", released on "Statistic": the training results.
  QTest::mousePress(&client, Qt::LeftButton, {}, centre(3));
  QTest::mouseRelease(&client, Qt::LeftButton, {}, centre(5));
  // Outside the five cells: nothing.
  QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(300, 300));
  // Five cells of 120 end at x = 600, so 610 is beside the last button although y is within the
  // row.
  QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(610, 50));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(1));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(2));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(3));
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(4));
  // Button 4 starts the kind of training done last, so the same click runs the written training
  // before this line and the oral one after it.
  s.global.header.lastTrainingKind = TrainingKind::oral;
  QTest::mouseClick(&client, Qt::LeftButton, {}, centre(4));
  EXPECT_EQ(ran, (std::vector<int>{kTrainingResults, kManageUsers, kNewWords, kLearnBoth,
                                   kWrittenTrainingCmd, kOralTrainingCmd}));
}

TEST_F(MainWindowTest, HitTestAndHover) {
  // The pictures are declared before the client so that they outlive it.
  Pictures pictures = Pictures::Load();
  ClientWindow client(pictures);
  client.resize(625, 400);
  // The points test the cell borders: right and lower edges are excluded. x = 119 still belongs to
  // button 1 and 120 to button 2; 599 / 120 = 4 gives button 5, and 600 gives none. y = 99 is
  // inside and 100 outside.
  const struct {
    QPoint at;
    int button;
  } cases[] = {{{0, 0}, 1},    {{119, 99}, 1}, {{120, 0}, 2}, {{599, 50}, 5},
               {{600, 50}, 0}, {{60, 100}, 0}, {{300, 99}, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(client.HitTest(c.at), c.button) << c.at.x() << "," << c.at.y();
  // The event is sent straight to the widget, so the test needs neither a shown window nor the
  // real mouse pointer, and the new hover state can be read as soon as sendEvent returns.
  const auto move = [&client](QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, client.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&client, &event);
  };
  move(QPoint(180, 50));
  EXPECT_EQ(client.Hovered(), 2);
  move(QPoint(300, 50));  // straight from button 2 to button 3
  EXPECT_EQ(client.Hovered(), 3);
  // Below the row of buttons there is no cell, so the hover must be cleared to 0 and not stay on
  // button 3.
  move(QPoint(300, 300));
  EXPECT_EQ(client.Hovered(), 0);
}

TEST_F(MainWindowTest, AnimationLoopsThroughSixteenFrames) {
  Pictures pictures = Pictures::Load();
  ClientWindow client(pictures);
  client.resize(625, 400);
  client.StartAnimation();
  std::vector<int> frames;
  // Ticks are called by hand and no event loop runs between them, so a timer cannot add any. Ticks
  // 1 to 16 give the frames 0 to 15; ticks 17 and 18 give 0 and 1 again.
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
  // Pairs each loaded picture with the name of its SVG resource. The arrays count from 0 and the
  // resource names from 1, so buttons[0] belongs to "button1". The pointers lead into the local
  // pictures, which must not be moved or reloaded during the loop.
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
    // A new QImage has undefined pixels, so it is cleared first; otherwise the parts a drawing
    // leaves open would differ at random.
    alone.fill(Qt::transparent);
    QPainter painter(&alone);
    renderer.render(&painter);
    // Painting must have ended before the image is compared.
    painter.end();
    // Both sides are brought to the same format because QImage's comparison takes images of
    // different formats as unequal.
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
  // The line needs 10 pixels free at each side, so in a window 625 wide the text itself may take
  // at most 605.
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(longest) + 2 * 10, width);
  const QFont shortLine =
      client.DueLineFont(QStringLiteral("Due today:   Foreign language 3 (1 new word)"), width);
  // 13 pixels is the full size; the font is made smaller only for a line that would not fit.
  EXPECT_EQ(shortLine.pixelSize(), 13);
}

TEST(Centring, OverTheParentOrOnTheScreen) {
  const QSize screen(1280, 1024);
  // A dialog that fits is centred on the parent: (625 - 301) / 2 = 162 and (450 - 200) / 2 = 125
  // are added to the parent's corner. One of exactly the parent's size still fits. If either side
  // is larger, even by one pixel as with 451 against 450, both coordinates come from the centre of
  // the screen.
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

// A window kept on the screen: whole when it fits; else its top-left part and its buttons.
TEST(Centring, AWindowStaysOnTheScreenWithItsButtons) {
  const QRect screen(0, 0, 640, 512);
  // Each axis is settled on its own. A frame that fits is moved just far enough: 640 - 300 = 340
  // and 512 - 200 = 312. One that is too large starts at 0 unless its buttons would be cut off,
  // and then shifts until their end is on the edge: 640 - (400 + 270) = -30, and 512 - (560 + 30)
  // = -78. Buttons of width 700 cannot fit at all, so their start wins.
  const struct {
    QPoint at;
    QSize frame;
    QRect buttons;  // relative to the frame's corner; none: invalid
    QPoint kept;
  } cases[] = {
      {{100, 100}, {300, 200}, {}, {100, 100}},  // on the screen already
      {{500, 400}, {300, 200}, {}, {340, 312}},  // pushed back inside
      {{-20, -30}, {300, 200}, {}, {0, 0}},      // the title bar never above the top
      {{-23, 115}, {687, 283}, {400, 240, 270, 30}, {-30, 115}},  // wide: the buttons' right end
      {{-23, 115}, {687, 283}, {10, 240, 200, 30}, {0, 115}},     // buttons at the left: start
      {{10, -40}, {500, 600}, {300, 560, 180, 30}, {10, -78}},    // tall: the buttons' bottom
      {{10, -40}, {500, 600}, {300, 20, 180, 30}, {10, 0}},       // buttons at the top
      {{0, 0}, {800, 200}, {0, 0, 700, 30}, {0, 0}},              // buttons wider: their start
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAppDialogs::KeepOnScreen(c.at, c.frame, c.buttons, screen), c.kept)
        << c.at.x() << "," << c.at.y();
}

TEST(HelpPlacement, BesideTheMainWindowOrOverIt) {
  const QRect screen(0, 0, 1280, 1024);
  // The right side is tried first, and an exact fit counts: 640 + 640 = 1280. Next comes the left
  // side, 640 - 640 = 0. With room on neither, the help is centred over the window, 327 + (626 -
  // 640) / 2 = 320, and a negative result becomes 0. The top follows the main window within the
  // screen: 700 is too low for a height of 560 and becomes 464, and -50 becomes 0.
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
  // Set up before the menu item is triggered, because the modal box blocks until it is closed. The
  // title is taken before the cast, so a dialog of another type would still show up by its title.
  WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    auto* dialog = qobject_cast<TAppDialogs*>(modal);
    if (dialog != nullptr) {
      if (auto* label = dialog->Control<QLabel>(4101)) text = label->text();
      // Presses the button with id 1, which closes the box and lets trigger() return.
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
  // Without the document the command only gives a message; no help window is shown.
  application.frame().RunCommand(kHelpContents);  // no document yet
  EXPECT_FALSE(application.helpShown());
  ASSERT_EQ(messages.shown.size(), 1u);
  // The document is written after the start, so it has to be looked up when the command runs, not
  // once at startup.
  WriteFile(dir / "vkhlp.html", "<h1>Vocanto help</h1><a name=\"usinghelp\"></a><p>Using help</p>");
  application.frame().RunCommand(kUsingHelp);
  EXPECT_TRUE(application.helpShown());
  // The help window is a child of the frame and is found by its object name. The pointer is used
  // again after the frame has closed, so closing must hide the window and not delete it.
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
  // Sets the flag by hand in place of a real edit; saving on quit depends on it, and even an empty
  // set of cards is then written.
  s.global.cardFileChanged = true;
  application.frame().RunCommand(kQuit);
  EXPECT_TRUE(std::filesystem::exists(dir / "UV0.VKT"));
  EXPECT_FALSE(application.frame().isVisible());
}

// Tab, Shift+Tab and the arrow keys walk the picture buttons; Space and Return start them.
TEST_F(MainWindowTest, ThePictureButtonsTakeTheKeyboard) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  MainFrame& frame = application.frame();
  ClientWindow& client = frame.Client();
  std::vector<int> ran;
  for (int id : {kManageUsers, kNewWords, kLearnBoth, kWrittenTrainingCmd, kTrainingResults})
    frame.SetAction(id, [&ran, id] { ran.push_back(id); });
  // Key focus exists only in an active window, so the test waits for the activation before it
  // checks the focus or sends keys.
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  ASSERT_TRUE(client.hasFocus());
  EXPECT_FALSE(client.focusShown());  // until the keyboard is used here
  // The first Tab only makes the focus visible, on button 1; it does not move on to button 2.
  QTest::keyClick(&client, Qt::Key_Tab);
  EXPECT_TRUE(client.focusShown());
  EXPECT_EQ(client.focusedButton(), 1);
  QTest::keyClick(&client, Qt::Key_Space);
  // Starts from button 1. Tab and Shift+Tab go round, from 5 to 1 and from 1 to 5, while the arrow
  // keys stop at the end: Right on button 5 stays there. Each step builds on the one before, so
  // the order matters, and the last leaves button 3 focused for the Return below.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int button;
  } steps[] = {{Qt::Key_Tab, {}, 2},     {Qt::Key_Right, {}, 3}, {Qt::Key_Down, {}, 4},
               {Qt::Key_Tab, {}, 5},     {Qt::Key_Right, {}, 5}, {Qt::Key_Tab, {}, 1},
               {Qt::Key_Backtab, {}, 5}, {Qt::Key_Left, {}, 4},  {Qt::Key_Home, {}, 1},
               {Qt::Key_End, {}, 5},     {Qt::Key_Up, {}, 4},    {Qt::Key_Left, {}, 3}};
  for (const auto& step : steps) {
    QTest::keyClick(&client, step.key, step.modifiers);
    EXPECT_EQ(client.focusedButton(), step.button) << step.key;
  }
  QTest::keyClick(&client, Qt::Key_Return);  // "Learn"
  QTest::keyClick(&client, Qt::Key_Tab);
  // The Enter key of the number pad is a key code of its own in Qt and must start the button as
  // Return does.
  QTest::keyClick(&client, Qt::Key_Enter, Qt::KeypadModifier);  // "Training"
  QTest::keyClick(&client, Qt::Key_Right);
  QTest::keyClick(&client, Qt::Key_Space);  // "Statistic"
  QTest::keyClick(&client, Qt::Key_Home);
  QTest::keyClick(&client, Qt::Key_Right);
  QTest::keyClick(&client, Qt::Key_Return);  // "Enter"
  EXPECT_EQ(ran, (std::vector<int>{kManageUsers, kLearnBoth, kWrittenTrainingCmd, kTrainingResults,
                                   kNewWords}));
}

// The button with the keyboard's focus looks as the one under the mouse.
TEST_F(MainWindowTest, TheFocusIsDrawnAsTheHover) {
  Pictures pictures = Pictures::Load();
  // Cuts one button's cell out of the client's drawn surface, so that two clients can be compared
  // picture by picture.
  const auto cellImage = [](const ClientWindow& client, int button) {
    return client.Surface().copy(client.cell(button)).toImage();
  };
  QWidget window;
  // The window owns both clients and is declared after the pictures, so the clients are gone
  // before the pictures they draw.
  auto* keyboard = new ClientWindow(pictures, &window);
  auto* mouse = new ClientWindow(pictures, &window);
  // Both clients get the same place and size so that their cells match. That one covers the other
  // does no harm, as the mouse events are sent to the widget directly.
  for (ClientWindow* c : {keyboard, mouse}) c->setGeometry(0, 0, 625, 400);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  keyboard->setFocus();
  // The first Tab shows the focus on button 1, the second moves it to button 2.
  QTest::keyClick(keyboard, Qt::Key_Tab);
  QTest::keyClick(keyboard, Qt::Key_Tab);
  ASSERT_EQ(keyboard->focusedButton(), 2);
  QMouseEvent move(QEvent::MouseMove, QPoint(180, 50), mouse->mapToGlobal(QPoint(180, 50)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mouse, &move);
  ASSERT_EQ(mouse->Hovered(), 2);
  EXPECT_TRUE(cellImage(*keyboard, 2) == cellImage(*mouse, 2));
  EXPECT_TRUE(cellImage(*keyboard, 1) == cellImage(*mouse, 1));  // the normal picture again
  // Two different buttons must differ; if the surfaces were blank, the equalities above would hold
  // without meaning anything.
  EXPECT_FALSE(cellImage(*keyboard, 2) == cellImage(*keyboard, 1));
  // Without the focus the button shows its normal picture.
  mouse->setFocus();
  EXPECT_FALSE(keyboard->focusShown());
  // The mouse is moved off the buttons as well, so that the last comparison sets the normal
  // picture of button 2 against the normal picture.
  QMouseEvent away(QEvent::MouseMove, QPoint(300, 300), mouse->mapToGlobal(QPoint(300, 300)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mouse, &away);
  EXPECT_TRUE(cellImage(*keyboard, 2) == cellImage(*mouse, 2));
}

// F1 opens the help, Escape closes it, Ctrl+Q quits as "&Quit" does; each menu and each of its
// items keeps an access letter of its own.
TEST_F(MainWindowTest, HelpAndQuitHaveTheirKeysAndTheMenusTheirLetters) {
  WriteFile(dir / "vkhlp.html", "<h1>Vocanto help</h1>");
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  MainFrame& frame = application.frame();
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame.Client(), Qt::Key_F1);
  auto* help = frame.findChild<HelpWindow*>("helpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // Escape is sent to the text browser inside the help window, where the focus is while reading,
  // and must still close the whole window.
  QApplication::setActiveWindow(help);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());

  // Gives the character after the "&" in lower case, since access keys ignore case: "In&fo..."
  // gives "f". A text without one gives a null QChar.
  const auto letter = [](const QString& text) {
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    return at < 0 ? QChar() : text.at(at + 1).toLower();
  };
  std::set<QChar> menuLetters;
  for (QAction* menu : frame.menuBar()->actions()) {
    // insert() reports false in its second part when the letter is already taken. Menu titles
    // share one set, while each menu starts a new set for its items, because letters need to
    // differ only within one menu.
    EXPECT_TRUE(menuLetters.insert(letter(menu->text())).second) << menu->text().toStdString();
    std::set<QChar> itemLetters;
    for (QAction* item : menu->menu()->actions()) {
      if (item->isSeparator()) continue;
      EXPECT_TRUE(itemLetters.insert(letter(item->text())).second) << item->text().toStdString();
    }
  }
  // A title without an access letter would have put the null QChar into the set.
  EXPECT_FALSE(menuLetters.contains(QChar()));

  s.global.cardFileChanged = true;
  // The help window was the active one, and the shortcut works only in the active window, so the
  // main window has to be activated again before Ctrl+Q.
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame.Client(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(frame.isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir / "UV0.VKT"));  // saved as at the menu's "Quit"
}

}  // namespace
}  // namespace vocanto
