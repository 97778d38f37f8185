// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/user_card_file.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

using testing::controlOf;

// Drives the user dialogs through their own controls, then checks the window title, the loaded
// state and the files left in a temporary directory. A modal dialog holds up the call that opens
// it, so a test hands its clicks to WhenModal before it calls start or RunCommand. The handlers
// find controls by number and copy what they see into locals of the test, which are checked once
// the dialog has closed. The fixture's directory, state and recorded messages are shared by the
// test body and the application it builds.
void typeAndOk(QWidget* dialog, const QString& name) {
  QLineEdit* field = controlOf<QLineEdit>(dialog, 3601);
  ASSERT_NE(field, nullptr);
  field->setText(name);
  controlOf<QPushButton>(dialog, 1)->click();
}

// googletest builds a new fixture for each test, so no user or card file carries over to the next.
// Members are destroyed in reverse order, so the directory outlives the state. The Application is
// a local of the test body and is gone before the members it was given.
class UsersGui : public ::testing::Test {
 protected:
  // Both paths are the same temporary directory, which is why the tests look for lexo.ini and the
  // card files side by side in it.
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }
  TempDir dir;
  TestState s;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(UsersGui, FirstStartCreatesTheFirstUser) {
  Application application(s.global, messages, installed());
  QString greeting;
  WhenModal([&](QWidget* dialog) {
    // Read here, while the dialog is still open; the label may not be there any more when start
    // returns.
    greeting = controlOf<QLabel>(dialog, 3602)->text();
    typeAndOk(dialog, QString::fromUtf8("Jos\xC3\xA9 - French"));
  });
  ASSERT_TRUE(application.start());
  EXPECT_EQ(greeting, "Welcome to Vocanto!");
  EXPECT_EQ(application.frame().windowTitle(),
            QString::fromUtf8("Vocanto   -   User:   Jos\xC3\xA9 - French"));
  const std::string ini = ReadFile(dir / "lexo.ini");
  // The search is on raw bytes: the é typed as the two UTF-8 bytes C3 A9 has to be the single byte
  // E9 in the file.
  EXPECT_NE(ini.find("Name=Jos\xE9 - French"), std::string::npos) << ini;  // Windows-1252
  EXPECT_NE(ini.find("LastUser=0"), std::string::npos);
  EXPECT_NE(ini.find("Voc=UV0.VKT"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), NewUserCardFileBytes(kNewUserBanner));
}

TEST_F(UsersGui, ANameWithALetterTheNamesCharacterSetCannotHoldIsRefused) {
  Application application(s.global, messages, installed());
  QString kept;
  bool stayed = false;
  WhenModal([&](QWidget* dialog) {
    typeAndOk(dialog, QString::fromUtf8("\u0418\u0432\u0430\u043D"));  // Иван
    // Checked between the two attempts: after a refused OK this dialog must still be the active
    // modal one, with the typed name left in the field. The second, accepted name lets start
    // return.
    stayed = QApplication::activeModalWidget() == dialog;
    kept = controlOf<QLineEdit>(dialog, 3601)->text();
    typeAndOk(dialog, QStringLiteral("Ivan"));
  });
  ASSERT_TRUE(application.start());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(kept, QString::fromUtf8("\u0418\u0432\u0430\u043D"));
  ASSERT_EQ(messages.shown.size(), 1u);
  // rfind with position 0 can match at the start only, so a result of 0 means that the message
  // begins with this text; what follows it is left open.
  EXPECT_EQ(messages.shown[0].text.rfind("The character U+0418 (Cyrillic capital letter i) "
                                         "cannot be held in a user name",
                                         0),
            0u)
      << messages.shown[0].text;
  EXPECT_EQ(s.global.currentUserName, "Ivan");
  // A question mark is the usual substitute for a character that an encoding lacks, so one in the
  // file would mean the refused name had been written after all.
  EXPECT_EQ(ReadFile(dir / "lexo.ini").find('?'), std::string::npos);
}

TEST_F(UsersGui, FirstStartCancelledGoesOnWithoutAUser) {
  Application application(s.global, messages, installed());
  // Cancelling is not a failure: start still returns true, the user name in the title stays empty,
  // and neither the settings nor a card file is created.
  WhenModal([&](QWidget* dialog) { controlOf<QPushButton>(dialog, 2)->click(); });
  ASSERT_TRUE(application.start());
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   ");
  EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT"));
}

TEST_F(UsersGui, ASecondUserAndBackKeepsTheCardsApart) {
  WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  {
    // Anna's three cards are made in a separate state and reach the application through the file
    // alone, so the count of 3 after start shows that it was loaded.
    TestState other;
    for (int i = 0; i < 3; ++i) other.global.cards.AddCard(std::make_unique<TCards>(1));
    WriteFile(dir / "UV0.VKT", SerializeCardFile(other.global));
  }
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  ASSERT_EQ(s.global.cards.Size(), 3u);

  // Users -> New user -> "Ben" -> Users again -> OK on Ben.
  WhenModal([&](QWidget* users) {
    // Each handler is registered just before the click that opens its dialog, from the outside in,
    // and is given the dialog already open. The click on 3502 opens the new user dialog, and OK
    // there brings the user list back, where OK takes Ben.
    WhenModal(
        [&](QWidget* newUser) {
          WhenModal([&](QWidget* again) { controlOf<QPushButton>(again, 1)->click(); }, newUser);
          typeAndOk(newUser, "Ben");
        },
        users);
    controlOf<QPushButton>(users, 3502)->click();
  });
  application.frame().RunCommand(kManageUsers);
  EXPECT_EQ(s.global.currentUserName, "Ben");
  EXPECT_EQ(s.global.cardFileName, "UV100.VKT");
  // Ben starts with no cards; a count of 3 here would mean that Anna's were still loaded.
  EXPECT_EQ(s.global.cards.Size(), 0u);
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Ben");

  // Back to Anna: her three cards come back.
  WhenModal([&](QWidget* users) {
    QListWidget* list = controlOf<QListWidget>(users, 3501);
    ASSERT_EQ(list->count(), 2);
    // Rows follow the order of the users in lexo.ini, so row 0 is Anna and Ben is row 1.
    list->setCurrentRow(0);
    controlOf<QPushButton>(users, 1)->click();
  });
  application.frame().RunCommand(kManageUsers);
  EXPECT_EQ(s.global.currentUserName, "Anna");
  EXPECT_EQ(s.global.cards.Size(), 3u);
  EXPECT_TRUE(application.frame().Client().TimerActive());
}

TEST_F(UsersGui, DeletingAUserRemovesHisSlot) {
  WriteFile(
      dir / "lexo.ini",
      "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n[User1]\nName=Ben\nVoc=UV100.VKT\n");
  Application application(s.global, messages, installed());
  ASSERT_TRUE(application.start());
  WhenModal([&](QWidget* users) {
    WhenModal(
        [&](QWidget* remove) {
          WhenModal(
              [&](QWidget* again) {
                // The user list that returns after the deletion must already lack Ben. It is left
                // with button 2, so Anna stays the current user.
                EXPECT_EQ(controlOf<QListWidget>(again, 3501)->count(), 1);
                controlOf<QPushButton>(again, 2)->click();
              },
              remove);
          controlOf<QListWidget>(remove, 3611)->setCurrentRow(1);
          controlOf<QPushButton>(remove, 1)->click();
        },
        users);
    controlOf<QPushButton>(users, 3503)->click();
  });
  application.frame().RunCommand(kManageUsers);
  // The question is recorded by the fixture's messages instead of opening a dialog, so it needs no
  // handler of its own.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Delete user Ben ?");
  const std::string ini = ReadFile(dir / "lexo.ini");
  EXPECT_EQ(ini.find("Name=Ben"), std::string::npos) << ini;
  EXPECT_EQ(s.global.currentUserName, "Anna");
}

}  // namespace
}  // namespace vocanto
