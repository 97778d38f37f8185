// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <string>

#include "state/global.h"
#include "test_support.h"
#include "ui/kit/card_field.h"

namespace vocanto {
namespace {

using testing::TestState;

// Both forms of the card field in one window, giving back their selection on the focus.
class CardFieldFocus : public ::testing::Test {
 protected:
  CardFieldFocus()
      : multi(new CardField(&window, s.global, Direction::foreign)),
        line(new CardLineField(&window, s.global, Direction::mother)),
        other(new CardField(&window, s.global, Direction::mother)) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(multi);
    layout->addWidget(line);
    layout->addWidget(other);
    multi->setPlainText("la maison");
    line->setText("das Haus");
    multi->setSelectionOnFocus(CardField::OnFocus::savedSelection);
    line->setSelectionOnFocus(CardLineField::OnFocus::savedSelection);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  static void focus(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  // Selects in the field, leaves it, moves its caret away and comes back.
  template <class Field>
  CardSelection roundTrip(Field* field, CardSelection selection) {
    focus(field);
    field->select(selection);
    focus(other);
    field->caretToStart();
    focus(field);
    return field->savedSelection();
  }

  // Declared before the window, so it outlives the fields, which are the window's children and
  // were given its global state.
  TestState s;
  QDialog window;
  CardField* multi;
  CardLineField* line;
  CardField* other;
};

TEST_F(CardFieldFocus, EitherFormGivesBackItsSelectionWhicheverWayItWasMade) {
  // One selection made forwards, one backwards and one bare caret.
  for (const CardSelection c : {CardSelection{1, 5}, CardSelection{5, 1}, CardSelection{3, 3}}) {
    SCOPED_TRACE(std::to_string(c.anchor) + " " + std::to_string(c.position));
    const CardSelection multiSaved = roundTrip(multi, c);
    EXPECT_EQ(multiSaved.anchor, c.anchor);
    EXPECT_EQ(multiSaved.position, c.position);
    EXPECT_EQ(multi->textCursor().anchor(), c.anchor);
    EXPECT_EQ(multi->textCursor().position(), c.position);

    const CardSelection lineSaved = roundTrip(line, c);
    EXPECT_EQ(lineSaved.anchor, c.anchor);
    EXPECT_EQ(lineSaved.position, c.position);
    EXPECT_EQ(line->cursorPosition(), c.position);
    // A line edit does not tell its anchor, so the length stands in for it: 4 for both 1 to 5 and
    // 5 to 1, and 0 for the caret.
    EXPECT_EQ(line->selectedText().size(), std::abs(c.position - c.anchor));
  }
}

}  // namespace
}  // namespace vocanto
