// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starting the desktop program over card files that do not load whole, under a real window
// manager, with the program's own message boxes: what the learner reads, the backup offered,
// and what is on disk afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/startup.h"
#include "card_file_of.h"
#include "gui/gui_support.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/kit/app_dialog.h"
#include "ui/kit/qt_messages.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

// Each test gets its own directory, state and watchdog. A test first puts files into the
// directory, then arms an answer, then starts the program, and looks at the disk once the window
// has closed.
class DamagedStart : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the directory is there to write to. The
  // settings name Anna as user 0 with UV0.VKT as her card file; tests of a first start remove or
  // overwrite them.
  DamagedStart() {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  }
  // Both paths are the temporary directory, so settings, cards and kept copies all land where the
  // tests look for them.
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }
  // Answers the next message box with `button`, keeping its text.
  void answer(QMessageBox::StandardButton button) {
    // Must be armed before the call that opens the box, because that call returns only when the
    // box has closed. The box must have the given button, as button() gives null otherwise. A
    // modal window of another kind is left open and the text stays as it was.
    WhenModal([this, button](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      text = box->text().toStdString();
      box->button(button)->click();
    });
  }

  TempDir dir;
  TestState s;
  // Holds the text of the last box answered; a second answer overwrites it.
  std::string text;
  testing::Watchdog watchdog;
};

TEST_F(DamagedStart, TheBackupIsOfferedAndWhatWasOnDiskIsKept) {
  // The two files differ in their number of cards, 5 against 8, so the count after loading tells
  // which one was used.
  const std::string good = CardFileOf(5);
  std::string damaged = CardFileOf(8);
  // Cut to two thirds: 900 bytes would become 600. The message can still name 8 as the full
  // number.
  damaged.resize(damaged.size() * 2 / 3);
  WriteFile(dir / "UV0.VKT", damaged);
  WriteFile(dir / "UV0.BAK", good);
  {
    // The application needs the messages when it is built, and the messages need its front window
    // as parent. The pointer is captured by reference and stays null until the application exists.
    Application* program = nullptr;
    QtMessages messages([&program] { return program ? program->front() : nullptr; });
    Application application(s.global, messages, installed());
    program = &application;
    answer(QMessageBox::Yes);
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&application.frame(), 5000));
    EXPECT_NE(text.find((dir / "UV0.VKT").string() + " could not be read whole: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" of 8 cards could be read"), std::string::npos) << text;
    EXPECT_NE(text.find("Copies are kept as UV0.VKT.damaged and UV0.BAK.kept"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Load the backup UV0.BAK instead?"), std::string::npos) << text;
    EXPECT_EQ(s.global.cards.Size(), 5u);
    application.frame().close();
  }
  // Checked after the application is destroyed, so whatever closing writes is already on disk.
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), damaged);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK.kept"), good);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), good);
  // A fresh state, so the 5 cards counted come from the file and not from the memory of the
  // program that ran.
  TestState check;
  EXPECT_EQ(LoadCardFile(check.global, dir / "UV0.VKT").status.kind(), Status::Kind::ok);
  EXPECT_EQ(check.global.cards.Size(), 5u);
}

TEST_F(DamagedStart, ACardFileThatCannotBeReadEndsTheStartWhenTheLearnerSaysNo) {
  // A directory under the card file's name exists but cannot be read as a file, whatever rights
  // the test runs with.
  std::filesystem::create_directory(dir / "UV0.VKT");
  QtMessages messages([] { return nullptr; });
  Application application(s.global, messages, installed());
  answer(QMessageBox::No);
  EXPECT_FALSE(application.start());
  EXPECT_NE(text.find((dir / "UV0.VKT").string() + " is there but cannot be read"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Go on without saving?"), std::string::npos) << text;
  EXPECT_FALSE(application.frame().isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "UV0.VKT"));
}

// The first start's new-user dialog: the name typed, then OK.
void typeNameAndOk(QWidget* dialog, const char* name) {
  auto* app = qobject_cast<TAppDialogs*>(dialog);
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_NE(app, nullptr);
  app->Control<QLineEdit>(3601)->setText(name);
  app->Control<QPushButton>(1)->click();
}

TEST_F(DamagedStart, ADamagedSettingsFileBesideCardsGreetsAFirstStartThatKeepsThem) {
  // The length is given because the text starts with a zero byte and would otherwise be empty: 3
  // odd bytes, 7 letters and the newline make 11.
  WriteFile(dir / "lexo.ini", std::string("\0\xff\x13garbage\n", 11));
  const std::string cards = CardFileOf(6);
  WriteFile(dir / "UV0.VKT", cards);
  // The question comes while the new-user dialog is still open, so that dialog is its parent.
  QtMessages messages([] { return QApplication::activeModalWidget(); });
  Application application(s.global, messages, installed());
  bool greeted = false;
  WhenModal([&](QWidget* dialog) {
    greeted = true;
    answer(QMessageBox::Yes);  // the question that OK brings
    typeNameAndOk(dialog, "Anna");
  });
  ASSERT_TRUE(application.start());
  EXPECT_TRUE(greeted);
  EXPECT_NE(text.find((dir / "UV0.VKT").string() + " is already there, with 6 cards. Are these "
                                                   "Anna's cards?"),
            std::string::npos)
      << text;
  EXPECT_EQ(s.global.cards.Size(), 6u);
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Anna");
  application.frame().close();
  // Byte for byte the same: taking over the cards does not rewrite them.
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), cards);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST_F(DamagedStart, NewWordsWithoutAUserAsksForOneAndDoesNotStartWithout) {
  std::filesystem::remove(dir / "lexo.ini");
  QtMessages messages([] { return QApplication::activeModalWidget(); });
  Application application(s.global, messages, installed());
  auto cancel = [](QWidget* dialog) {
    qobject_cast<TAppDialogs*>(dialog)->Control<QPushButton>(2)->click();
  };
  WhenModal(cancel);  // no user at the first start
  // Declining to name a user still lets the program start, unlike the No to an unreadable card
  // file.
  ASSERT_TRUE(application.start());
  QString asked;
  WhenModal([&](QWidget* dialog) {
    asked = dialog->windowTitle();
    cancel(dialog);
  });
  application.frame().MenuAction(kNewWords)->trigger();
  EXPECT_FALSE(asked.isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no entry dialog came
  EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini"));

  // With a name typed there, the entry dialog follows and the cards go to the new user's file.
  WhenModal([&](QWidget* dialog) {
    // Armed before the name is confirmed, since the entry dialog opens and runs before trigger()
    // returns.
    WhenModal(
        [&](QWidget* entry) {
          auto* app = qobject_cast<TAppDialogs*>(entry);
          app->Control<QPushButton>(2)->click();  // "End"
        },
        dialog);
    typeNameAndOk(dialog, "Bea");
  });
  application.frame().MenuAction(kNewWords)->trigger();
  // With no settings left, Bea is the first user and gets number 0.
  EXPECT_EQ(s.global.cardFileName, "UV0.VKT");
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Bea");
  application.frame().close();
}

TEST_F(DamagedStart, FromDictionaryAndImportAddWithoutAUserAskForOneAndDoNotStartWithout) {
  std::filesystem::remove(dir / "lexo.ini");
  QtMessages messages([] { return QApplication::activeModalWidget(); });
  Application application(s.global, messages, installed());
  auto escape = [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
  WhenModal(escape);  // no user at the first start
  ASSERT_TRUE(application.start());

  QString asked;
  WhenModal([&](QWidget* dialog) {
    asked = dialog->windowTitle();
    escape(dialog);
  });
  application.frame().MenuAction(kFromDictionary)->trigger();
  EXPECT_EQ(asked, "Enter user name");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no choice dialog came

  // Cleared so the title from the first command cannot satisfy the second check.
  asked.clear();
  WhenModal([&](QWidget* import) {
    // The import dialog opens without a user; the name is asked for only on "Add", so this handler
    // has to wait before Return is pressed.
    WhenModal(
        [&](QWidget* dialog) {
          asked = dialog->windowTitle();
          escape(dialog);
        },
        import);
    QTest::keyClick(import, Qt::Key_Return);  // "Add", the default button
  });
  application.frame().MenuAction(kCardfileImport)->trigger();
  EXPECT_EQ(asked, "Enter user name");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no file dialog came
  // Neither refusal left a trace: no card file name is set and no settings are written.
  EXPECT_TRUE(s.global.cardFileName.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini"));
  application.frame().close();
}

}  // namespace
}  // namespace vocanto
