// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learn dialog on the real widgets: which cards a learning run presents, the reveal of the
// foreign-language text after the learning delay, and the end of the run.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/cards.h"
#include "test_support.h"
#include "training/scheduling.h"
#include "ui/training/learn_dialog.h"

namespace vocanto {
namespace {

using testing::TestState;
using testing::WhenModal;

// The tests reach the widgets through these numbers alone, so they must match the ids that the
// learn dialog gives its controls.
constexpr int kForeignField = 3901, kMotherField = 3902, kTextField = 3903, kNextButton = 3905,
              kCompartmentLabel = 3906, kEndButton = 2;

using testing::controlOf;

// The caller need not know which kind of edit carries the id, so both are tried. A missing control
// records a failure and yields an empty text, which lets the callback inside the modal dialog go
// on and close it.
std::string textOf(QWidget* dialog, int id) {
  if (auto* edit = controlOf<QPlainTextEdit>(dialog, id)) return edit->toPlainText().toStdString();
  if (auto* line = controlOf<QLineEdit>(dialog, id)) return line->text().toStdString();
  ADD_FAILURE() << "no control " << id;
  return {};
}

// What the dialog showed for one card: "mother | foreign | note | compartment".
std::string shown(QWidget* dialog) {
  // A hidden foreign text leaves its separators standing, so card "a" before the reveal reads "a-m
  // |  | a-note | New card", with two blanks between the bars.
  return textOf(dialog, kMotherField) + " | " + textOf(dialog, kForeignField) + " | " +
         textOf(dialog, kTextField) + " | " + textOf(dialog, kCompartmentLabel);
}

// click() calls directly connected slots before it returns, so a caller can read the following
// card, or see the dialog gone, without running the event loop first.
void next(QWidget* dialog) {
  controlOf<QPushButton>(dialog, kNextButton)->click();
}

// Compartment and wrong flag for each direction. The mother-tongue numbers start at 6: mother 6
// shows as "New card" and 7 as "Comp. 1", while foreign 0 is new and 2 is "Comp. 2". The defaults
// therefore make a card that is new in both directions and was not answered wrongly.
struct Values {
  std::int32_t foreign = 0;
  std::int32_t foreignWrong = 0;
  std::int32_t mother = 6;
  std::int32_t motherWrong = 0;
};

class LearnGui : public ::testing::Test {
 protected:
  LearnGui() { g.header.learningDelay = 60000; }  // no reveal unless a test waits for one

  // Cards in list order: each is added behind those before it.
  void cards(const std::vector<std::pair<std::string, Values>>& list) {
    // The card added last ends up at index 0, so the list is added from its end; a later test
    // relies on this when it reads "a" from At(0).
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      auto card = std::make_unique<TCards>(g.today);
      card->SetTexts(it->first + "-f", it->first + "-m", it->first + "-note");
      // Both due days lie in the future, yet the runs present these cards: a learning run goes by
      // compartment and wrong flag, not by the due day.
      card->SetForeignSet({g.today + 3, it->second.foreign, it->second.foreignWrong});
      card->SetMotherSet({g.today + 4, it->second.mother, it->second.motherWrong});
      g.cards.AddCard(std::move(card));
    }
  }

  // A whole learning run, pressing "Next" on every card: what each card showed.
  std::vector<std::string> run(int selection) {
    std::vector<std::string> seen;
    // The callback is set up first because RunLearnRun blocks while its dialog is open. It ends
    // when "Next" on the last card closes the dialog; the limit of 50 keeps a dialog that never
    // closes from looping for good.
    WhenModal([&](QWidget* dialog) {
      for (int i = 0; i < 50 && dialog->isVisible(); ++i) {
        seen.push_back(shown(dialog));
        next(dialog);
      }
    });
    RunLearnRun(nullptr, g, background, messages, selection);
    return seen;
  }

  // g is bound to a member of s, so s must stay declared before it.
  TestState s;
  Global& g = s.global;
  QPixmap background;
  RecordingMessages messages;
  testing::Watchdog watchdog;
};

TEST_F(LearnGui, PresentsExactlyTheSelectedCardsInListOrder) {
  // "d" is both new and wrong in the foreign direction and must still come only once when both are
  // selected. "e" is neither in either direction and never appears. The wrong flags of "a" to "d"
  // count only in their own direction: "d" is missing from the mother-tongue runs.
  const std::vector<std::pair<std::string, Values>> list = {
      {"a", {.foreign = 0, .mother = 8}},
      {"b", {.foreign = 2, .foreignWrong = 1, .mother = 6}},
      {"c", {.foreign = 3, .mother = 7, .motherWrong = 1}},
      {"d", {.foreign = 0, .foreignWrong = 1, .mother = 9}},
      {"e", {.foreign = 4, .mother = 10}},
  };
  const struct {
    Direction direction;
    int selection;
    std::vector<std::string> seen;
  } cases[] = {
      {Direction::foreign,
       kSelectNew,
       {"a-m |  | a-note | New card", "d-m |  | d-note | New card"}},
      {Direction::foreign,
       kSelectWrong,
       {"b-m |  | b-note | Comp. 2", "d-m |  | d-note | New card"}},
      {Direction::foreign,
       kSelectNew | kSelectWrong,
       {"a-m |  | a-note | New card", "b-m |  | b-note | Comp. 2", "d-m |  | d-note | New card"}},
      // The mother tongue is shown in either direction; the selection and the compartment
      // follow the direction.
      {Direction::mother, kSelectNew, {"b-m |  | b-note | New card"}},
      {Direction::mother,
       kSelectNew | kSelectWrong,
       {"b-m |  | b-note | New card", "c-m |  | c-note | Comp. 1"}},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so cards and recorded messages are emptied before each run;
    // otherwise the count of one message below would not hold.
    g.cards.ClearCards();
    g.currentDirection = c.direction;
    cards(list);
    messages.shown.clear();
    EXPECT_EQ(run(c.selection), c.seen) << c.direction << " " << c.selection;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kNoFurtherCardsTrainNow);
    EXPECT_EQ(messages.shown[0].caption, "Vocanto");
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::ok);
  }
}

TEST_F(LearnGui, WithoutASelectedCardTheDialogDoesNotOpen) {
  // Foreign 2 and mother 8 are new in neither direction, and no wrong flag is set, so no selection
  // used here finds the card.
  cards({{"a", {.foreign = 2, .mother = 8}}});
  QObject guard;
  bool opened = false;
  // The timer fires only if an event loop runs, as an opened dialog's would; it then closes that
  // dialog so the test cannot hang. The guard drops a call still pending when the test returns,
  // since the lambda refers to the local flag.
  QTimer::singleShot(0, &guard, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  RunLearnRun(nullptr, g, background, messages, kSelectNew);
  RunLearnRun(nullptr, g, background, messages, kSelectWrong | kSelectNew);
  EXPECT_FALSE(opened);
  ASSERT_EQ(messages.shown.size(), 2u);
  // The message follows the selection: new cards alone have their own text, a combined selection
  // gets the general one.
  EXPECT_EQ(messages.shown[0].text, kNoFurtherNewCardsTrainNow);
  EXPECT_EQ(messages.shown[1].text, kNoFurtherCardsTrainNow);
}

TEST_F(LearnGui, RevealsTheForeignTextAfterTheDelay) {
  cards({{"a", {}}, {"b", {}}});
  g.header.learningDelay = 50;
  std::vector<std::string> seen;
  bool focused = false;
  WhenModal([&](QWidget* dialog) {
    auto* learn = qobject_cast<TLearnDialog*>(dialog);
    seen.push_back(shown(dialog));
    EXPECT_TRUE(learn->RevealPending());
    // qWaitFor runs the event loop, without which the reveal timer could not fire while this
    // callback is busy. The 3000 ms are only an upper limit for the delay of 50.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !learn->RevealPending(); }, 3000));
    seen.push_back(shown(dialog));
    focused = dialog->focusWidget() == controlOf<QWidget>(dialog, kForeignField);
    // The next card hides its text again, and the delay starts over.
    next(dialog);
    // Read before any event is processed, so even the short delay cannot have revealed "b" yet.
    seen.push_back(shown(dialog));
    EXPECT_TRUE(learn->RevealPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !learn->RevealPending(); }, 3000));
    seen.push_back(shown(dialog));
    controlOf<QPushButton>(dialog, kEndButton)->click();
  });
  RunLearnRun(nullptr, g, background, messages, kSelectNew);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "a-m |  | a-note | New card",
                      "a-m | a-f | a-note | New card",
                      "b-m |  | b-note | New card",
                      "b-m | b-f | b-note | New card",
                  }));
  EXPECT_TRUE(focused);
  EXPECT_TRUE(messages.shown.empty());  // "End" closes without a word
}

TEST_F(LearnGui, NextBeforeTheDelayShowsTheNextCardAtOnce) {
  cards({{"a", {}}, {"b", {}}, {"c", {}}});
  std::vector<std::string> seen;
  WhenModal([&](QWidget* dialog) {
    auto* learn = qobject_cast<TLearnDialog*>(dialog);
    // The fixture's long delay still applies, so "a" is left while its reveal is pending; "b" must
    // come up hidden with a pending reveal of its own.
    next(dialog);
    seen.push_back(shown(dialog));
    EXPECT_TRUE(learn->RevealPending());
    // Enter in a card field presses "Next".
    QTest::keyClick(controlOf<QWidget>(dialog, kForeignField), Qt::Key_Return);
    seen.push_back(shown(dialog));
    dialog->close();
  });
  RunLearnRun(nullptr, g, background, messages, kSelectNew);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"b-m |  | b-note | New card", "c-m |  | c-note | New card"}));
}

TEST_F(LearnGui, ARunChangesNoCardWhateverIsTyped) {
  cards({{"a", {.foreign = 0, .foreignWrong = 1}}, {"b", {.foreign = 3, .foreignWrong = 1}}});
  WhenModal([&](QWidget* dialog) {
    // The keys go to both text fields, whether or not they accept them; the card's stored texts
    // are what must stay the same.
    for (int id : {kMotherField, kForeignField}) {
      controlOf<QWidget>(dialog, id)->setFocus();
      QTest::keyClicks(controlOf<QWidget>(dialog, id), "typed");
    }
    // Both cards are in the selection, so the second "Next" ends the run and brings its closing
    // message.
    next(dialog);
    next(dialog);
  });
  RunLearnRun(nullptr, g, background, messages, kSelectNew | kSelectWrong);
  EXPECT_FALSE(g.cardFileChanged);
  const TCards& a = g.cards.At(0);
  const TCards& b = g.cards.At(1);
  EXPECT_EQ(a.GetForeignText(), "a-f");
  EXPECT_EQ(a.GetMotherText(), "a-m");
  EXPECT_EQ(a.GetForeignSet().compartment, 0);
  // These are the values given to "b" above; moving through a learning run must not count as an
  // answer.
  EXPECT_EQ(b.GetForeignSet().compartment, 3);
  EXPECT_EQ(b.GetForeignSet().wrongFlag, 1);
  EXPECT_EQ(b.GetForeignSet().dueDay, g.today + 3);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kNoFurtherCardsTrainNow);
}

TEST_F(LearnGui, ADelayNoTimerTakesLeavesTheCardHidden) {
  cards({{"a", {}}});
  g.header.learningDelay = -1;  // only a damaged card file holds this
  std::string seen;
  WhenModal([&](QWidget* dialog) {
    seen = shown(dialog);
    // No timer was started, so nothing is pending and the text stays hidden. The dialog opens all
    // the same, and the timer message is the only one, as closing the dialog adds none.
    EXPECT_FALSE(qobject_cast<TLearnDialog*>(dialog)->RevealPending());
    dialog->close();
  });
  RunLearnRun(nullptr, g, background, messages, kSelectNew);
  EXPECT_EQ(seen, "a-m |  | a-note | New card");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Out of Timers");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
}

}  // namespace
}  // namespace vocanto
