// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card edit list 3720 with the edit dialog 3730, and compartment 5 -> 1 (4200), driven as a
// learner drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/user_card_file.h"
#include "gui_support.h"
#include "options/font_choice.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/cards/compartment_five_dialog.h"
#include "ui/kit/card_field.h"
#include "ui/kit/card_list_model.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;

// Reads the rows as the list shows them, from the model's display text and in row order, so a
// comparison with the result checks the sorting as well as the texts. An empty model gives an
// empty list.
QStringList rowsOf(QWidget* d, int listId) {
  auto* list = controlOf<QListView>(d, listId);
  QStringList rows;
  for (int r = 0; r < list->model()->rowCount(); ++r)
    rows << list->model()->index(r, 0).data().toString();
  return rows;
}

// Goes through the view's current index, which also selects the row, as a learner's click on it
// would. Rows count from 0 in the shown order, which need not be the order in g.cards.
void selectRow(QWidget* d, int listId, int row) {
  auto* list = controlOf<QListView>(d, listId);
  list->setCurrentIndex(list->model()->index(row, 0));
}

// The click runs its handlers before it returns. Where the button opens a modal dialog, control
// comes back here only once that dialog has closed, so the action for that dialog has to be
// planned beforehand.
void click(QWidget* d, int id) {
  controlOf<QAbstractButton>(d, id)->click();
}

// Each test gets its own global state, recorded messages and a plain background picture for the
// dialogs. The tests collect what they see in local variables while a dialog is up and mostly
// compare them after it has closed.
class EditingGui : public ::testing::Test {
 protected:
  EditingGui() : background(120, 100) { background.fill(QColor(0xE8, 0xDF, 0xC8)); }

  // A card added at the front, counted.
  TCards& add(std::string_view foreign, std::string_view mother, std::int32_t fv = 0,
              std::int32_t mv = 6) {
    // Foreign compartments use counter indexes 0 to 5 and mother compartments 6 to 11, so fv = 5
    // with mv = 11 is a card in compartment 5 both ways. The two counters are raised here so that
    // they agree with the cards. The two sets carry different days, which keeps the directions
    // distinguishable.
    auto card = std::make_unique<TCards>(DayNumber{2461000});
    card->SetTexts(foreign, mother, "");
    card->SetForeignSet(ScheduleSet{2461001, fv, 1});
    card->SetMotherSet(ScheduleSet{2461002, mv, 1});
    ++g.counters[static_cast<std::size_t>(fv)];
    ++g.counters[static_cast<std::size_t>(mv)];
    return g.cards.AddCard(std::move(card));
  }

  // Runs "Edit words"; `act` acts in the list dialog and closes it.
  void editWords(std::function<void(QWidget*)> act) {
    // Planned before the dialog runs, because RunDialog returns only after the dialog has closed.
    // That is also why actions may capture a test's locals by reference.
    WhenModal(std::move(act));
    RunDialog<TCardEditDialog>(nullptr, g, background, messages);
  }
  // From the list: opens the edit dialog on `row`; `inEdit` acts in it.
  static void editRow(QWidget* list, int row, std::function<void(QWidget*)> inEdit) {
    selectRow(list, TCardEditDialog::kListId, row);
    // The action must be in place before the click on the edit button, which does not return while
    // the edit dialog is open. inEdit therefore has to close that dialog, by saving or by ending
    // it; after editRow the caller can read the refreshed list.
    WhenModal(std::move(inEdit), list);
    click(list, TCardEditDialog::kEditId);
  }

  TestState s;
  // Bound to a part of s, so s must stay declared before it: members are initialized in
  // declaration order.
  Global& g = s.global;
  QPixmap background;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

// Row 0 is "arbre" in the sorted list, but cards are added at the front, so g.cards holds été,
// arbre, cheval and the edited card is At(1). Its new text "zeste" moves it from the first row to
// the last, while its place in g.cards stays the same.
TEST_F(EditingGui, AnEditedTextMovesToItsSortedPlace) {
  add("cheval", "Pferd");
  add("arbre", "Baum");
  // The card stores é as the single byte E9, while the list is expected to show it as U+00E9, so
  // this card also checks the conversion for display.
  add("\xE9t\xE9", "Sommer");  // été
  QStringList before, after, fields;
  bool motherHasFocus = false;
  editWords([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Edit card");
    EXPECT_TRUE(controlOf<QRadioButton>(d, TCardEditDialog::kForeignId)->isChecked());
    before = rowsOf(d, TCardEditDialog::kListId);
    editRow(d, 0, [&](QWidget* e) {
      EXPECT_EQ(e->windowTitle(), "Edit card");
      fields << controlOf<QPlainTextEdit>(e, 3732)->toPlainText()
             << controlOf<QPlainTextEdit>(e, 3731)->toPlainText();
      // The focus arrives with the window's activation, which a busy machine may delay.
      auto* mother = controlOf<QPlainTextEdit>(e, 3732);
      // qWaitFor keeps handling events until the field has the focus or 2000 ms have passed; a
      // plain hasFocus() could ask before the activation arrives.
      motherHasFocus = QTest::qWaitFor([&] { return mother->hasFocus(); }, 2000);
      auto* foreign = controlOf<QPlainTextEdit>(e, 3731);
      foreign->setPlainText(QStringLiteral("zeste"));
      QTest::keyClick(foreign, Qt::Key_Return);  // Enter saves
    });
    after = rowsOf(d, TCardEditDialog::kListId);
    click(d, TCardEditDialog::kCancelId);
  });
  EXPECT_EQ(before, (QStringList{"arbre", "cheval", QString::fromUtf8("\u00E9t\u00E9")}));
  EXPECT_EQ(fields, (QStringList{"Baum", "arbre"}));
  EXPECT_TRUE(motherHasFocus);
  EXPECT_EQ(after, (QStringList{"cheval", QString::fromUtf8("\u00E9t\u00E9"), "zeste"}));
  EXPECT_EQ(g.cards.At(1).GetForeignText(), "zeste");
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(g.currentCard, nullptr);
}

TEST_F(EditingGui, AnEditedTextTheCharacterSetCannotHoldIsRefusedAndTheDialogStays) {
  add("cheval", "Pferd");
  // None of these letters fits the card's character set. The message is expected to name the first
  // of them, U+043B, and not the "le " before it, which does fit.
  const QString horse = QString::fromUtf8("\u043B\u043E\u0448\u0430\u0434\u044C");  // лошадь
  QString kept;
  bool stayed = false;
  editWords([&](QWidget* d) {
    editRow(d, 0, [&](QWidget* e) {
      auto* foreign = controlOf<QPlainTextEdit>(e, 3731);
      foreign->setPlainText(QStringLiteral("le ") + horse);
      QTest::keyClick(foreign, Qt::Key_Return);  // Enter saves
      // Asked straight after the key press: had the text been accepted, the edit dialog would no
      // longer be the active modal widget.
      stayed = QApplication::activeModalWidget() == e;
      kept = foreign->toPlainText();
      // The refused save leaves the dialog open, so it must be closed here or the click that
      // opened it would never return.
      click(e, 2);  // "End"
    });
    click(d, TCardEditDialog::kCancelId);
  });
  // An assertion that stops the test, since the next check reads shown[0].
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("U+043B (Cyrillic small letter el) in the field "
                                        "\"Foreign language\""),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_TRUE(stayed);
  EXPECT_EQ(kept, QStringLiteral("le ") + horse);
  EXPECT_EQ(g.cards.At(0).GetForeignText(), "cheval");
  EXPECT_FALSE(g.cardFileChanged);
}

// The chosen side is kept in g.listSide, not in the dialog, so a second dialog on the same state
// opens with the mother tongue already chosen.
TEST_F(EditingGui, TheMotherTongueSideSortsByMotherTextsAndStays) {
  add("b", "Zebra");
  add("a", "Apfel");
  QStringList mother;
  editWords([&](QWidget* d) {
    click(d, TCardEditDialog::kMotherId);
    mother = rowsOf(d, TCardEditDialog::kListId);
    click(d, TCardEditDialog::kCancelId);
  });
  EXPECT_EQ(mother, (QStringList{"Apfel", "Zebra"}));
  EXPECT_EQ(g.listSide, Direction::mother);
  bool stillMother = false;
  editWords([&](QWidget* d) {
    stillMother = controlOf<QRadioButton>(d, TCardEditDialog::kMotherId)->isChecked();
    click(d, TCardEditDialog::kCancelId);
  });
  EXPECT_TRUE(stillMother);
}

// The foreign texts are equal, so only the mother text tells which card was opened. "erste" was
// added last and stands first in g.cards; rows with equal texts are expected in that order.
TEST_F(EditingGui, TwoCardsWithTheSameTextEachOpenTheirOwnCard) {
  add("gleich", "zweite");
  add("gleich", "erste");
  QStringList opened;
  editWords([&](QWidget* d) {
    for (int row : {0, 1}) {
      editRow(d, row, [&](QWidget* e) {
        opened << controlOf<QPlainTextEdit>(e, 3732)->toPlainText();
        click(e, TCardEdit2Dialog::kEndId);
      });
    }
    click(d, TCardEditDialog::kCancelId);
  });
  EXPECT_EQ(opened, (QStringList{"erste", "zweite"}));
  EXPECT_FALSE(g.cardFileChanged);  // "End" changes nothing
}

// Saving without changing a text still puts both directions back to their starting compartments, 3
// to 0 and 9 to 6, dated today. "drei" is row 0 in the list but At(1) in g.cards, as "eins" was
// added in front of it.
TEST_F(EditingGui, SavingACompartmentThreeCardKeepsTheCountersExact) {
  add("drei", "three", 3, 9);
  add("eins", "one", 1, 7);
  const CompartmentCounters before = g.counters;
  editWords([&](QWidget* d) {
    editRow(d, 0, [&](QWidget* e) { click(e, TCardEdit2Dialog::kSaveId); });  // "drei"
    click(d, TCardEditDialog::kCancelId);
  });
  const TCards& card = g.cards.At(1);
  EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{g.today, 0, 0}));
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{g.today, 6, 0}));
  // Starting from the copy taken before the edit also proves that the counters of "eins", 1 and 7,
  // were left alone.
  CompartmentCounters expected = before;
  --expected[3];
  ++expected[0];
  --expected[9];
  ++expected[6];
  EXPECT_EQ(g.counters, expected);
}

TEST_F(EditingGui, DeletionAsksAndOnlyOkDeletes) {
  add("c", "C", 5, 11);
  add("b", "B", 2, 8);
  // The answers are used in order: the first deletion is cancelled, the second confirmed. Both aim
  // at row 1, "c", whose counters 5 and 11 must fall from 1 to 0.
  messages.answers = {kAnswerCancel, kAnswerOk};
  QStringList afterCancel, afterOk;
  editWords([&](QWidget* d) {
    selectRow(d, TCardEditDialog::kListId, 1);
    click(d, TCardEditDialog::kDeleteId);
    afterCancel = rowsOf(d, TCardEditDialog::kListId);
    selectRow(d, TCardEditDialog::kListId, 1);
    click(d, TCardEditDialog::kDeleteId);
    afterOk = rowsOf(d, TCardEditDialog::kListId);
    click(d, TCardEditDialog::kCancelId);
  });
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "c\n\nDelete card ?");
  EXPECT_EQ(afterCancel, (QStringList{"b", "c"}));
  EXPECT_EQ(afterOk, (QStringList{"b"}));
  EXPECT_EQ(g.counters[5], 0);
  EXPECT_EQ(g.counters[11], 0);
  EXPECT_TRUE(g.cardFileChanged);
}

TEST_F(EditingGui, AnEmptyListEditsAndDeletesNothing) {
  editWords([&](QWidget* d) {
    EXPECT_TRUE(rowsOf(d, TCardEditDialog::kListId).isEmpty());
    // No action is planned for an edit dialog: if one opened, nothing would close it and this
    // click would not return.
    click(d, TCardEditDialog::kEditId);  // no dialog opens
    click(d, TCardEditDialog::kDeleteId);
    click(d, TCardEditDialog::kCancelId);
  });
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditingGui, CompartmentFiveToOneInBothDirectionsSurvivesAReload) {
  add("Ast", "branche", 5, 11);
  add("Baum", "arbre", 5, 8);
  add("Zweig", "rameau", 2, 11);
  TempDir dir;
  // One run of the dialog: the radio button to click, where 0 keeps the side it opens on, then the
  // expected rows and the expected count label.
  struct Pass {
    int radio;
    QStringList listed;
    QString count;
  };
  // Each direction lists the texts of the other language. The foreign pass finds Ast and Baum at 5
  // and shows "arbre" and "branche"; the mother pass finds Ast and Zweig at 11 and shows those
  // foreign texts.
  for (const Pass& pass :
       {Pass{0, {"arbre", "branche"}, "2"}, Pass{TF5F1Words::kMotherId, {"Ast", "Zweig"}, "2"}}) {
    QStringList listed;
    QString count;
    int selected = -1;
    WhenModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), "Comp. 5 -> Comp. 1");
      // Every opening starts on the foreign language.
      EXPECT_TRUE(controlOf<QRadioButton>(d, TF5F1Words::kForeignId)->isChecked());
      if (pass.radio != 0) click(d, pass.radio);
      listed = rowsOf(d, TF5F1Words::kListId);
      count = controlOf<QLabel>(d, TF5F1Words::kCountId)->text();
      auto* list = controlOf<QListView>(d, TF5F1Words::kListId);
      selected = static_cast<int>(list->selectionModel()->selectedIndexes().size());
      // Both rows: the first is selected, the second joins it.
      list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Select);
      click(d, TF5F1Words::kOkId);
    });
    RunDialog<TF5F1Words>(nullptr, g, background);
    EXPECT_EQ(listed, pass.listed);
    EXPECT_EQ(count, pass.count);
    EXPECT_EQ(selected, 1);
  }
  // Two cards moved in each direction: counter 5 went from 2 to 0 and counter 1 from 0 to 2, and
  // likewise 11 and 7 for the mother tongue.
  EXPECT_EQ(g.counters[5], 0);
  EXPECT_EQ(g.counters[1], 2);
  EXPECT_EQ(g.counters[11], 0);
  EXPECT_EQ(g.counters[7], 2);
  EXPECT_TRUE(g.cardFileChanged);

  // Loading into a fresh state shows that the moved compartments and their days reached the file,
  // not just the cards in memory.
  ASSERT_TRUE(SaveCardFile(g, dir / "UV0.VKT").ok());
  TestState again;
  ASSERT_EQ(LoadCardFile(again.global, dir / "UV0.VKT").status.kind(), Status::Kind::ok);
  EXPECT_EQ(again.global.counters, g.counters);
  for (std::size_t i = 0; i < again.global.cards.Size(); ++i) {
    const TCards& card = again.global.cards.At(i);
    if (card.GetForeignText() == "Zweig") {
      EXPECT_EQ(card.GetForeignSet().compartment, 2);  // the other direction was not touched
      // A moved direction is dated the day before today, and mother compartment 1 is stored as 7.
      EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{g.today - 1, 7, 0}));
    } else {
      EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{g.today - 1, 1, 0}));
    }
  }
}

// The card lists show their texts in the font of the texts' language, as the card fields do.
TEST_F(EditingGui, TheListsShowTheirTextsInTheirLanguagesFont) {
  g.header.motherFont =
      RecordOfChoice({"DejaVu Sans Mono", 12, 400, false, 0}, ScreenDotsPerInch());
  g.header.foreignFont = RecordOfChoice({"DejaVu Serif", 14, 400, false, 0}, ScreenDotsPerInch());
  // Compartment 5 in both directions, so the card is listed on either side of the compartment
  // dialog too.
  add("arbre", "Baum", 5, 11);
  QStringList faces;
  const auto faceOf = [](QWidget* d, int listId) {
    return controlOf<QListView>(d, listId)->font().family();
  };
  editWords([&](QWidget* d) {
    faces << faceOf(d, TCardEditDialog::kListId);
    click(d, TCardEditDialog::kMotherId);
    faces << faceOf(d, TCardEditDialog::kListId);
    click(d, TCardEditDialog::kCancelId);
  });
  WhenModal([&](QWidget* d) {
    faces << faceOf(d, 4201);
    click(d, 4204);  // "Mother tongue": the foreign-language texts
    faces << faceOf(d, 4201);
    click(d, 2);
  });
  RunDialog<TF5F1Words>(nullptr, g, background);
  // The last two faces come in the opposite order because the compartment dialog lists mother
  // texts on its foreign side and foreign texts on its mother side.
  EXPECT_EQ(faces,
            (QStringList{"DejaVu Serif", "DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVu Serif"}));
}

}  // namespace
}  // namespace vocanto
