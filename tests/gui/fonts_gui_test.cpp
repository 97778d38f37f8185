// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts-and-keyboards dialog, the font chooser, and card fields that decode with the code
// page of the text they hold.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "gui_support.h"
#include "options/font_choice.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "training/scheduling.h"
#include "ui/kit/card_field.h"
#include "ui/kit/font_chooser.h"
#include "ui/kit/text.h"
#include "ui/options/font_dialog.h"
#include "ui/training/training_dialogs.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TestState;
using testing::WhenModal;
using D = TOptionFontDialog;

// Gives the lines in the order the list shows them, so callers check the sorting along with the
// contents.
QStringList linesOf(QComboBox* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->itemText(i);
  return lines;
}

// A 10-point, normal-weight font with character set 204, Cyrillic. The record's height depends on
// the screen's resolution, so it is computed here and not written as a fixed number.
FontRecord cyrillicFont() {
  return RecordOfChoice({"DejaVu Sans", 10, 400, false, 204}, ScreenDotsPerInch());
}

// The tests change `g.header` directly and open dialogs on it. The layouts start as German for the
// mother tongue and Russian for the foreign language.
class FontsGui : public ::testing::Test {
 protected:
  FontsGui() {
    g.header.motherLayoutName = "00000407";
    g.header.foreignLayoutName = "00000419";
  }
  TestState s;  // layouts German, US English, Russian
  // Bound to the state above it, which must therefore be declared first.
  Global& g = s.global;
  QPixmap background;
  testing::Watchdog watchdog;
};

TEST_F(FontsGui, TheDialogShowsFacesSortedLanguagesAndTheUsersLayouts) {
  g.header.foreignFont = cyrillicFont();
  // "F0010409" selects the same line as the plain English layout 00000409 although its leading
  // digits differ. A layout that is not installed, an empty name and "zz" leave the list without a
  // selection, so its current text is empty.
  const struct {
    std::string mother, foreign;
    QString motherLine, foreignLine;
  } cases[] = {
      {"00000407", "00000419", "German (Germany)", "Russian (Russia)"},
      {"F0010409", "0000040c", "English (United States)", ""},  // French is not installed
      {"", "zz", "", ""},
  };
  for (const auto& c : cases) {
    g.header.motherLayoutName = c.mother;
    g.header.foreignLayoutName = c.foreign;
    // A new dialog for each case, built after the header is set, so the selections come from the
    // names just assigned. It is never shown; its controls are filled by the constructor.
    D dialog(nullptr, g, background);
    EXPECT_EQ(dialog.windowTitle(), "Define window fonts & keyboards");
    EXPECT_EQ(dialog.Control<QLineEdit>(D::kMotherFace)->text(), "MS Sans Serif");
    EXPECT_EQ(dialog.Control<QLineEdit>(D::kForeignFace)->text(), "DejaVu Sans");
    EXPECT_EQ(dialog.Control<QLabel>(D::kMotherGroupLabel)->text(), "Mother Tongue Window");
    EXPECT_EQ(dialog.Control<QLabel>(D::kForeignGroupLabel)->text(), "Foreign Language Window");
    for (int id : {D::kMotherKeyboardLabel, D::kForeignKeyboardLabel})
      EXPECT_EQ(dialog.Control<QLabel>(id)->text(), "Keyboard");
    for (int id : {D::kMotherChange, D::kForeignChange})
      EXPECT_EQ(dialog.Control<QPushButton>(id)->text(), "Change Font");
    for (int id : {D::kMotherList, D::kForeignList}) {
      EXPECT_EQ(linesOf(dialog.Control<QComboBox>(id)),
                (QStringList{"English (United States)", "German (Germany)", "Russian (Russia)"}));
    }
    EXPECT_EQ(dialog.Control<QComboBox>(D::kMotherList)->currentText(), c.motherLine) << c.mother;
    EXPECT_EQ(dialog.Control<QComboBox>(D::kForeignList)->currentText(), c.foreignLine)
        << c.foreign;
    // The keyboards in memory do not switch the desktop's: the dialog says so.
    auto* note = dialog.findChild<QLabel*>("keyboardNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("X11")) << note->text().toStdString();
  }
}

TEST_F(FontsGui, OkTakesTheChosenLayoutsCancelLeavesThem) {
  // Both rounds make the same choices and differ just in how they leave the dialog. The header and
  // the change flag are reset first, so the Cancel round cannot inherit values from the OK round.
  for (bool ok : {true, false}) {
    g.header.motherLayoutName = "00000407";
    g.header.foreignLayoutName = "00000419";
    g.cardFileChanged = false;
    // Prepared before RunDialog, which blocks until the dialog closes. The lists are sorted by
    // name, so index 0 is English and index 1 German.
    WhenModal([ok](QWidget* d) {
      controlOf<QComboBox>(d, D::kMotherList)->setCurrentIndex(0);   // English
      controlOf<QComboBox>(d, D::kForeignList)->setCurrentIndex(1);  // German
      if (ok)
        controlOf<QPushButton>(d, 1)->click();
      else
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(RunDialog<TOptionFontDialog>(nullptr, g, background),
              ok ? DialogOutcome::ok : DialogOutcome::cancel);
    // After OK the chosen line is stored as a layout name: English (United States) becomes
    // "00000409". After Escape the header keeps the old names.
    EXPECT_EQ(g.header.motherLayoutName, ok ? "00000409" : "00000407");
    EXPECT_EQ(g.header.foreignLayoutName, ok ? "00000407" : "00000419");
    EXPECT_EQ(g.cardFileChanged, ok);
  }
  // OK without any selection marks the card file changed all the same.
  g.header.motherLayoutName = g.header.foreignLayoutName = "0000040c";
  g.cardFileChanged = false;
  WhenModal([](QWidget* d) { controlOf<QPushButton>(d, 1)->click(); });
  RunDialog<TOptionFontDialog>(nullptr, g, background);
  EXPECT_EQ(g.header.motherLayoutName, "0000040c");
  EXPECT_TRUE(g.cardFileChanged);
}

TEST_F(FontsGui, ChangeFontIsInForceAtOnceAndCancelDoesNotUndoIt) {
  const FontRecord before = g.header.foreignFont;
  // The rejected choice comes first: `before` is comparable only while no round has accepted a
  // font.
  for (bool choose : {false, true}) {
    WhenModal([choose](QWidget* d) {
      // The chooser opens on top of the dialog `d`, which is excluded so that the handler does not
      // run on it.
      WhenModal(
          [choose, d](QWidget* chooserWidget) {
            auto* chooser = qobject_cast<FontChooser*>(chooserWidget);
            ASSERT_NE(chooser, nullptr);
            // The script is set before the family is searched, because the family list shows the
            // families of the current script.
            chooser->scriptBox()->setCurrentIndex(chooser->scriptBox()->findText("Cyrillic"));
            const auto found = chooser->familyList()->findItems("DejaVu Sans", Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            chooser->familyList()->setCurrentItem(found.front());
            chooser->sizeBox()->setCurrentIndex(chooser->sizeBox()->findText("12"));
            if (choose)
              chooser->accept();
            else
              chooser->reject();
            // Back in the dialog: then leave it with Cancel.
            QTimer::singleShot(0, d, [d] { controlOf<QPushButton>(d, 2)->click(); });
          },
          d);
      // This click runs the chooser in an event loop of its own and comes back when it has closed.
      // The Cancel queued by the inner handler can then reach the dialog.
      controlOf<QPushButton>(d, D::kForeignChange)->click();
    });
    RunDialog<TOptionFontDialog>(nullptr, g, background);
    // Only in the rejecting round must the font equal the old one; the accepting round is checked
    // after the loop.
    if (!choose) {
      EXPECT_EQ(g.header.foreignFont, before);
    }
  }
  EXPECT_EQ(g.header.foreignFont.FaceName(), "DejaVu Sans");
  EXPECT_EQ(g.header.foreignFont.CharSet(), 204);
  // The record stores a height in pixels, so it is converted back with the same resolution before
  // the size in points is compared.
  EXPECT_EQ(ChoiceOfRecord(g.header.foreignFont, ScreenDotsPerInch()).pointSize, 12);
  EXPECT_EQ(g.header.motherFont, DefaultCardFont());
  // Leaving with Cancel does not mark the card file changed, even though the new font stays in
  // force.
  EXPECT_FALSE(g.cardFileChanged);
  // A dialog opened afterwards shows the new face, and card fields made now use the font.
  D dialog(nullptr, g, background);
  EXPECT_EQ(dialog.Control<QLineEdit>(D::kForeignFace)->text(), "DejaVu Sans");
  CardField field(nullptr, g, Direction::foreign);
  EXPECT_EQ(field.font().family(), "DejaVu Sans");
  // The record holds the height as a negative number and Qt wants a positive pixel size, hence the
  // minus sign.
  EXPECT_EQ(field.font().pixelSize(), -g.header.foreignFont.Height());
}

TEST(FontChooser, OffersTheFamiliesOfTheScriptSizes8To12AndASample) {
  // Starts from a bold Greek font: weight 700 and character set 161 must come back from `choice()`
  // without any control being touched.
  FontChooser chooser(nullptr, {"DejaVu Sans", 10, 700, false, 161});
  EXPECT_EQ(chooser.scriptBox()->currentText(), "Greek");
  QStringList scripts;
  for (int i = 0; i < chooser.scriptBox()->count(); ++i)
    scripts << chooser.scriptBox()->itemText(i);
  EXPECT_EQ(scripts, (QStringList{"Western", "Central European", "Cyrillic", "Greek", "Turkish",
                                  "Baltic", "Hebrew", "Arabic", "Vietnamese", "Thai"}));
  QStringList sizes;
  for (int i = 0; i < chooser.sizeBox()->count(); ++i) sizes << chooser.sizeBox()->itemText(i);
  EXPECT_EQ(sizes, (QStringList{"8", "9", "10", "11", "12"}));
  const FontChoice greek = chooser.choice();
  EXPECT_EQ(greek.face, "DejaVu Sans");
  EXPECT_EQ(greek.weight, 700);  // the bold style
  EXPECT_EQ(greek.charSet, 161);
  EXPECT_TRUE(chooser.sample()->text().contains(QChar(0x03B1)));  // alpha

  // An upright normal font starts at the upright style, not at an oblique one of the same
  // weight; each family is there once, under the name that finds it again.
  FontChooser upright(nullptr, {"DejaVu Sans", 10, 400, false, 0});
  // The name of the upright style depends on the installed font files, so either name is accepted.
  EXPECT_TRUE((QStringList{"Book", "Regular"}.contains(upright.styleBox()->currentText())))
      << upright.styleBox()->currentText().toStdString();
  EXPECT_FALSE(upright.choice().italic);
  QStringList families;
  for (int i = 0; i < upright.familyList()->count(); ++i)
    families << upright.familyList()->item(i)->text();
  // removeDuplicates returns how many entries it removed; 0 means that each family was listed
  // once.
  EXPECT_EQ(families.removeDuplicates(), 0);
  // Qt appends the foundry in brackets when several foundries offer the same family. Such a name
  // must not reach the list.
  for (const QString& family : families)
    EXPECT_FALSE(family.contains(" [")) << family.toStdString();

  for (const Script& script : Scripts()) {
    chooser.scriptBox()->setCurrentIndex(chooser.scriptBox()->findData(script.charSet));
    // Translates the character set into Qt's writing system. Scripts without a line of their own,
    // such as Central European, Turkish and Baltic, count as Latin.
    const auto system = script.charSet == 204   ? QFontDatabase::Cyrillic
                        : script.charSet == 161 ? QFontDatabase::Greek
                        : script.charSet == 177 ? QFontDatabase::Hebrew
                        : script.charSet == 178 ? QFontDatabase::Arabic
                        : script.charSet == 163 ? QFontDatabase::Vietnamese
                        : script.charSet == 222 ? QFontDatabase::Thai
                                                : QFontDatabase::Latin;
    // If no installed font covers a script, the list may be empty and this loop checks nothing.
    // The character set and the sample are still compared below.
    for (int i = 0; i < chooser.familyList()->count(); ++i) {
      const QString family = chooser.familyList()->item(i)->text();
      EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(system))
          << family.toStdString() << " for " << script.name;
    }
    EXPECT_EQ(chooser.choice().charSet, script.charSet);
    EXPECT_EQ(chooser.sample()->text(), QString::fromUtf8(script.sample));
  }
}

// The answer field keeps the foreign-language font, but holds mother-tongue text in the
// mother-tongue direction: it must encode with the mother tongue's code page.
TEST_F(FontsGui, TrainingFieldsUseTheCodePageOfTheTextTheyHold) {
  g.header.foreignFont = cyrillicFont();  // bytes 192..255 are Cyrillic letters in this font
  g.cycles = {0, 1, 3, 7, 14, 0};
  RecordingMessages messages;
  // The two cases mirror each other: in the mother direction the Cyrillic word is shown and
  // "Müller" typed, in the foreign direction the reverse. Each code page is thus used once for
  // display and once for input.
  const struct {
    Direction direction;
    QString shown, typed;
  } cases[] = {
      {Direction::mother, QString::fromUtf8("\xD0\x94\xD0\xBE\xD0\xBC"),
       QString::fromUtf8("M\xC3\xBCller")},
      {Direction::foreign, QString::fromUtf8("M\xC3\xBCller"),
       QString::fromUtf8("\xD0\x94\xD0\xBE\xD0\xBC")},
  };
  for (const auto& c : cases) {
    // Each round trains a single fresh card, so results from the previous direction cannot leak
    // in.
    g.cards.ClearCards();
    auto card = std::make_unique<TCards>(g.today);
    // The same card holds bytes of two code pages: C4 EE EC are Cyrillic letters in Windows-1251,
    // and FC is "ü" in Windows-1252 but a Cyrillic letter in 1251.
    card->SetTexts("\xC4\xEE\xEC", "M\xFCller", "");  // Дом, Müller
    card->SetForeignSet({g.today, 0, 0});
    card->SetMotherSet({g.today, 6, 0});
    // The reference is used after the training to read the result. It lasts until the next round
    // clears the cards.
    TCards& added = g.cards.AddCard(std::move(card));
    g.header.trainingLanguage =
        c.direction == Direction::foreign ? TrainingLanguage::foreign : TrainingLanguage::mother;
    g.currentDirection = c.direction;
    QString shown, feedbackAnswer, caption;
    WhenModal([&](QWidget* d) {
      shown = controlOf<CardField>(d, 3802)->toPlainText();
      CardField* answer = controlOf<CardField>(d, 3801);
      // The font stays the foreign one in both directions, so the code page cannot be taken from
      // the field's font.
      EXPECT_EQ(answer->font().family(), "DejaVu Sans");  // the field's own font
      answer->setPlainText(c.typed);
      WhenModal(
          [&](QWidget* feedback) {
            caption = feedback->windowTitle();
            // The feedback for a right and for a wrong answer are different dialogs with different
            // field ids. Telling them apart lets a failure show the answer text instead of ending
            // on a missing control.
            const bool praised = feedback->objectName() == "dialog3860";
            if (auto* answer = controlOf<CardField>(feedback, praised ? 3861 : 3871))
              feedbackAnswer = answer->toPlainText();
            controlOf<QPushButton>(feedback, 1)->click();
          },
          d);
      // Opens the feedback dialog, so its handler has to be waiting before this click.
      controlOf<QPushButton>(d, 3804)->click();
    });
    RunTraining(nullptr, g, background, messages, kWrittenTraining);
    EXPECT_EQ(shown, c.shown) << c.direction;
    EXPECT_EQ(caption, "Congratulations !!") << c.direction;
    EXPECT_EQ(feedbackAnswer, c.typed) << c.direction;
    // The typed text was encoded to the very bytes on the card, so the answer counts as right.
    // With the wrong code page "ü" could not become FC and the comparison would fail.
    EXPECT_EQ(added.GetSet(c.direction).wrongFlag, 0);
  }
}

TEST_F(FontsGui, ACyrillicFontShowsAndTakesWindows1251Bytes) {
  g.header.foreignFont = cyrillicFont();
  CardField foreign(nullptr, g, Direction::foreign);
  std::string all;
  // Bytes 192 to 255 are the 64 letters from U+0410 to U+044F in Windows-1251, in the same order.
  // Checking the two ends therefore shows that the code page is right.
  for (int b = 192; b <= 255; ++b) all += static_cast<char>(b);
  foreign.setCardText(all);
  EXPECT_EQ(foreign.toPlainText().front(), QChar(0x0410));  // А
  EXPECT_EQ(foreign.toPlainText().back(), QChar(0x044F));   // я
  foreign.setPlainText(QString::fromUtf8("\xD0\x94\xD0\xBE\xD0\xBC"));
  // The way back: U+0414 is the fifth letter of that range, 192 + 4 = 196, which is C4.
  EXPECT_EQ(foreign.cardText(), "\xC4\xEE\xEC");
  // The mother-tongue font is untouched, so this field still encodes "ü" as FC. The Cyrillic font
  // of the other direction must not affect it.
  CardLineField note(nullptr, g, Direction::mother);
  note.setText(QString::fromUtf8("M\xC3\xBCller"));
  EXPECT_EQ(note.cardText(), "M\xFCller");
}

}  // namespace
}  // namespace vocanto
