// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// After a cancelled first start there is no user: the commands that add cards ask for one
// first, and do not start when the learner declines.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/user_card_file.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/dictionary_file.h"
#include "test_support.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

// Ids of dialog controls. kOk is pressed in the name dialog, in the dictionary chooser and, as
// "Add", in the import dialog.
constexpr int kNameField = 3601, kOk = 1, kCancel = 2, kAcceptAll = 4173;

// Answers the import's request for a file without opening a dialog. The count lets a test tell
// whether the import got as far as asking.
struct ChosenFile final : ExchangeFileChooser {
  QString OpenFile(QWidget*, const QString&, const QStringList&) override {
    ++asked;
    return open;
  }
  QString SaveFile(QWidget*, const QString&, const QStringList&, int&) override { return {}; }
  QString open;
  int asked = 0;
};

void cancel(QWidget* dialog) {
  controlOf<QPushButton>(dialog, kCancel)->click();
}

void typeNameAndOk(QWidget* dialog, const char* name) {
  controlOf<QLineEdit>(dialog, kNameField)->setText(name);
  controlOf<QPushButton>(dialog, kOk)->click();
}

class NoUserGui : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "BASICS.DIC",
              EncodeDictionary("Basics", {{1, "house", "Haus", ""}, {1, "tree", "Baum", ""}}));
    WriteFile(dir / "list.txt", "Baum\ttree\nHaus\thouse\n");
    application.firstStart = [] {};  // the first-start dialog was cancelled
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(s.global.cardFileName.empty());
    files.open = QString::fromStdString((dir / "list.txt").string());
    application.exchangeFiles = &files;
  }
  // What the new user's card file holds after the program ended; -1 when it does not load.
  int savedCards() {
    application.frame().close();
    TestState other;
    if (LoadCardFile(other.global, dir / "UV0.VKT").status.kind() != Status::Kind::ok) return -1;
    return static_cast<int>(other.global.cards.Size());
  }

  // The order matters: application is built from dir, s and messages, so they must be constructed
  // before it and destroyed after it.
  TempDir dir;
  TestState s;
  RecordingMessages messages;
  Application application{s.global, messages,
                          InstallationValues{dir.path().string(), dir.path().string(), true, {}}};
  ChosenFile files;
  testing::Watchdog watchdog;
};

TEST_F(NoUserGui, FromDictionaryAsksForAUserAndDoesNotStartWithout) {
  QString asked;
  WhenModal([&](QWidget* dialog) {
    asked = dialog->windowTitle();
    cancel(dialog);
  });
  application.frame().RunCommand(kFromDictionary);
  EXPECT_EQ(asked, "Enter user name");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no choice dialog came
  EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini"));

  // With a name typed there, the choice follows and the words go to the new user's file.
  QString choice, caption;
  WhenModal([&](QWidget* dialog) {
    WhenModal(
        [&](QWidget* chooser) {
          choice = chooser->windowTitle();
          caption = application.frame().windowTitle();
          WhenModal([&](QWidget* picker) { controlOf<QPushButton>(picker, kAcceptAll)->click(); },
                    chooser);
          controlOf<QPushButton>(chooser, kOk)->click();
        },
        dialog);
    typeNameAndOk(dialog, "Bea");
  });
  application.frame().RunCommand(kFromDictionary);
  EXPECT_EQ(choice, "Enter from dictionary - Choose dictionary");
  EXPECT_EQ(caption, "Vocanto   -   User:   Bea");  // named as soon as she is made
  EXPECT_EQ(s.global.cardFileName, "UV0.VKT");
  EXPECT_EQ(s.global.cards.Size(), 2u);
  EXPECT_EQ(savedCards(), 2);
}

TEST_F(NoUserGui, ImportAddAsksForAUserAndDoesNotStartWithout) {
  QString asked;
  WhenModal([&](QWidget* import) {
    WhenModal(
        [&](QWidget* dialog) {
          asked = dialog->windowTitle();
          cancel(dialog);
        },
        import);
    controlOf<QPushButton>(import, kOk)->click();  // "Add"
  });
  application.frame().RunCommand(kCardfileImport);
  EXPECT_EQ(asked, "Enter user name");
  EXPECT_EQ(files.asked, 0);  // no file was asked for
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(s.global.cards.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(dir / "lexo.ini"));

  WhenModal([&](QWidget* import) {
    WhenModal([&](QWidget* dialog) { typeNameAndOk(dialog, "Bea"); }, import);
    controlOf<QPushButton>(import, kOk)->click();
  });
  application.frame().RunCommand(kCardfileImport);
  EXPECT_EQ(files.asked, 1);
  EXPECT_EQ(s.global.cardFileName, "UV0.VKT");
  EXPECT_EQ(s.global.cards.Size(), 2u);
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Bea");
  EXPECT_EQ(savedCards(), 2);
}

}  // namespace
}  // namespace vocanto
