// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <memory>
#include <string>

#include "app/user_card_file.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/font_record.h"
#include "test_support.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/kit/card_field.h"
#include "ui/kit/text.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

using testing::controlOf;

QPlainTextEdit* mother(QWidget* d) {
  return controlOf<QPlainTextEdit>(d, 3702);
}
QPlainTextEdit* foreign(QWidget* d) {
  return controlOf<QPlainTextEdit>(d, 3701);
}
QLineEdit* note(QWidget* d) {
  return controlOf<QLineEdit>(d, 3703);
}
QPushButton* saveButton(QWidget* d) {
  return controlOf<QPushButton>(d, 3706);
}
// The number is also the result of exec() when the dialog is ended.
QPushButton* endButton(QWidget* d) {
  return controlOf<QPushButton>(d, 2);
}

// Types key by key, letters beyond ASCII too (as a German keyboard gives them).
void typeInto(QWidget* field, const QString& text) {
  field->setFocus();
  for (const QChar c : text) {
    // For these characters the key code equals the upper-case character: "d" is sent as key D,
    // U+0044. The text goes along separately, so the field still receives a small "d".
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Each test starts from an empty card file on disk and a state that points to it, so a save by the
// loop can be told from the file's bytes.
class CardInputGui : public ::testing::Test {
 protected:
  CardInputGui() : background(120, 100) {
    background.fill(QColor(0xE8, 0xDF, 0xC8));
    s.global.dataDirectory = dir.path().string();
    s.global.cardFileName = "UV0.VKT";
    // `before` is declared further down but already has its value, as all members are initialised
    // before the constructor's body runs. The tests compare the file and its backup with these
    // same bytes.
    WriteFile(dir / "UV0.VKT", before);
  }

  // Runs the "New words" loop; `first` acts in the first dialog.
  void runLoop(std::function<void(QWidget*)> first) {
    // Armed first, because RunNewWords does not return until a dialog has been ended with "End".
    WhenModal(std::move(first));
    RunNewWords(nullptr, s.global, background, messages);
  }
  // From inside a dialog: `next` acts in the dialog that opens after this one closes.
  static void thenInNext(QWidget* current, std::function<void(QWidget*)> next) {
    // Has to be called before the key or click that closes `current`, since the loop then opens
    // the next dialog without coming back to the test.
    WhenModal(std::move(next), current);
  }

  TempDir dir;
  TestState s;
  QPixmap background;
  RecordingMessages messages;
  const std::string before = NewUserCardFileBytes("banner");
  testing::Watchdog watchdog;
};

TEST_F(CardInputGui, GermanLettersSurviveTypingSavingLoadingAndShowing) {
  bool secondWasEmpty = false;
  runLoop([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Enter new card");
    ASSERT_NE(saveButton(d), nullptr);
    EXPECT_EQ(saveButton(d)->text(), "Save card");
    EXPECT_TRUE(saveButton(d)->isDefault());
    EXPECT_EQ(endButton(d)->text(), "End");
    QStringList labels;
    for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
    EXPECT_EQ(labels, (QStringList{"Mother tongue", "Foreign language", "Text"}));
    typeInto(mother(d), QString::fromUtf8("die Stra\u00DFe"));
    typeInto(foreign(d), QString::fromUtf8("la rue"));
    typeInto(note(d), QString::fromUtf8("das M\u00E4dchen: caf\u00E9"));
    thenInNext(d, [&](QWidget* again) {
      secondWasEmpty = mother(again)->toPlainText().isEmpty() &&
                       foreign(again)->toPlainText().isEmpty() && note(again)->text().isEmpty();
      endButton(again)->click();
    });
    QTest::keyClick(note(d), Qt::Key_Return);  // Enter in the note saves, too
  });
  EXPECT_TRUE(secondWasEmpty);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The loop's end saved the file, the previous one became the backup.
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);
  const std::string saved = ReadFile(dir / "UV0.VKT");
  EXPECT_NE(saved.find("die Stra\xDF"
                       "e"),
            std::string::npos);
  EXPECT_NE(saved.find("das M\xE4"
                       "dchen: caf\xE9"),
            std::string::npos);

  TestState loaded;
  ASSERT_EQ(LoadCardFile(loaded.global, dir / "UV0.VKT").status.kind(), Status::Kind::ok);
  ASSERT_EQ(loaded.global.cards.Size(), 1u);
  const TCards& card = loaded.global.cards.At(0);
  EXPECT_EQ(card.GetMotherText(),
            "die Stra\xDF"
            "e");
  EXPECT_EQ(card.GetForeignText(), "la rue");
  EXPECT_EQ(card.GetNote(),
            "das M\xE4"
            "dchen: caf\xE9");

  loaded.global.lastEntry.SetTexts(card.GetForeignText(), card.GetMotherText(), card.GetNote());
  TCardInputDialog shown(nullptr, loaded.global, background, messages, CardInputMode::refill);
  EXPECT_EQ(mother(&shown)->toPlainText(), QString::fromUtf8("die Stra\u00DFe"));
  EXPECT_EQ(note(&shown)->text(), QString::fromUtf8("das M\u00E4dchen: caf\u00E9"));
}

TEST_F(CardInputGui, CtrlEnterTypesALineBreakAndEnterSaves) {
  runLoop([&](QWidget* d) {
    typeInto(mother(d), "eins");
    QTest::keyClick(mother(d), Qt::Key_Return, Qt::ControlModifier);
    typeInto(mother(d), "zwei");
    typeInto(foreign(d), "one, two");
    thenInNext(d, [](QWidget* again) { endButton(again)->click(); });
    QTest::keyClick(foreign(d), Qt::Key_Return);
  });
  ASSERT_EQ(s.global.cards.Size(), 1u);
  EXPECT_EQ(s.global.cards.At(0).GetMotherText(), "eins\r\nzwei");
  EXPECT_EQ(s.global.cards.At(0).GetForeignText(), "one, two");
  EXPECT_NE(ReadFile(dir / "UV0.VKT").find("eins\r\nzwei"), std::string::npos);
}

TEST_F(CardInputGui, AnIncompleteEntryComesBackWithItsTexts) {
  QString refilled[3];
  bool motherHasFocus = false;
  int caret = -1;
  runLoop([&](QWidget* d) {
    typeInto(mother(d), "das Haus");
    typeInto(foreign(d), " , ");
    typeInto(note(d), "Notiz");
    thenInNext(d, [&](QWidget* again) {
      refilled[0] = mother(again)->toPlainText();
      refilled[1] = foreign(again)->toPlainText();
      refilled[2] = note(again)->text();
      // The focus arrives with the window's activation, which a busy machine may delay.
      motherHasFocus = QTest::qWaitFor([&] { return mother(again)->hasFocus(); }, 2000);
      caret = mother(again)->textCursor().position();
      endButton(again)->click();
    });
    saveButton(d)->click();
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Incomplete card entry");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(refilled[0], "das Haus");
  EXPECT_EQ(refilled[1], " , ");
  EXPECT_EQ(refilled[2], "Notiz");
  EXPECT_TRUE(motherHasFocus);
  EXPECT_EQ(caret, 0);
  // Nothing was saved, so nothing was written.
  EXPECT_TRUE(s.global.cards.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before);
}

TEST_F(CardInputGui, ALetterTheFontsCharacterSetCannotHoldIsRefusedAndTheDialogStays) {
  const QString dog = QString::fromUtf8("\u0441\u043E\u0431\u0430\u043A\u0430");  // собака
  QString motherText, foreignText;
  int selectionStart = -1, selectionEnd = -1;
  bool sameDialog = false, foreignHasFocus = false;
  runLoop([&](QWidget* d) {
    typeInto(mother(d), "der Hund");
    typeInto(foreign(d), dog);  // shows while typing, with the default (Western) font
    saveButton(d)->click();
    // Told, and back in the same dialog with what was typed, the letter selected.
    sameDialog = QApplication::activeModalWidget() == d;
    motherText = mother(d)->toPlainText();
    foreignText = foreign(d)->toPlainText();
    foreignHasFocus = QTest::qWaitFor([&] { return foreign(d)->hasFocus(); }, 2000);
    selectionStart = foreign(d)->textCursor().selectionStart();
    selectionEnd = foreign(d)->textCursor().selectionEnd();
    endButton(d)->click();
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  // The message box shows the text as Windows-1252: the letter is named, not written.
  EXPECT_EQ(FromCardBytes(messages.shown[0].text),
            "The character U+0441 (Cyrillic small letter es) in the field \"Foreign language\" "
            "cannot be held in the Western character set of the foreign-language font, so "
            "nothing has been saved; it is selected in the field.\n\nA font of the Cyrillic "
            "script holds it; choose one for the foreign-language texts under Options, Fonts & "
            "keyboards.");
  EXPECT_TRUE(sameDialog);
  EXPECT_EQ(motherText, "der Hund");
  EXPECT_EQ(foreignText, dog);
  EXPECT_TRUE(foreignHasFocus);
  EXPECT_EQ(selectionStart, 0);
  EXPECT_EQ(selectionEnd, 1);
  // Nothing was stored, nothing written.
  EXPECT_TRUE(s.global.cards.IsEmpty());
  EXPECT_FALSE(s.global.cardFileChanged);
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));

  // With a Cyrillic foreign-language font the same word is kept, as Windows-1251 bytes.
  s.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;
  runLoop([&](QWidget* d) {
    typeInto(mother(d), "der Hund");
    typeInto(foreign(d), dog);
    thenInNext(d, [](QWidget* again) { endButton(again)->click(); });
    saveButton(d)->click();
  });
  ASSERT_EQ(s.global.cards.Size(), 1u);
  EXPECT_EQ(s.global.cards.At(0).GetForeignText(), "\xF1\xEE\xE1\xE0\xEA\xE0");
}

TEST_F(CardInputGui, CompletedAfterRefillTheCardIsSaved) {
  runLoop([&](QWidget* d) {
    typeInto(mother(d), "das Haus");
    thenInNext(d, [&](QWidget* again) {
      typeInto(foreign(again), "la maison");
      thenInNext(again, [](QWidget* third) { endButton(third)->click(); });
      saveButton(again)->click();
    });
    saveButton(d)->click();
  });
  ASSERT_EQ(s.global.cards.Size(), 1u);
  EXPECT_EQ(s.global.cards.At(0).GetMotherText(), "das Haus");
  EXPECT_EQ(s.global.cards.At(0).GetForeignText(), "la maison");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);
}

// A new dialog is made for each way of closing, and both must give 2, the result that stands for
// "End".
TEST_F(CardInputGui, EscapeAndTheCloseBoxEndLikeEnd) {
  for (const bool escape : {true, false}) {
    TCardInputDialog dialog(nullptr, s.global, background, messages, CardInputMode::empty);
    WhenModal([escape](QWidget* d) {
      if (escape)
        QTest::keyClick(mother(d), Qt::Key_Escape);
      else
        d->close();
    });
    EXPECT_EQ(dialog.exec(), 2) << escape;
  }
}

class CardInputFocus : public CardInputGui {
 protected:
  CardInputFocus() {
    s.global.lastEntry.SetTexts("la maison blanche", "das weisse Haus", "eine Notiz");
    owned = std::make_unique<TCardInputDialog>(nullptr, s.global, background, messages,
                                               CardInputMode::refill);
    dialog = owned.get();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  }
  static void focus(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  std::unique_ptr<TCardInputDialog> owned;
  TCardInputDialog* dialog = nullptr;
};

TEST_F(CardInputFocus, OpensWithEveryCaretAtTheStartAndTheMotherTongueFocused) {
  EXPECT_TRUE(mother(dialog)->hasFocus());
  EXPECT_EQ(mother(dialog)->textCursor().position(), 0);
  EXPECT_EQ(foreign(dialog)->textCursor().position(), 0);
  EXPECT_EQ(note(dialog)->cursorPosition(), 0);
}

TEST_F(CardInputFocus, TheForeignSelectionComesBackTheOthersStartAtZero) {
  focus(foreign(dialog));
  QTextCursor cursor = foreign(dialog)->textCursor();
  cursor.setPosition(3);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  foreign(dialog)->setTextCursor(cursor);

  focus(note(dialog));  // Tab would select all of a line field
  EXPECT_EQ(note(dialog)->cursorPosition(), 0);
  EXPECT_FALSE(note(dialog)->hasSelectedText());
  EXPECT_EQ(dialog->RememberedSelection().start, 3);
  EXPECT_EQ(dialog->RememberedSelection().end, 9);

  mother(dialog)->moveCursor(QTextCursor::End);
  foreign(dialog)->moveCursor(QTextCursor::End);
  focus(foreign(dialog));
  EXPECT_EQ(foreign(dialog)->textCursor().selectedText(), "maison");

  focus(mother(dialog));
  EXPECT_EQ(mother(dialog)->textCursor().position(), 0);
  EXPECT_FALSE(mother(dialog)->textCursor().hasSelection());
}

// The note counts as a mother tongue field here.
TEST_F(CardInputFocus, TheForeignFieldActivatesItsLayoutTheOthersTheMotherTongues) {
  // Set after the dialog was opened, so the layouts have to be looked up at each focus change and
  // not once at construction.
  s.global.foreignLayout = 0x04190419u;
  s.global.motherLayout = 0x04070407u;
  focus(foreign(dialog));
  EXPECT_EQ(s.keyboards.Active(), 0x04190419u);
  focus(note(dialog));
  EXPECT_EQ(s.keyboards.Active(), 0x04070407u);
}

}  // namespace
}  // namespace vocanto
