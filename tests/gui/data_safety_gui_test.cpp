// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program's frame keeping the learner's work on disk: a lock that cannot be held
// refuses the start, and every command that changed the cards is saved when it ends.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "app/user_card_file.h"
#include "card_file_of.h"
#include "gui_support.h"
#include "platform/directory_lock.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::controlOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

class DataSafetyGui : public ::testing::Test {
 protected:
  DataSafetyGui() {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
    WriteFile(dir / "UV0.VKT", before);
  }
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }
  // The card file on disk, loaded: its learning delay and training language.
  std::pair<std::int32_t, TrainingLanguage> onDisk() const {
    TestState loaded;
    EXPECT_TRUE(LoadCardFile(loaded.global, dir / "UV0.VKT").status.ok());
    return {loaded.global.header.learningDelay, loaded.global.header.trainingLanguage};
  }

  TempDir dir;
  const std::string before = CardFileOf(3);
  TestState s;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(DataSafetyGui, ALockThatCannotBeHeldRefusesTheStartNamingTheLockFile) {
  std::filesystem::create_directory(dir / kLockFileName);
  Application application(s.global, messages, installed());
  EXPECT_FALSE(application.start());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_NE(messages.shown[0].text.find("\"" + (dir / kLockFileName).string() +
                                        "\": a directory, not a regular file"),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_FALSE(application.frame().isVisible());
  EXPECT_TRUE(s.global.cards.IsEmpty());  // not even loaded
}

TEST_F(DataSafetyGui, EachCommandThatChangedTheCardsIsSavedWhenItEnds) {
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());

  // The learning delay's OK.
  WhenModal([](QWidget* dialog) {
    auto* seconds = dialog->findChild<QSpinBox*>();
    ASSERT_NE(seconds, nullptr);
    seconds->setValue(12);
    controlOf<QPushButton>(dialog, 1)->click();
  });
  application.frame().RunCommand(kLearningDelay);
  EXPECT_FALSE(s.global.cardFileChanged);
  EXPECT_EQ(onDisk().first, 12000);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);

  // The training language's OK.
  WhenModal([](QWidget* dialog) {
    controlOf<QRadioButton>(dialog, 3774)->click();  // both
    controlOf<QPushButton>(dialog, 1)->click();
  });
  application.frame().RunCommand(kTrainingLanguage);
  EXPECT_EQ(onDisk(), std::make_pair(12000, TrainingLanguage::both));
  // The backup still holds the card file as it was before this run.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);

  // A command that changes nothing writes nothing.
  const std::string saved = ReadFile(dir / "UV0.VKT");
  WhenModal([](QWidget* dialog) { controlOf<QPushButton>(dialog, 1)->click(); });
  application.frame().RunCommand(kCardInventory);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), saved);
  EXPECT_TRUE(messages.shown.empty());
  application.frame().close();
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), saved);
}

}  // namespace
}  // namespace vocanto
