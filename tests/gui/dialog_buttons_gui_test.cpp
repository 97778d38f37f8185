// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What Enter does while a push button of a dialog has the focus. The dialogs differ: in some a
// focused button takes Enter, in others Enter goes to the default button whichever button has
// the focus. This table keeps each dialog as it is until that is decided for all of them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <map>
#include <memory>

#include "gui_support.h"
#include "recording_messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/cards/compartment_five_dialog.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/dictionary/dictionary_dialogs.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/options/font_dialog.h"
#include "ui/options/option_dialogs.h"
#include "ui/shell/about_dialog.h"
#include "ui/statistics/statistics_dialogs.h"
#include "ui/training/learn_dialog.h"
#include "ui/training/training_dialogs.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {
namespace {

using testing::TestState;

// Never asked: the dialogs are made, not run.
class NoFiles final : public ExchangeFileChooser {
 public:
  QString OpenFile(QWidget*, const QString&, const QStringList&) override { return {}; }
  QString SaveFile(QWidget*, const QString&, const QStringList&, int&) override { return {}; }
};

// For each push button of the dialog (by id), the id of the button Enter presses while that
// one has the focus: itself when it takes Enter, otherwise the dialog's default button.
std::map<int, int> enterPresses(const TAppDialogs& dialog) {
  int defaultId = 0;
  const auto buttons = dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
  for (const QPushButton* b : buttons)
    if (b->isDefault()) defaultId = b->property("controlId").toInt();
  std::map<int, int> presses;
  for (const QPushButton* b : buttons) {
    const int id = b->property("controlId").toInt();
    presses[id] = b->autoDefault() || b->isDefault() ? id : defaultId;
  }
  return presses;
}

TEST(DialogButtons, EnterKeepsEachDialogsRule) {
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
  NoFiles files;
  const QPixmap background(16, 16);
  const struct {
    const char* dialog;
    std::function<std::unique_ptr<TAppDialogs>()> make;
    std::map<int, int> presses;
  } cases[] = {
      // Enter goes to the default button from every button.
      {"users",
       [&] { return std::make_unique<TAppUsersDialog>(nullptr, g, background, messages); },
       {{1, 1}, {2, 1}, {3502, 1}, {3503, 1}}},
      {"new user",
       [&] { return std::make_unique<TAppNewUserDialog>(nullptr, g, background, messages, false); },
       {{1, 1}, {2, 1}}},
      {"delete user",
       [&] { return std::make_unique<TAppDeleteUserDialog>(nullptr, g, background, messages); },
       {{1, 1}, {2, 1}}},
      {"choose dictionary",
       [&] { return std::make_unique<TChooseDict>(nullptr, g, background, messages); },
       {{1, 1}, {2, 1}}},
      {"import",
       [&] { return std::make_unique<TImportDialog>(nullptr, g, background, messages, files); },
       {{1, 1}, {2, 1}}},
      {"export",
       [&] { return std::make_unique<TExportDialog>(nullptr, g, background, messages, files); },
       {{1, 1}}},
      // The buttons beside the default one leave Enter to it.
      {"learning delay",
       [&] { return std::make_unique<TOptionDelayDialog>(nullptr, g, background); },
       {{1, 1}, {2, 1}}},
      {"fonts and keyboards",
       [&] { return std::make_unique<TOptionFontDialog>(nullptr, g, background); },
       {{1, 1},
        {2, 1},
        {TOptionFontDialog::kMotherChange, 1},
        {TOptionFontDialog::kForeignChange, 1}}},
      {"learn",
       [&] { return std::make_unique<TLearnDialog>(nullptr, g, background, messages, 1); },
       {{3905, 3905}, {2, 3905}}},
      // A focused button takes Enter.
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
  for (const auto& c : cases) EXPECT_EQ(enterPresses(*c.make()), c.presses) << c.dialog;
}

}  // namespace
}  // namespace vocanto
