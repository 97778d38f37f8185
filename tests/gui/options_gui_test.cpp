// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The training-language and learning-delay dialogs on the real widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "gui_support.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/options/option_dialogs.h"

namespace vocanto {
namespace {

using testing::TestState;
using testing::WhenModal;

// Drives the two option dialogs as a user would and checks both what they display and what they
// leave in the shared Global. The display tests build a dialog directly and read its controls. The
// others register a callback with WhenModal first and then call RunDialog, which returns once the
// callback has ended the dialog. One fixture object serves a whole test, so the loops set the
// header fields again before each pass.
constexpr int kMotherTongueButton = 3772, kForeignLanguageButton = 3773,
              kBothLanguagesButton = 3774;
constexpr int kUpDown = 4241, kBuddy = 4242, kDelayText = 4244;

template <class T>
T* controlOf(QWidget* dialog, int id) {
  // The cast gives null for a null pointer or a widget that is no TAppDialogs, and that null is
  // handed on to the caller.
  auto* app = qobject_cast<TAppDialogs*>(dialog);
  return app ? app->Control<T>(id) : nullptr;
}

void click(QWidget* dialog, int id) {
  controlOf<QPushButton>(dialog, id)->click();
}

// How a dialog can be left without "OK".
const std::function<void(QWidget*)> kLeaveWithoutOk[] = {
    [](QWidget* d) { d->close(); },
    [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); },
};

class OptionsGui : public ::testing::Test {
 protected:
  TestState s;
  // Bound to a part of s, so s has to be declared above it: members are initialised in declaration
  // order.
  Global& g = s.global;
  QPixmap background;
  testing::Watchdog watchdog;
};

TEST_F(OptionsGui, TheLanguageDialogShowsTheSetting) {
  const struct {
    std::int32_t setting;
    int checked;
  } cases[] = {
      {0, kMotherTongueButton},
      {1, kForeignLanguageButton},
      {2, kBothLanguagesButton},
      {7, kForeignLanguageButton},  // a value only a damaged card file holds
  };
  for (const auto& c : cases) {
    g.header.trainingLanguage = static_cast<TrainingLanguage>(c.setting);
    TTestLanguageDialog dialog(nullptr, g, background);
    EXPECT_EQ(dialog.windowTitle(), "Training language");
    // All three buttons are compared, so a second checked button fails too: setting 7 needs 3773
    // on and both 3772 and 3774 off.
    for (int id : {kMotherTongueButton, kForeignLanguageButton, kBothLanguagesButton})
      EXPECT_EQ(dialog.Control<QRadioButton>(id)->isChecked(), id == c.checked) << c.setting;
    // The dialog is not shown here, so isVisible() would be false for every control; isHidden() is
    // true only for one hidden explicitly.
    EXPECT_TRUE(dialog.Control<QWidget>(3775)->isHidden());
  }
}

TEST_F(OptionsGui, TheLanguageChosenSetsTheSettingAndTheDirection) {
  const struct {
    int button;
    QString text;
    std::int32_t setting;
    Direction direction;
  } cases[] = {
      {kMotherTongueButton, "Mother tongue", 0, Direction::mother},
      {kForeignLanguageButton, "Foreign language", 1, Direction::foreign},
      // Both languages: a learning run afterwards goes by the foreign-language direction.
      {kBothLanguagesButton, "Both languages", 2, Direction::foreign},
  };
  // Three starting settings times three buttons, including the passes where the chosen button is
  // already the checked one.
  for (std::int32_t before : {0, 1, 2}) {
    for (const auto& c : cases) {
      g.header.trainingLanguage = static_cast<TrainingLanguage>(before);
      // Starts from the other direction, so the check below passes only if "OK" really wrote it:
      // the "both" case has to end at foreign.
      g.currentDirection = OtherDirection(c.direction);  // as a training run may have left it
      g.cardFileChanged = false;
      QString text;
      // Registered before RunDialog because that call does not return while the dialog is open.
      // The captured locals outlive the callback, which lets text be compared afterwards.
      WhenModal([&](QWidget* dialog) {
        auto* radio = controlOf<QRadioButton>(dialog, c.button);
        text = radio->text();
        radio->click();
        // Button 1 is "OK" and ends the dialog with DialogOutcome::ok.
        click(dialog, 1);
      });
      EXPECT_EQ(RunDialog<TTestLanguageDialog>(nullptr, g, background), DialogOutcome::ok);
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(static_cast<std::int32_t>(g.header.trainingLanguage), c.setting)
          << before << " " << c.button;
      EXPECT_EQ(g.currentDirection, c.direction) << before << " " << c.button;
      EXPECT_TRUE(g.cardFileChanged);  // even when nothing changed
    }
  }
}

TEST_F(OptionsGui, LeavingTheLanguageDialogWithoutOkChangesNothing) {
  for (const auto& leave : kLeaveWithoutOk) {
    g.header.trainingLanguage = TrainingLanguage::both;
    g.currentDirection = Direction::mother;
    WhenModal([&](QWidget* dialog) {
      // Makes the dialog's choice differ from the stored setting, so a dialog that wrote on the
      // click instead of on "OK" would be caught.
      controlOf<QRadioButton>(dialog, kMotherTongueButton)->click();
      leave(dialog);
    });
    EXPECT_EQ(RunDialog<TTestLanguageDialog>(nullptr, g, background), DialogOutcome::cancel);
    EXPECT_EQ(g.header.trainingLanguage, TrainingLanguage::both);
    EXPECT_EQ(g.currentDirection, Direction::mother);
    // The flag is not reset in this loop: it has to start false and stay so through each way of
    // leaving.
    EXPECT_FALSE(g.cardFileChanged);
  }
}

TEST_F(OptionsGui, TheDelayDialogShowsWholeSeconds) {
  const struct {
    std::int32_t stored;
    QString shown;
  } cases[] = {{8000, "8"}, {1000, "1"}, {2999, "2"}, {60000, "60"}, {0, "1"}, {90000, "60"}};
  // Milliseconds are cut down to whole seconds and then held within 1 to 60: 2999 shows 2, 0 is
  // raised to 1, and 90000 would be 90 but shows 60.
  for (const auto& c : cases) {
    g.header.learningDelay = c.stored;
    TOptionDelayDialog dialog(nullptr, g, background);
    EXPECT_EQ(dialog.windowTitle(), "Learning delay time");
    EXPECT_EQ(dialog.Control<QLineEdit>(kBuddy)->text(), c.shown) << c.stored;
    auto* upDown = dialog.Control<QSpinBox>(kUpDown);
    EXPECT_EQ(upDown->minimum(), 1);
    EXPECT_EQ(upDown->maximum(), 60);
    auto* text = dialog.Control<QLabel>(kDelayText);
    EXPECT_EQ(text->text(), "Learn and Oral training\ndelay time in seconds");
    // Alignment is a set of flags; testing the one bit lets a vertical flag stand beside it.
    EXPECT_TRUE(text->alignment() & Qt::AlignRight);
  }
}

TEST_F(OptionsGui, OkStoresTheSecondsInMilliseconds) {
  const struct {
    std::function<void(QWidget*)> act;
    std::int32_t stored;
  } cases[] = {
      {[](QWidget*) {}, 8000},  // unchanged, still marked changed
      {[](QWidget* d) { controlOf<QSpinBox>(d, kUpDown)->setValue(1); }, 1000},
      {[](QWidget* d) { QTest::keyClick(controlOf<QSpinBox>(d, kUpDown), Qt::Key_Up); }, 9000},
      {[](QWidget* d) {
         auto* buddy = controlOf<QLineEdit>(d, kBuddy);
         // With the old number selected, the first key replaces it rather than adding to it.
         buddy->selectAll();
         QTest::keyClicks(buddy, "15");  // typed, the caret still in the field
       },
       15000},
      {[](QWidget* d) {
         auto* buddy = controlOf<QLineEdit>(d, kBuddy);
         buddy->selectAll();
         // The first 9 is within 1 to 60 and replaces the 8; the second would make 99 and is
         // refused, so 9 remains and 9000 is stored.
         QTest::keyClicks(buddy, "99");  // beyond the range: not taken
       },
       9000},
  };
  for (const auto& c : cases) {
    // Every case starts again from 8 seconds, since the case before has stored its own result.
    g.header.learningDelay = 8000;
    g.cardFileChanged = false;
    WhenModal([&](QWidget* dialog) {
      c.act(dialog);
      click(dialog, 1);
    });
    EXPECT_EQ(RunDialog<TOptionDelayDialog>(nullptr, g, background), DialogOutcome::ok);
    EXPECT_EQ(g.header.learningDelay, c.stored);
    EXPECT_TRUE(g.cardFileChanged);
  }
}

TEST_F(OptionsGui, CancelOrCloseLeavesTheDelay) {
  std::vector<std::function<void(QWidget*)>> leaves(std::begin(kLeaveWithoutOk),
                                                    std::end(kLeaveWithoutOk));
  // The delay dialog also has a cancel button, id 2, so it joins a copy of the shared list, which
  // is const.
  leaves.push_back([](QWidget* d) { click(d, 2); });
  for (const auto& leave : leaves) {
    g.header.learningDelay = 8000;
    WhenModal([&](QWidget* dialog) {
      // An edit to lose: if it were taken, 30000 would be stored instead of 8000.
      controlOf<QSpinBox>(dialog, kUpDown)->setValue(30);
      leave(dialog);
    });
    EXPECT_EQ(RunDialog<TOptionDelayDialog>(nullptr, g, background), DialogOutcome::cancel);
    EXPECT_EQ(g.header.learningDelay, 8000);
    EXPECT_FALSE(g.cardFileChanged);
  }
}

}  // namespace
}  // namespace vocanto
