// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program and a card file another program changes while it runs: read again or
// merged, said on the main window's line, and left alone while a dialog is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "app/user_card_file.h"
#include "card_file_of.h"
#include "cards/new_card.h"
#include "gui_support.h"
#include "recording_messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

class CardFileSyncGui : public ::testing::Test {
 protected:
  CardFileSyncGui() {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
    WriteFile(dir / "UV0.VKT", CardFileOf(3));
    s.global.baseVersionsDirectory = cache.path();
  }
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }
  // Another machine's version, put in place as a synchroniser does.
  void synchronise(const std::string& bytes) {
    WriteFile(dir / ".UV0.VKT.sync", bytes);
    std::filesystem::rename(dir / ".UV0.VKT.sync", dir / "UV0.VKT");
  }
  std::size_t cardsOnDisk() const {
    TestState loaded;
    EXPECT_TRUE(LoadCardFile(loaded.global, dir / "UV0.VKT").status.ok());
    return loaded.global.cards.Size();
  }

  TempDir dir, cache;
  TestState s;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(CardFileSyncGui, AVersionFromElsewhereIsReadAgainAndTheLineSaysSo) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  synchronise(CardFileOf(5));
  application.takeChangesFromDisk();
  EXPECT_EQ(s.global.cards.Size(), 5u);
  EXPECT_EQ(application.frame().Client().DueLine(),
            QString("The card file was changed on disk and is read again."));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CardFileSyncGui, ChangedCardsAreMergedAndSavedAtOnceButNotWhileADialogIsOpen) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  AddNewCard(s.global, MakeNewCard("mine", "meins", "", s.global.today));
  synchronise(CardFileOf(5));
  // The learning delay's dialog is open: the change waits for it.
  WhenModal([&](QWidget* dialog) {
    application.takeChangesFromDisk();
    EXPECT_EQ(s.global.cards.Size(), 4u);
    dialog->close();
  });
  application.frame().RunCommand(kLearningDelay);
  // The end of the command merged and saved: the other version's cards and this one's.
  EXPECT_EQ(cardsOnDisk(), 6u);
  EXPECT_EQ(s.global.cards.Size(), 6u);
  EXPECT_FALSE(s.global.cardFileChanged);
  EXPECT_TRUE(application.frame().Client().DueLine().endsWith("from the other copy."))
      << application.frame().Client().DueLine().toStdString();
}

}  // namespace
}  // namespace vocanto
