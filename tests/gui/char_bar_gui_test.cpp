// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <memory>
#include <string>

#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/card_file.h"
#include "test_support.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/character_bar/char_bar.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/kit/card_field.h"
#include "ui/training/training_dialogs.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

constexpr std::uint8_t kWestern = 0;

void setForeignCharSet(Global& g, std::uint8_t charSet) {
  g.header.foreignFont.bytes[FontRecord::kCharSet] = charSet;
}

// Buttons are found by object name, built from the first id plus the character code, so the lookup
// follows the code and not the place in the bar. A code that is not in the bar gives nullptr,
// which the callers here do not expect.
QPushButton* barButton(TCharBar* bar, std::uint8_t code) {
  return bar->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(TCharBar::kFirstButtonId + code));
}

class DefinitionDialogGui : public ::testing::Test {
 protected:
  DefinitionDialogGui() : background(120, 100) { background.fill(QColor(0xE8, 0xDF, 0xC8)); }

  std::unique_ptr<TDefCharBar> open() {
    auto dialog = std::make_unique<TDefCharBar>(nullptr, s.global, background, messages);
    dialog->show();
    QApplication::processEvents();
    return dialog;
  }
  static QPushButton* button(TDefCharBar& d, int id) { return d.Control<QPushButton>(id); }

  TestState s;
  QPixmap background;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(DefinitionDialogGui, ReleasingOverRowFourteenColumnThreeInsertsCode227) {
  s.global.header.barDefinition = "2,65,66";
  auto d = open();
  EXPECT_EQ(d->windowTitle(), "Define foreign language window character bar");
  EXPECT_EQ(d->pos(), QPoint(20, 20));
  EXPECT_FALSE(d->Control<QCheckBox>(TDefCharBar::kShowId)->isChecked());

  // The highlight follows a pressed pointer from cell to cell and goes with the release.
  QTest::mousePress(d.get(), Qt::LeftButton, {}, d->CellCentre({2, 2}));
  EXPECT_EQ(d->Highlighted(), (TableCell{2, 2}));
  QMouseEvent move(QEvent::MouseMove, d->CellCentre({14, 3}),
                   d->mapToGlobal(d->CellCentre({14, 3})), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(d.get(), &move);
  EXPECT_EQ(d->Highlighted(), (TableCell{14, 3}));
  QTest::mouseRelease(d.get(), Qt::LeftButton, {}, d->CellCentre({14, 3}));
  EXPECT_FALSE(d->Highlighted());

  EXPECT_EQ(d->WorkingCopy().Codes(), (BarCodes{227, 65, 66}));
  EXPECT_EQ(d->WorkingCopy().Position(), 1);
  EXPECT_EQ(d->Control<QScrollBar>(TDefCharBar::kScrollBarId)->maximum(), 4);
  EXPECT_EQ(d->Control<QScrollBar>(TDefCharBar::kScrollBarId)->value(), 2);  // at the position
  // Inserting switches the bar on at once, whatever the dialog's end.
  EXPECT_TRUE(d->Control<QCheckBox>(TDefCharBar::kShowId)->isChecked());
  EXPECT_EQ(s.global.header.barSwitchedOn, 1);
  button(*d, 2)->click();
  EXPECT_EQ(s.global.header.barDefinition, "2,65,66");
  EXPECT_EQ(s.global.header.barSwitchedOn, 1);
}

TEST_F(DefinitionDialogGui, AReleaseOutsideTheTableInsertsNothing) {
  auto d = open();
  QTest::mousePress(d.get(), Qt::LeftButton, {}, d->CellCentre({0, 0}));
  const QPoint outside(5, 5);
  QMouseEvent move(QEvent::MouseMove, outside, d->mapToGlobal(outside), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.get(), &move);
  EXPECT_FALSE(d->Highlighted());
  // Back over the table: the highlight stays off until the next press.
  QMouseEvent back(QEvent::MouseMove, d->CellCentre({1, 1}), d->mapToGlobal(d->CellCentre({1, 1})),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.get(), &back);
  EXPECT_FALSE(d->Highlighted());
  QTest::mouseRelease(d.get(), Qt::LeftButton, {}, outside);
  EXPECT_EQ(d->WorkingCopy().Count(), 0);
  EXPECT_EQ(s.global.header.barSwitchedOn, 0);
}

struct PresetCase {
  int buttonId;
  std::uint8_t charSet;
  // The expected number of codes after loading, which also selects the branch of the test.
  std::size_t count;  // 0: refused with a warning
  std::string warningStart;
};

// Joins the dialog fixture with the parameters, so each case starts with its own state, messages
// and dialog.
class DefinitionPresets : public DefinitionDialogGui,
                          public ::testing::WithParamInterface<PresetCase> {};

TEST_P(DefinitionPresets, LoadOnlyWithTheirCharacterSet) {
  const PresetCase& c = GetParam();
  setForeignCharSet(s.global, c.charSet);
  s.global.header.barDefinition = "1,33";
  auto d = open();
  button(*d, c.buttonId)->click();
  if (c.count == 0) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind(c.warningStart, 0), 0u) << messages.shown[0].text;
    EXPECT_EQ(d->WorkingCopy().Codes(), BarCodes{33});
  } else {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d->WorkingCopy().Codes().size(), c.count);
    EXPECT_EQ(d->Control<QScrollBar>(TDefCharBar::kScrollBarId)->maximum(),
              static_cast<int>(c.count) + 1);
  }
  // A preset leaves "Show Character Bar" as it was.
  EXPECT_FALSE(d->Control<QCheckBox>(TDefCharBar::kShowId)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionPresets,
    ::testing::Values(PresetCase{TDefCharBar::kRussianId, kWestern, 0,
                                 "The foreign language font is not a Cyrillic character set.\n"},
                      PresetCase{TDefCharBar::kRussianId, kCyrillicCharSet, 64, ""},
                      PresetCase{TDefCharBar::kGreekId, kCyrillicCharSet, 0,
                                 "The foreign language font is not a Greek character set.\n"},
                      PresetCase{TDefCharBar::kGreekId, kGreekCharSet, 62, ""}));

TEST_F(DefinitionDialogGui, OkStoresTheDefinitionAndAnEmptyBarSwitchesItOff) {
  setForeignCharSet(s.global, kCyrillicCharSet);
  auto d = open();
  button(*d, TDefCharBar::kRussianId)->click();
  d->Control<QCheckBox>(TDefCharBar::kShowId)->setChecked(true);
  button(*d, 1)->click();
  EXPECT_EQ(s.global.header.barDefinition.substr(0, 11), "64,192,193,");
  EXPECT_EQ(s.global.header.barSwitchedOn, 1);
  EXPECT_TRUE(s.global.cardFileChanged);

  s.global.cardFileChanged = false;
  d = open();
  EXPECT_TRUE(d->Control<QCheckBox>(TDefCharBar::kShowId)->isChecked());
  button(*d, TDefCharBar::kClearId)->click();
  button(*d, 1)->click();
  EXPECT_EQ(s.global.header.barDefinition, "0");
  EXPECT_EQ(s.global.header.barSwitchedOn, 0);
  EXPECT_TRUE(s.global.cardFileChanged);
}

// The same byte gives different letters by character set: 192 is a Cyrillic letter here, 193 a
// Greek one and 228 a Western one. A control code such as 10 has no picture and gives an empty
// text.
TEST_F(DefinitionDialogGui, TheTableAndBarShowTheFontsCodePage) {
  EXPECT_EQ(BarCharacterText(192, kCyrillicCharSet), QString::fromUtf8("\u0410"));
  EXPECT_EQ(BarCharacterText(255, kCyrillicCharSet), QString::fromUtf8("\u044F"));
  EXPECT_EQ(BarCharacterText(193, kGreekCharSet), QString::fromUtf8("\u0391"));
  EXPECT_EQ(BarCharacterText(228, kWestern), QString::fromUtf8("\u00E4"));
  EXPECT_EQ(BarCharacterText(10, kWestern), QString());
}

// The bar in the card dialogs: a Russian bar of 64 characters in a Cyrillic font, switched on.
class BarInDialogs : public ::testing::Test {
 protected:
  BarInDialogs() : background(120, 100) {
    background.fill(QColor(0xE8, 0xDF, 0xC8));
    setForeignCharSet(s.global, kCyrillicCharSet);
    s.global.header.barDefinition = WriteBarDefinition(PresetCodes(BarPreset::russian));
    s.global.header.barSwitchedOn = 1;
    s.global.cycles = {0, 1, 3, 7, 14, 0};
  }

  // The dialog's bar, once it has followed its dialog onto the screen (or after a while).
  static TCharBar* barOf(QWidget* dialog) {
    // The result of the wait is ignored on purpose: a bar that stays hidden is still returned
    // after 300 ms, and the caller checks its visibility. Without a bar the function returns
    // nullptr at once.
    TCharBar* bar = dialog->findChild<TCharBar*>();
    if (bar != nullptr) (void)QTest::qWaitFor([bar] { return bar->isVisible(); }, 300);
    return bar;
  }

  TestState s;
  QPixmap background;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(BarInDialogs, NewCardEntryTypesAtTheForeignCaretAndStoresTheCodePageBytes) {
  s.global.lastEntry.SetTexts("ab", "", "");
  TCardInputDialog dialog(nullptr, s.global, background, messages, CardInputMode::refill);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  TCharBar* bar = barOf(&dialog);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->Target(), dialog.ForeignField());
  EXPECT_EQ(bar->findChildren<QPushButton*>().size(), 65);  // 64 characters and the strip
  EXPECT_EQ(barButton(bar, 192)->text(), QString::fromUtf8("\u0410"));

  // The caret left between "a" and "b"; the mother-tongue field has the focus now.
  QPlainTextEdit* foreign = dialog.ForeignField();
  foreign->setFocus();
  QTextCursor cursor = foreign->textCursor();
  cursor.setPosition(1);
  foreign->setTextCursor(cursor);
  controlOf<QWidget>(&dialog, 3702)->setFocus();
  QApplication::processEvents();
  barButton(bar, 192)->click();
  barButton(bar, 255)->click();
  EXPECT_EQ(dialog.focusWidget(), foreign);
  EXPECT_EQ(foreign->toPlainText(), QString::fromUtf8("a\u0410\u044Fb"));
  // The strip button flips the strip flag, and types nothing.
  bar->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(TCharBar::kStripButtonId))->click();
  EXPECT_EQ(s.global.header.stripFlag, 1);
  EXPECT_EQ(dialog.ForeignField()->cardText(),
            "a\xC0\xFF"
            "b");
}

TEST_F(BarInDialogs, WrittenTrainingTypesWhereTheCaretWasLeft) {
  auto card = std::make_unique<TCards>(s.global.today);
  card->SetTexts("\xC4\xE0 / \xE4\xE0", "ja", "");  // Да / да
  card->SetForeignSet({s.global.today, 0, 0});
  card->SetMotherSet({static_cast<DayNumber>(s.global.today + 5), 6, 0});
  ++s.global.counters[0];
  ++s.global.counters[6];
  TCards& added = s.global.cards.AddCard(std::move(card));
  s.global.header.trainingLanguage = TrainingLanguage::foreign;

  bool sawBar = false;
  WhenModal([&](QWidget* d) {
    TCharBar* bar = barOf(d);
    ASSERT_NE(bar, nullptr);
    sawBar = bar->isVisible();
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto* answer = controlOf<CardField>(d, 3801);
    barButton(bar, 196)->click();  // Д, before the pattern " / "
    barButton(bar, 224)->click();  // а
    // The learner puts the caret at the end and leaves the field; the bar types there.
    answer->moveCursor(QTextCursor::End);
    controlOf<QWidget>(d, 2)->setFocus();
    QApplication::processEvents();
    barButton(bar, 228)->click();  // д
    barButton(bar, 224)->click();
    EXPECT_EQ(answer->toPlainText(), QString::fromUtf8("\u0414\u0430 / \u0434\u0430"));
    WhenModal([](QWidget* feedback) { controlOf<QPushButton>(feedback, 1)->click(); }, d);
    controlOf<QPushButton>(d, 3804)->click();
  });
  RunTraining(nullptr, s.global, background, messages, kWrittenTraining);
  EXPECT_TRUE(sawBar);
  EXPECT_EQ(added.GetForeignSet().compartment, 2);  // judged right
}

TEST_F(BarInDialogs, AMovedBarKeepsItsPlaceRelativeToTheNextDialog) {
  QPoint firstOffset;
  {
    TCardInputDialog first(nullptr, s.global, background, messages, CardInputMode::empty);
    first.move(100, 120);
    first.show();
    TCharBar* bar = barOf(&first);
    ASSERT_TRUE(bar->isVisible());
    // Placing the bar is not a move by the learner; never moved, it stands beside the dialog.
    EXPECT_EQ(bar->frameGeometry().left(), first.frameGeometry().right() + 1);
    EXPECT_FALSE(s.global.cardFileChanged);
    bar->move(first.frameGeometry().topLeft() + QPoint(300, 40));
    QApplication::processEvents();
    firstOffset = bar->frameGeometry().topLeft() - first.frameGeometry().topLeft();
    EXPECT_EQ(QPoint(s.global.header.barOffsetX, s.global.header.barOffsetY), firstOffset);
    EXPECT_TRUE(s.global.cardFileChanged);
  }
  s.global.cardFileChanged = false;
  TCardInputDialog next(nullptr, s.global, background, messages, CardInputMode::empty);
  next.move(200, 50);
  next.show();
  TCharBar* bar = barOf(&next);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->frameGeometry().topLeft() - next.frameGeometry().topLeft(), firstOffset);
  EXPECT_FALSE(s.global.cardFileChanged);
}

// A bar never moved covers no field of its dialog, in every dialog that has one.
TEST_F(BarInDialogs, ANeverMovedBarCoversNoField) {
  const auto fieldsCovered = [](QWidget* dialog, TCharBar* bar) {
    QStringList covered;
    for (QWidget* field : dialog->findChildren<QWidget*>()) {
      if (!qobject_cast<QPlainTextEdit*>(field) && !qobject_cast<QLineEdit*>(field) &&
          !qobject_cast<QLabel*>(field))
        continue;
      const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
      if (field->isVisible() && onScreen.intersects(bar->frameGeometry()))
        covered << field->objectName();
    }
    return covered;
  };
  TCardInputDialog dialog(nullptr, s.global, background, messages, CardInputMode::empty);
  dialog.show();
  TCharBar* bar = barOf(&dialog);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(fieldsCovered(&dialog, bar), QStringList());
  // Level with the foreign-language field it types into.
  EXPECT_EQ(bar->frameGeometry().top(), dialog.ForeignField()->mapToGlobal(QPoint(0, 0)).y());
  EXPECT_FALSE(s.global.cardFileChanged);
}

// The bar has a caption bar of its own to drag it by, whatever its columns; the move is stored
// as the offsets from its dialog.
TEST_F(BarInDialogs, TheBarIsDraggedByItsOwnCaptionBar) {
  for (const char* definition : {"1,65",
                                 "20,65,66,67,68,69,70,71,72,73,74,75,76,77,78,79,80,81,"
                                 "82,83,84"}) {
    s.global.header.barDefinition = definition;
    s.global.header.barOffsetX = s.global.header.barOffsetY = 0;
    s.global.cardFileChanged = false;
    TCardInputDialog dialog(nullptr, s.global, background, messages, CardInputMode::empty);
    dialog.move(100, 100);
    dialog.show();
    TCharBar* bar = barOf(&dialog);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect grip = bar->grip();
    ASSERT_GE(grip.width(), 16) << definition;
    ASSERT_GE(grip.height(), 16) << definition;
    const QPoint start = bar->frameGeometry().topLeft();
    const QPoint from = grip.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, from + QPoint(-80, 60),
                     bar->mapToGlobal(from) + QPoint(-80, 60), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(bar->mapToGlobal(from)));
    QApplication::processEvents();
    EXPECT_EQ(bar->frameGeometry().topLeft(), start + QPoint(-80, 60)) << definition;
    EXPECT_EQ(QPoint(s.global.header.barOffsetX, s.global.header.barOffsetY),
              bar->frameGeometry().topLeft() - dialog.frameGeometry().topLeft())
        << definition;
    EXPECT_TRUE(s.global.cardFileChanged);
  }
}

TEST_F(BarInDialogs, OnlyASwitchedOnBarIsShownEvenAnEmptyOne) {
  for (const auto& [definition, on] : {std::pair{"3,65,66,67", 0}, std::pair{"0", 1}}) {
    s.global.header.barDefinition = definition;
    s.global.header.barSwitchedOn = on;
    TCardInputDialog dialog(nullptr, s.global, background, messages, CardInputMode::empty);
    dialog.show();
    TCharBar* bar = barOf(&dialog);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->isVisible(), on != 0) << definition;
  }
}

}  // namespace
}  // namespace vocanto
