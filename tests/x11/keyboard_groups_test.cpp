// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard switching on a real X server: the XKB groups set with setxkbmap, locked as the
// fields of "Enter new card" gain the focus, and given back when the program loses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "platform/messages.h"
#include "platform/xkb_registry.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/keyboards/desktop_keyboard_layouts.h"
#include "ui/keyboards/x11_keyboard_layouts.h"
#include "ui/kit/card_field.h"

namespace vocanto {
namespace {

bool setLayouts(const std::string& layouts, const std::string& variants = ",,") {
  const std::string command =
      "setxkbmap -layout " + layouts + " -variant '" + variants + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

class KeyboardGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setLayouts("us,de,ru"));
    keyboards = X11KeyboardLayouts::Open(nullptr, XkbRegistry::LoadSystem());
    ASSERT_NE(keyboards, nullptr);
  }
  void TearDown() override { setLayouts("us", ""); }

  std::unique_ptr<X11KeyboardLayouts> keyboards;
};

TEST_F(KeyboardGroups, GroupsAreTheLayoutsWithTheirLanguages) {
  EXPECT_EQ(keyboards->GroupLayouts(), (std::vector<std::string>{"us", "de", "ru"}));
  EXPECT_EQ(keyboards->List(24), (std::vector<LayoutHandle>{0x10409, 0x20407, 0x30419}));
  EXPECT_EQ(keyboards->List(2).size(), 2u);
  EXPECT_EQ(keyboards->Load("00000407", KeyboardLayouts::LoadMode::replaceLanguage), 0x20407u);
  EXPECT_EQ(keyboards->LockedGroup(), 0);  // loaded, not activated
  EXPECT_EQ(keyboards->Load("00000419", KeyboardLayouts::LoadMode::activate), 0x30419u);
  EXPECT_EQ(keyboards->LockedGroup(), 2);
  EXPECT_EQ(keyboards->ActiveName(), "00000419");
  // A layout the desktop does not have is refused: no handle, and activating it does nothing.
  EXPECT_EQ(keyboards->Load("0000040c", KeyboardLayouts::LoadMode::activate), 0u);
  keyboards->Activate(0);
  keyboards->Activate(0x90407);
  EXPECT_EQ(keyboards->LockedGroup(), 2);
}

TEST_F(KeyboardGroups, TheLayoutWithoutAVariantIsFoundFirst) {
  ASSERT_TRUE(setLayouts("us,de,de", ",neo,"));
  EXPECT_EQ(keyboards->GroupLayouts(), (std::vector<std::string>{"us", "de(neo)", "de"}));
  EXPECT_EQ(keyboards->Load("00000407", KeyboardLayouts::LoadMode::activate), 0x30407u);
  EXPECT_EQ(keyboards->LockedGroup(), 2);
}

TEST_F(KeyboardGroups, TheProgramGivesTheDesktopsGroupBackWhileItLacksTheFocus) {
  keyboards->Activate(keyboards->Load("00000419", KeyboardLayouts::LoadMode::replaceLanguage));
  EXPECT_EQ(keyboards->LockedGroup(), 2);
  keyboards->ProgramFocus(false);
  EXPECT_EQ(keyboards->LockedGroup(), 0);  // the group locked before the program took its own
  keyboards->ProgramFocus(true);
  EXPECT_EQ(keyboards->LockedGroup(), 2);
  // While another program has the focus, activating only remembers the program's group.
  keyboards->ProgramFocus(false);
  keyboards->Activate(0x20407);
  EXPECT_EQ(keyboards->LockedGroup(), 0);
  keyboards->ProgramFocus(true);
  EXPECT_EQ(keyboards->LockedGroup(), 1);
}

TEST_F(KeyboardGroups, EachFieldOfTheNewCardLocksTheGroupOfItsLanguage) {
  DesktopKeyboardLayouts desktop;
  ASSERT_EQ(desktop.Choose(), DesktopKeyboardLayouts::Kind::x11);
  FixedClock clock(Date{2026, 12, 22});
  Global g(clock, desktop);
  g.motherLayout = desktop.Load("00000407", KeyboardLayouts::LoadMode::replaceLanguage);
  g.foreignLayout = desktop.Load("00000419", KeyboardLayouts::LoadMode::replaceLanguage);
  RecordingMessages messages;
  QPixmap background;
  TCardInputDialog dialog(nullptr, g, background, messages, CardInputMode::empty);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const auto locked = [&] { return keyboards->LockedGroup(); };
  // The mother-tongue field has the focus when the dialog opens.
  EXPECT_TRUE(QTest::qWaitFor([&] { return locked() == 1; }, 2000)) << locked();
  const struct {
    int field;
    int group;
  } walk[] = {{TCardInputDialog::kForeignId, 2},
              {TCardInputDialog::kNoteId, 1},
              {TCardInputDialog::kMotherId, 1},
              {TCardInputDialog::kForeignId, 2}};
  for (const auto& step : walk) {
    QWidget* field = dialog.Control<QWidget>(step.field);
    ASSERT_NE(field, nullptr);
    // Tab walks the fields as the learner does.
    for (int i = 0; i < 6 && QApplication::focusWidget() != field; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return locked() == step.group; }, 2000))
        << "field " << step.field << ": group " << locked();
  }
  dialog.done(2);
}

}  // namespace
}  // namespace vocanto
