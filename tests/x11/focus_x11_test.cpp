// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the focus goes when a dialog opened from another dialog closes, and which window stands
// above which, under a real window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "gui/gui_support.h"
#include "store/cards.h"
#include "test_support.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/character_bar/char_bar.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/kit/qt_messages.h"
#include "ui/training/training_dialogs.h"
#include "x11_window.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;

// The card edit dialog with its character bar showing, left from the foreign-language field
// with "Save card" or "End": the card list it came from has the keyboard again.
TEST(DialogFocus, TheCardListIsActiveAgainAfterTheEditDialogWithItsBar) {
  testing::Watchdog watchdog(20000);
  TestState s;
  Global& g = s.global;
  g.header.barDefinition = "2,228,246";
  g.header.barSwitchedOn = 1;
  g.header.barOffsetX = 400;  // beside the dialog, as a learner moves it
  auto card = std::make_unique<TCards>(DayNumber{2461000});
  card->SetTexts("Haus", "house", "");
  g.cards.AddCard(std::move(card));
  ++g.counters[0];
  ++g.counters[6];
  QPixmap background(120, 100);
  background.fill(Qt::white);
  RecordingMessages messages;

  const int closers[] = {TCardEdit2Dialog::kSaveId, TCardEdit2Dialog::kEndId};
  std::vector<bool> listActive;
  WhenModal([&](QWidget* list) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    for (const int closer : closers) {
      WhenModal(
          [&](QWidget* edit) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(edit));
            auto* bar = edit->findChild<TCharBar*>();
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
            QTest::qWait(200);
            controlOf<QPlainTextEdit>(edit, TCardEdit2Dialog::kForeignId)->setFocus();
            QTest::qWait(200);
            controlOf<QAbstractButton>(edit, closer)->click();
          },
          list);
      controlOf<QAbstractButton>(list, TCardEditDialog::kEditId)->click();
      listActive.push_back(QTest::qWaitForWindowActive(list, 3000));
    }
    controlOf<QAbstractButton>(list, TCardEditDialog::kCancelId)->click();
  });
  RunDialog<TCardEditDialog>(nullptr, g, background, messages);
  EXPECT_EQ(listActive, (std::vector<bool>{true, true}));
}

// The import's messages close, then the import dialog: the main window has the keyboard again.
TEST(DialogFocus, TheMainWindowIsActiveAgainAfterAnImportWithMessages) {
  testing::Watchdog watchdog(20000);
  TempDir dir;
  testing::WriteFile(dir / "words.txt", "apple\tder Apfel\nonly one field\nbook\tdas Buch\n");
  struct Chooser : ExchangeFileChooser {
    QString file;
    QString OpenFile(QWidget*, const QString&, const QStringList&) override { return file; }
    QString SaveFile(QWidget*, const QString&, const QStringList&, int&) override { return {}; }
  } chooser;
  chooser.file = QString::fromStdString((dir / "words.txt").string());
  TestState s;
  s.global.currentUserName = "Anna";
  s.global.dataDirectory = dir.path().string();
  s.global.cardFileName = "UV0.VKT";
  QWidget frame;
  frame.resize(600, 400);
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QtMessages messages([] { return QApplication::activeModalWidget(); });
  QPixmap background(120, 100);
  background.fill(Qt::white);

  int boxes = 0;
  std::function<void(QWidget*)> answer = [&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      ++boxes;
      box->button(QMessageBox::Ok)->click();
      if (boxes < 2) WhenModal(answer, box);  // the incomplete line, then the summary
      return;
    }
    WhenModal(answer, modal);
    controlOf<QAbstractButton>(modal, 1)->click();  // "Add"
  };
  WhenModal(answer);
  RunDialog<TImportDialog>(&frame, s.global, background, messages, chooser);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(s.global.cards.Size(), 2u);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&frame, 3000));
}

// The character bar of written training stays above its dialog, even when the learner clicks
// the dialog, and goes behind the feedback dialog, whose text it would otherwise cover.
TEST(DialogStacking, TheBarIsAboveItsDialogAndBehindTheFeedback) {
  testing::Watchdog watchdog(20000);
  TestState s;
  Global& g = s.global;
  g.header.barDefinition = "2,228,246";
  g.header.barSwitchedOn = 1;
  g.header.barOffsetX = 200;  // over the middle of the dialog
  g.header.barOffsetY = 30;
  g.cycles = {0, 1, 3, 7, 14, 0};
  g.header.trainingLanguage = TrainingLanguage::foreign;
  for (const char* foreign : {"Haus", "Hund"}) {
    auto card = std::make_unique<TCards>(g.today);
    card->SetTexts(foreign, "x", "");
    card->SetForeignSet({g.today, 0, 0});
    card->SetMotherSet({static_cast<DayNumber>(g.today + 5), 6, 0});
    g.cards.AddCard(std::move(card));
    ++g.counters[0];
    ++g.counters[6];
  }
  QPixmap background(120, 100);
  background.fill(Qt::white);
  RecordingMessages messages;

  bool aboveDialog = false, aboveAfterClick = false, behindFeedback = false, aboveAgain = false;
  WhenModal([&](QWidget* d) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    TCharBar* bar = d->findChild<TCharBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    QTest::qWait(300);
    aboveDialog = testing::X11StackedAbove(*bar, *d);
    QTest::mouseClick(controlOf<QWidget>(d, 3802), Qt::LeftButton);
    QTest::qWait(300);
    aboveAfterClick = testing::X11StackedAbove(*bar, *d);
    WhenModal(
        [&](QWidget* feedback) {
          EXPECT_TRUE(QTest::qWaitForWindowActive(feedback));
          QTest::qWait(300);
          behindFeedback = testing::X11StackedAbove(*feedback, *bar);
          controlOf<QAbstractButton>(feedback, 1)->click();
        },
        d);
    controlOf<QAbstractButton>(d, 3804)->click();  // an empty answer: wrong
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    QTest::qWait(300);
    aboveAgain = testing::X11StackedAbove(*bar, *d);
    controlOf<QAbstractButton>(d, 2)->click();
  });
  RunTraining(nullptr, g, background, messages, kWrittenTraining);
  EXPECT_TRUE(aboveDialog);
  EXPECT_TRUE(aboveAfterClick);
  EXPECT_TRUE(behindFeedback);
  EXPECT_TRUE(aboveAgain);
}

}  // namespace
}  // namespace vocanto
