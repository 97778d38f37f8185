// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What Enter does while a push button of a dialog has the focus: in every dialog the focused
// button takes it (and Space), as on the dialogs' platform; with the focus in a field or a list
// Enter presses the default button.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "gui_support.h"
#include "recording_messages.h"
#include "state/global.h"
#include "store/cards.h"
#include "test_support.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/cards/compartment_five_dialog.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/dictionary/dictionary_dialogs.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/kit/font_chooser.h"
#include "ui/options/font_dialog.h"
#include "ui/options/option_dialogs.h"
#include "ui/shell/about_dialog.h"
#include "ui/statistics/statistics_dialogs.h"
#include "ui/training/learn_dialog.h"
#include "ui/training/training_dialogs.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TestState;
using testing::WhenModal;

// Never asked: the dialogs are made, not run.
class NoFiles final : public ExchangeFileChooser {
 public:
  QString OpenFile(QWidget*, const QString&, const QStringList&) override { return {}; }
  QString SaveFile(QWidget*, const QString&, const QStringList&, int&) override { return {}; }
};

// For each push button of the dialog (by id), the id of the button Enter presses while that
// one has the focus: itself when it takes Enter, otherwise the dialog's default button.
std::map<int, int> enterPresses(const TAppDialogs& dialog) {
  // Stays 0 when no direct child button is the default. A button that does not take Enter itself
  // then maps to 0, an id no expected row holds, so the comparison fails.
  int defaultId = 0;
  // Direct children only: a push button inside a composite control of the dialog is not listed and
  // needs no entry in the expected rows.
  const auto buttons = dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
  // The default button is looked up in a pass of its own, since it may come after buttons that
  // need its id below.
  for (const QPushButton* b : buttons)
    if (b->isDefault()) defaultId = b->property("controlId").toInt();
  std::map<int, int> presses;
  for (const QPushButton* b : buttons) {
    // An unset property reads as 0, so buttons without an id would share the key 0 and overwrite
    // one another in the map.
    const int id = b->property("controlId").toInt();
    // The condition groups as (autoDefault or isDefault). QDialog lets an auto-default button
    // become the default while it has the focus, so the flags answer the question without a key
    // being sent. With 1 as the default, button 3502 gives 3502 when it is auto-default and 1 when
    // it is not.
    presses[id] = b->autoDefault() || b->isDefault() ? id : defaultId;
  }
  return presses;
}

// The maps are compared whole, so a direct push button that is added, removed or given another id
// fails its row until the table follows. Each expected id is paired with itself: the focused
// button takes Enter.
TEST(DialogButtons, EnterPressesTheFocusedButtonInEveryDialog) {
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
  NoFiles files;
  const QPixmap background(16, 16);
  const struct {
    const char* dialog;
    // A factory rather than a finished dialog, so each dialog is made when its row is reached and
    // is gone before the next one. The lambdas capture the locals above by reference, so those
    // have to outlive the table.
    std::function<std::unique_ptr<TAppDialogs>()> make;
    std::map<int, int> presses;
  } cases[] = {
      {"users",
       [&] { return std::make_unique<TAppUsersDialog>(nullptr, g, background, messages); },
       {{1, 1}, {2, 2}, {3502, 3502}, {3503, 3503}}},
      {"new user",
       [&] { return std::make_unique<TAppNewUserDialog>(nullptr, g, background, messages, false); },
       {{1, 1}, {2, 2}}},
      {"delete user",
       [&] { return std::make_unique<TAppDeleteUserDialog>(nullptr, g, background, messages); },
       {{1, 1}, {2, 2}}},
      {"choose dictionary",
       [&] { return std::make_unique<TChooseDict>(nullptr, g, background, messages); },
       {{1, 1}, {2, 2}}},
      {"import",
       [&] { return std::make_unique<TImportDialog>(nullptr, g, background, messages, files); },
       {{1, 1}, {2, 2}}},
      {"export",
       [&] { return std::make_unique<TExportDialog>(nullptr, g, background, messages, files); },
       {{1, 1}}},
      {"learning delay",
       [&] { return std::make_unique<TOptionDelayDialog>(nullptr, g, background); },
       {{1, 1}, {2, 2}}},
      {"fonts and keyboards",
       [&] { return std::make_unique<TOptionFontDialog>(nullptr, g, background); },
       {{1, 1},
        {2, 2},
        {TOptionFontDialog::kMotherChange, TOptionFontDialog::kMotherChange},
        {TOptionFontDialog::kForeignChange, TOptionFontDialog::kForeignChange}}},
      {"learn",
       [&] { return std::make_unique<TLearnDialog>(nullptr, g, background, messages, 1); },
       {{3905, 3905}, {2, 2}}},
      {"training language",
       [&] { return std::make_unique<TTestLanguageDialog>(nullptr, g, background); },
       {{1, 1}}},
      {"character bar",
       [&] { return std::make_unique<TDefCharBar>(nullptr, g, background, messages); },
       {{1, 1},
        {2, 2},
        {TDefCharBar::kDeleteId, TDefCharBar::kDeleteId},
        {TDefCharBar::kClearId, TDefCharBar::kClearId},
        {TDefCharBar::kRussianId, TDefCharBar::kRussianId},
        {TDefCharBar::kGreekId, TDefCharBar::kGreekId}}},
      {"written training",
       [&] { return std::make_unique<TTestWrittenDialog>(nullptr, g, background, messages); },
       {{3804, 3804}, {2, 2}}},
      {"oral training",
       [&] { return std::make_unique<TTestOralDialog>(nullptr, g, background, messages); },
       {{3825, 3825}, {3824, 3824}, {2, 2}}},
      {"new card",
       [&] {
         return std::make_unique<TCardInputDialog>(nullptr, g, background, messages,
                                                   CardInputMode::empty);
       },
       {{3706, 3706}, {2, 2}}},
      {"edit list",
       [&] { return std::make_unique<TCardEditDialog>(nullptr, g, background, messages); },
       {{1, 1}, {3722, 3722}, {2, 2}}},
      {"edit card",
       [&] { return std::make_unique<TCardEdit2Dialog>(nullptr, g, background, messages); },
       {{1, 1}, {2, 2}}},
      {"compartment 5 to 1",
       [&] { return std::make_unique<TF5F1Words>(nullptr, g, background); },
       {{1, 1}, {2, 2}}},
      {"daily statistics",
       [&] { return std::make_unique<TStatDayDialog>(nullptr, g, background, 0); },
       {{4001, 4001}, {4002, 4002}, {2, 2}}},
      {"card inventory",
       [&] { return std::make_unique<TStatFachDialog>(nullptr, g, background); },
       {{1, 1}}},
      {"about",
       [&] { return std::make_unique<TAppAboutDialog>(nullptr, g, background); },
       {{1, 1}}},
  };
  // The temporary pointer from make() lives to the end of the expression, so the dialog still
  // exists while its buttons are read; the returned map holds ids, not pointers.
  for (const auto& c : cases) EXPECT_EQ(enterPresses(*c.make()), c.presses) << c.dialog;
}

// Remembers whether a file was asked for.
class AskedFiles final : public ExchangeFileChooser {
 public:
  QString OpenFile(QWidget*, const QString&, const QStringList&) override {
    // The request is counted and answered with an empty name, so no real file dialog opens in the
    // middle of the test.
    ++asked;
    return {};
  }
  QString SaveFile(QWidget*, const QString&, const QStringList&, int&) override {
    ++asked;
    return {};
  }
  // Raised by both methods, so 0 at the end rules out an open and a save request alike.
  int asked = 0;
};

// Has to come before the keys: focus-in events reach a widget only in the active window, and an
// auto-default button becomes the default on that event. A window that stays inactive is recorded
// as a failure, but the caller goes on.
void activate(QWidget* dialog) {
  QApplication::setActiveWindow(dialog);
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Tab to "New User" and Enter: the new-user dialog opens, not the file dialog of "Add".
TEST(DialogButtons, TabToNewUserAndEnterStartsTheNewUserPath) {
  testing::Watchdog watchdog;
  TestState s;
  s.global.currentUserName = "Anna";
  s.global.cardFileName = "UV0.VKT";
  RecordingMessages messages;
  AskedFiles files;
  QString opened;
  // Set up before RunDialog, which does not return until the dialog closes; the callback does its
  // work during that wait. A failing ASSERT in it returns from the callback, not from the test.
  WhenModal([&](QWidget* import) {
    activate(import);
    ASSERT_EQ(import->focusWidget(), controlOf<QWidget>(import, 1));  // "Add"
    QTest::keyClick(import->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(import->focusWidget(), controlOf<QWidget>(import, 2));  // "New User"
    // The handler for the next dialog must be waiting before Enter is sent, because that key opens
    // the dialog. The import dialog is passed along as the one already open at this point.
    WhenModal(
        [&](QWidget* next) {
          // Copied out now, as the dialog is gone by the time the title is compared.
          opened = next->windowTitle();
          controlOf<QPushButton>(next, 2)->click();
        },
        import);
    QTest::keyClick(import->focusWidget(), Qt::Key_Return);
  });
  const auto outcome =
      RunDialog<TImportDialog>(nullptr, s.global, QPixmap(16, 16), messages, files);
  EXPECT_EQ(opened, "Enter user name");
  // The new-user dialog was left with its button 2, so the import as a whole reports notDone.
  EXPECT_EQ(outcome, ExchangeOutcome::notDone);
  EXPECT_EQ(files.asked, 0);
}

// Enter and Space on "Change Font" open the font chooser; the dialog stays, nothing is stored.
TEST(DialogButtons, EnterOrSpaceOnChangeFontOpensTheChooserAndKeepsTheDialog) {
  testing::Watchdog watchdog;
  TestState s;
  int choosers = 0;
  // Once false it stays false, so a dialog that closed after the first key is not hidden by the
  // second round.
  bool stayed = true;
  WhenModal([&](QWidget* d) {
    activate(d);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      // The focus is set anew in each round, so the second key does not depend on where the closed
      // chooser left it.
      controlOf<QWidget>(d, TOptionFontDialog::kMotherChange)->setFocus();
      WhenModal(
          [&](QWidget* chooser) {
            // A dialog of another kind is closed as well, so the test can go on, but it is not
            // counted and choosers ends below 2.
            if (qobject_cast<FontChooser*>(chooser) != nullptr) ++choosers;
            chooser->close();
          },
          d);
      // keyClick sends press and release; a button answers Space on the release.
      QTest::keyClick(d->focusWidget(), key);
      stayed = stayed && d->isVisible();
    }
    QTest::keyClick(d, Qt::Key_Escape);
  });
  const auto outcome = RunDialog<TOptionFontDialog>(nullptr, s.global, QPixmap(16, 16));
  EXPECT_EQ(choosers, 2);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(outcome, DialogOutcome::cancel);
  EXPECT_FALSE(s.global.cardFileChanged);
}

// With the focus in the list, Enter presses the default button: "Edit" opens the card.
TEST(DialogButtons, EnterInTheCardListEditsTheCard) {
  testing::Watchdog watchdog;
  TestState s;
  auto card = std::make_unique<TCards>(s.global.today);
  card->SetTexts("Haus", "house", "");
  s.global.cards.AddCard(std::move(card));
  RecordingMessages messages;
  QString opened;
  WhenModal([&](QWidget* list) {
    activate(list);
    ASSERT_EQ(list->focusWidget(), controlOf<QListView>(list, TCardEditDialog::kListId));
    WhenModal(
        [&](QWidget* edit) {
          opened = edit->objectName();
          QTest::keyClick(edit, Qt::Key_Escape);
          // Queued rather than sent at once: the Enter that opened the edit dialog is still being
          // handled, so the list gets its Escape from the event loop after this callback. With the
          // list as context object, the timer is dropped if the list is destroyed first.
          QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Escape); });
        },
        list);
    QTest::keyClick(list->focusWidget(), Qt::Key_Return);
  });
  RunDialog<TCardEditDialog>(nullptr, s.global, QPixmap(16, 16), messages);
  EXPECT_EQ(opened, "dialog3730");
}

}  // namespace
}  // namespace vocanto
