// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary choice dialog and the word picker on the real widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "dictionary/word_picker.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/dictionary_file.h"
#include "test_support.h"
#include "ui/dictionary/dictionary_dialogs.h"
#include "ui/kit/spin_edit.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

constexpr int kDictionaryList = 4151;
constexpr int kWordList = 4161, kMotherButton = 4163, kForeignButton = 4164, kLessonField = 4166,
              kDisplayedWords = 4168, kCheckBox = 4172, kAcceptAll = 4173;

// Lessons 1, 3 and 7; mother tongue English, foreign language German.
const std::vector<DictionaryEntry> kBasics = {
    {1, "house", "Haus", ""}, {1, "tree", "Baum", ""},   {3, "door", "T\xFCr", ""},
    {7, "dog", "Hund", ""},   {3, "apple", "Apfel", ""},
};

// The texts in display order, selected or not, so a comparison checks sorting and content
// together.
QStringList rows(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class DictionaryGui : public ::testing::Test {
 protected:
  DictionaryGui() {
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";  // a user, whose cards the picked words join
  }
  // Leaves the entries of kBasics chosen in g, ready for a picker. It expects no other dictionary
  // in the directory, and a failing ASSERT here returns to the test, which then runs on.
  void readBasics() {
    WriteFile(dir / "BASICS.DIC", EncodeDictionary("Basics", kBasics));
    g.dictionaryCards.ClearCards();
    ASSERT_EQ(ListDictionaries(dir.path(), messages).size(), 1u);
    // The dictionary is chosen by the title stored in it, "Basics", not by its file name.
    ASSERT_EQ(ChooseDictionary(g, ListDictionaries(dir.path(), messages), "Basics", messages),
              DictionaryChoice::pickWords);
  }
  TempDir dir;
  TestState s;
  // Refers into the member above, so it must stay declared after it: members are initialized in
  // the order of declaration.
  Global& g = s.global;
  RecordingMessages messages;
  QPixmap background;
  testing::Watchdog watchdog;
};

TEST_F(DictionaryGui, TheChoiceListsTitlesAndOpensThePickerOnTheChosenOne) {
  WriteFile(dir / "B.DIC", EncodeDictionary("English - German", kBasics));
  WriteFile(dir / "A.DIC", EncodeDictionary("English - French", {{2, "cat", "chat", ""}}));
  QStringList listed, picked;
  QString caption;
  WhenModal([&](QWidget* choice) {
    auto* list = controlOf<QListWidget>(choice, kDictionaryList);
    listed = rows(list);
    caption = choice->windowTitle();
    EXPECT_EQ(list->currentRow(), 0);
    // The picker opens from within the double click below, so its handler has to be waiting before
    // the mouse events are sent.
    WhenModal(
        [&](QWidget* picker) {
          EXPECT_EQ(picker->windowTitle(), "Enter from dictionary");
          picked = rows(controlOf<QListWidget>(picker, kWordList));
          controlOf<QPushButton>(picker, 2)->click();
        },
        choice);
    // visualItemRect answers in viewport coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
  });
  // The result is ok although the picker was left with button 2; that nothing was taken shows in
  // the empty card store below.
  EXPECT_EQ(RunFromDictionary(nullptr, g, background, messages), DialogOutcome::ok);
  EXPECT_EQ(caption, "Enter from dictionary - Choose dictionary");
  EXPECT_EQ(listed, (QStringList{"English - French", "English - German"}));
  // Sorted by the foreign word, not in the order of the entries. The umlaut is the single byte FC
  // in kBasics and has to arrive as the character that is C3 BC in UTF-8.
  EXPECT_EQ(picked,
            (QStringList{"Apfel", "Baum", "Haus", "Hund", QString::fromUtf8("T\xC3\xBCr")}));
  EXPECT_TRUE(g.cards.IsEmpty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DictionaryGui, AnEmptyDictionaryIsReportedAndAnEmptyDirectoryJustCloses) {
  // No dictionary has been written yet, so button 1 is pressed with nothing to choose, and no
  // message is expected.
  WhenModal([&](QWidget* choice) { controlOf<QPushButton>(choice, 1)->click(); });
  EXPECT_EQ(RunFromDictionary(nullptr, g, background, messages), DialogOutcome::ok);
  EXPECT_TRUE(messages.shown.empty());

  WriteFile(dir / "E.DIC", EncodeDictionary("Nothing yet", {}));
  WhenModal([&](QWidget* choice) { controlOf<QPushButton>(choice, 1)->click(); });
  EXPECT_EQ(RunFromDictionary(nullptr, g, background, messages), DialogOutcome::ok);
  // Exactly one message over both runs: the empty directory added none, and the dictionary without
  // entries added this one, captioned with its title.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ERR F2002: Dictionnary empty");
  EXPECT_EQ(messages.shown[0].caption, "Nothing yet");
}

TEST_F(DictionaryGui, TheLessonFieldStepsAtTheNextTickAndSkipsEmptyLessons) {
  readBasics();
  TDictPickWords picker(nullptr, g, background);
  auto* lesson = picker.Control<TSpinEdit>(kLessonField);
  auto* list = picker.Control<QListWidget>(kWordList);
  auto* count = picker.Control<QLabel>(kDisplayedWords);
  EXPECT_EQ(lesson->text(), "All");
  EXPECT_TRUE(lesson->isReadOnly());
  EXPECT_EQ(count->text(), "5");
  EXPECT_TRUE(picker.Control<QRadioButton>(kForeignButton)->isChecked());
  EXPECT_TRUE(picker.Control<QCheckBox>(kCheckBox)->isChecked());

  // The steps run in sequence, each starting from the lesson the one before left. A key changes
  // the field at once, while the list waits for the tick. From 1, Up shows "2"; the tick finds no
  // word in lesson 2, moves the field on to "3" and lists that lesson's two words. Past 7 comes
  // "All", and Down from "All" leads back to 7.
  const struct {
    Qt::Key key;
    QString field;  // at once
    QString shown;  // after the tick
    QStringList list;
  } steps[] = {
      {Qt::Key_Up, "1", "1", {"Baum", "Haus"}},
      {Qt::Key_Up, "2", "3", {"Apfel", QString::fromUtf8("T\xC3\xBCr")}},
      {Qt::Key_Home, "7", "7", {"Hund"}},
      {Qt::Key_Up,
       "All",
       "All",
       {"Apfel", "Baum", "Haus", "Hund", QString::fromUtf8("T\xC3\xBCr")}},
      {Qt::Key_Down, "7", "7", {"Hund"}},
      {Qt::Key_End, "1", "1", {"Baum", "Haus"}},
      {Qt::Key_PageUp, "7", "7", {"Hund"}},
  };
  for (const auto& step : steps) {
    QTest::keyClick(lesson, step.key);
    EXPECT_EQ(lesson->text(), step.field);
    // Called by hand, so the state before and after the refill can be checked without waiting for
    // the timer.
    picker.Tick();
    EXPECT_EQ(lesson->text(), step.shown);
    EXPECT_EQ(rows(list), step.list) << step.shown.toStdString();
    EXPECT_EQ(count->text(), QString::number(list->count()));
    EXPECT_EQ(list->currentRow(), 0);
  }
  QTest::keyClick(lesson, Qt::Key_A);  // other keys type nothing
  EXPECT_EQ(lesson->text(), "7");

  // The scroll bar: its upper arrow adds, the lower one subtracts (the field is too short for a
  // thumb, so paging is the bar's own action); a released thumb sets its place; and the field
  // takes the focus.
  picker.show();
  QScrollBar* bar = lesson->ScrollBar();
  // Clicks the middle of one part of the bar. The style works out where the part lies from the
  // option, so the option has to mirror the bar's orientation, range and position; it is filled by
  // hand because QScrollBar's own initStyleOption is protected.
  const auto click = [bar](QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
  };
  lesson->SetValue(1);
  // The focus is taken away first, so the check after the click proves that the bar gave it back
  // to the field.
  lesson->clearFocus();
  click(QStyle::SC_ScrollBarSubLine);
  // Lesson 2 has no words, but without a tick in between the field still shows it.
  EXPECT_EQ(lesson->text(), "2");
  EXPECT_EQ(picker.focusWidget(), lesson);
  click(QStyle::SC_ScrollBarAddLine);
  // Two steps down from 2: first to 1, then to "All".
  click(QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(lesson->text(), "All");
  click(QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(lesson->text(), "7");
  lesson->SetValue(5);
  // Subtracting on the bar raises the lesson: from 5 a page goes to the top lesson 7 and no
  // further, and a page the other way from 7 ends at "All".
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(lesson->text(), "7");
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(lesson->text(), "All");
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(lesson->text(), "7");
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(lesson->text(), "1");
  // The bar counts lessons negatively, so position -3 stands for lesson 3, which the field takes
  // over once the slider is released.
  bar->setSliderPosition(-3);
  EXPECT_EQ(lesson->text(), "1");  // dragging alone changes nothing
  emit bar->sliderReleased();
  EXPECT_EQ(lesson->text(), "3");
}

TEST_F(DictionaryGui, TheSideButtonsResortTheListAtTheNextTick) {
  readBasics();
  TDictPickWords picker(nullptr, g, background);
  auto* list = picker.Control<QListWidget>(kWordList);
  picker.Control<QRadioButton>(kMotherButton)->click();
  // The click alone leaves the list in its old order, with the foreign words still shown.
  EXPECT_EQ(rows(list).first(), "Apfel");
  picker.Tick();
  EXPECT_EQ(g.listSide, Direction::mother);
  EXPECT_EQ(rows(list), (QStringList{"apple", "dog", "door", "house", "tree"}));
}

TEST_F(DictionaryGui, TheTimerRefillsByItself) {
  readBasics();
  TDictPickWords picker(nullptr, g, background);
  // Tick is not called in this test, so the refill has to come from the picker's own timer while
  // the event loop runs.
  picker.show();
  QTest::keyClick(picker.Control<TSpinEdit>(kLessonField), Qt::Key_End);
  // End picks lesson 1, which has two of the five words. The macro keeps handling events until the
  // count is 2 and gives up after three seconds.
  QTRY_COMPARE_WITH_TIMEOUT(picker.Control<QListWidget>(kWordList)->count(), 2, 3000);
}

TEST_F(DictionaryGui, AcceptTakesTheSelectedWordsAndAcceptAllEveryShownOne) {
  readBasics();
  auto existing = std::make_unique<TCards>(g.today);
  existing->SetTexts("Haus", "house", "");
  g.cards.AddCard(std::move(existing));
  // Set by hand to go with the one card just added, so that one accepted word takes counters[0]
  // from 1 to 2.
  g.counters[0] = g.counters[6] = 1;

  // Each call makes a new picker on the same g, so cards taken in one run are there in the next.
  // The action runs while exec waits, and exec returns 1 for the accepting buttons and 2 for
  // Cancel.
  const auto run = [&](std::function<void(TDictPickWords&)> act) {
    TDictPickWords picker(nullptr, g, background);
    WhenModal([&](QWidget* d) { act(*qobject_cast<TDictPickWords*>(d)); });
    return picker.exec();
  };
  // "Haus" (had) and "Hund" selected with the check on: only "Hund" is added.
  EXPECT_EQ(run([](TDictPickWords& d) {
              auto* list = d.Control<QListWidget>(kWordList);
              // Whatever the picker selected at the start is dropped, so just the two rows below
              // count. In sorted order row 2 is "Haus" and row 3 is "Hund".
              list->clearSelection();
              list->item(2)->setSelected(true);
              list->item(3)->setSelected(true);
              d.Control<QPushButton>(1)->click();
            }),
            1);
  ASSERT_EQ(g.cards.Size(), 2u);
  // The new card is found at index 0, ahead of the "Haus" that was there before.
  EXPECT_EQ(g.cards.At(0).GetForeignText(), "Hund");
  EXPECT_EQ(g.counters[0], 2);
  EXPECT_TRUE(g.cardFileChanged);

  // With the check off, "Accept all" adds every shown word, those the user has too.
  EXPECT_EQ(run([](TDictPickWords& d) {
              // The check starts on, so one click turns it off. All five shown words are then
              // added to the two cards, which makes seven, with "Haus" and "Hund" held twice.
              d.Control<QCheckBox>(kCheckBox)->click();
              d.Control<QPushButton>(kAcceptAll)->click();
            }),
            1);
  EXPECT_EQ(g.cards.Size(), 7u);
  EXPECT_FALSE(g.repeatTestOn);

  // Cancel adds nothing; the check is on again for every new picker.
  EXPECT_EQ(run([](TDictPickWords& d) {
              EXPECT_TRUE(d.Control<QCheckBox>(kCheckBox)->isChecked());
              d.Control<QPushButton>(2)->click();
            }),
            2);
  EXPECT_EQ(g.cards.Size(), 7u);
}

}  // namespace
}  // namespace vocanto
