// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Written and oral training and the feedback after a written answer, on the real dialogs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <optional>

#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/cards.h"
#include "test_support.h"
#include "training/answer_pattern.h"
#include "training/feedback.h"
#include "training/scheduling.h"
#include "ui/kit/card_field.h"
#include "ui/kit/text.h"
#include "ui/training/feedback_dialogs.h"
#include "ui/training/training_dialogs.h"

namespace vocanto {
namespace {

using testing::TestState;
using testing::WhenModal;

constexpr Direction kForeign = Direction::foreign, kMother = Direction::mother;

using testing::controlOf;

// Tries the kinds of control that hold text in these dialogs, one after the other. An unknown id
// records a failure but does not stop the test, so the caller goes on with an empty string.
std::string textOf(QWidget* dialog, int id) {
  if (auto* edit = controlOf<QPlainTextEdit>(dialog, id)) return edit->toPlainText().toStdString();
  if (auto* line = controlOf<QLineEdit>(dialog, id)) return line->text().toStdString();
  if (auto* label = controlOf<QLabel>(dialog, id)) return label->text().toStdString();
  ADD_FAILURE() << "no control " << id;
  return {};
}

// Waits for a condition while the dialogs go on working (the reveal timer, say).
bool eventually(const std::function<bool()>& condition) {
  // Gives up after 400 waits of 5 ms, about two seconds. qWait keeps the event loop running, so
  // timers and focus changes still arrive. The condition is tested once more at the end, so a
  // change during the last wait counts.
  for (int i = 0; i < 400 && !condition(); ++i) QTest::qWait(5);
  return condition();
}

// What a training dialog showed for one card, and the feedback dialog after it.
struct Asked {
  std::string questionLabel, question, answerLabel, answer, note, compartment;
  std::string feedbackCaption, feedbackQuestion, feedbackAnswer, praise, typedLine;
  // Stays at -1 if no answer field was found, which no real caret position can equal.
  int caret = -1;
  bool selected = false;
};

// Written training: ids of the dialog; oral training: the same plus 20.
Asked readAsked(QWidget* dialog, int base) {
  // The offsets are shared by both dialogs: the question is 3802 in written training (base 3800)
  // and 3822 in oral training (base 3820).
  Asked a;
  a.questionLabel = textOf(dialog, base + 12);
  a.question = textOf(dialog, base + 2);
  a.answerLabel = textOf(dialog, base + 13);
  a.answer = textOf(dialog, base + 1);
  a.note = textOf(dialog, base + 3);
  a.compartment = textOf(dialog, base + 6);
  if (auto* answer = controlOf<QPlainTextEdit>(dialog, base + 1)) {
    a.caret = answer->textCursor().position();
    a.selected = answer->textCursor().hasSelection();
  }
  return a;
}

// The typed-answer line of the feedback as it reads: struck-through red text in [brackets];
// "-" when there is no such line.
std::string typedLine(QWidget* feedback) {
  // The label holds HTML, so it is parsed into a document and read run by run: a fragment is a
  // stretch of text with one character format, which is enough to tell struck text from plain
  // text.
  auto* label = feedback->findChild<QLabel*>("typedAnswer");
  if (label == nullptr) return "-";
  QTextDocument document;
  document.setHtml(label->text());
  std::string out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      // No-break spaces become ordinary ones so that the expected strings in the tests can be
      // written with plain blanks.
      const std::string text = fragment.text().replace(QChar(0xA0), ' ').toStdString();
      const bool red = format.foreground().color() == QColor(0xC0, 0, 0);
      EXPECT_EQ(format.fontStrikeOut(), red) << text;  // never colour alone
      out += format.fontStrikeOut() ? "[" + text + "]" : text;
    }
  }
  return out;
}

class TrainingGui : public ::testing::Test {
 protected:
  // Days until a card is due again, indexed by the compartment it moves to: compartment 1 means
  // tomorrow, compartment 2 in three days. The due days expected in the tests below rest on these
  // numbers.
  TrainingGui() { s.global.cycles = {0, 1, 3, 7, 14, 0}; }

  // A card at the front of the list, in compartment value fv / mv, due on the given days.
  TCards& addCard(std::string_view foreign, std::string_view mother, std::string_view note = {},
                  std::int32_t fv = 0, std::int32_t mv = 6, int foreignDueIn = 0,
                  int motherDueIn = 0) {
    // Foreign compartments take the values 0 to 5 and mother tongue ones 6 to 11, with 0 and 6
    // standing for a new card. The same values index the counters, which are raised here so that
    // they agree with the list before a run moves cards between compartments. As each card goes to
    // the front, the card added last is asked first.
    auto card = std::make_unique<TCards>(s.global.today);
    card->SetTexts(foreign, mother, note);
    card->SetForeignSet({static_cast<DayNumber>(s.global.today + foreignDueIn), fv, 0});
    card->SetMotherSet({static_cast<DayNumber>(s.global.today + motherDueIn), mv, 0});
    ++s.global.counters[static_cast<std::size_t>(fv)];
    ++s.global.counters[static_cast<std::size_t>(mv)];
    // The list takes ownership, and the reference handed back lets a test inspect the card after
    // the run.
    return s.global.cards.AddCard(std::move(card));
  }

  // Runs written training; `answer` fills the answer field of each card asked (nullopt: press
  // "End"). Returns what each card showed and the feedback that followed.
  std::vector<Asked> runWritten(
      const std::function<std::optional<QString>(CardField*, std::size_t)>& answer) {
    std::vector<Asked> asked;
    // The handler has to be registered before RunTraining, which does not return until the dialog
    // has closed. It then plays the learner from inside the dialog's own event loop.
    WhenModal([&](QWidget* dialog) {
      // Judging the last due card closes the dialog, which ends the loop without a count of cards.
      for (std::size_t i = 0; dialog->isVisible(); ++i) {
        // Read before the callback gets the field, because the callback may type into it and
        // change both the text and the caret.
        Asked a = readAsked(dialog, 3800);
        const std::optional<QString> typed = answer(controlOf<CardField>(dialog, 3801), i);
        if (!typed) {
          controlOf<QPushButton>(dialog, 2)->click();
          asked.push_back(a);
          break;
        }
        CardField* field = controlOf<CardField>(dialog, 3801);
        // A callback that typed with real key presses returns the field's own text; it is then
        // left alone, so the answer judged is exactly what the keys produced.
        if (field->toPlainText() != *typed) field->setPlainText(*typed);
        // The feedback is modal too, so its handler must be waiting before "Next" is clicked: that
        // click returns after the feedback has been closed. This is also why the handler may hold
        // a reference to the local a.
        WhenModal(
            [&a](QWidget* feedback) {
              a.feedbackCaption = feedback->windowTitle().toStdString();
              // Praise and correction are two dialogs with the same parts under different ids,
              // 386x and 387x, so the object name decides which set to read. The praise phrase
              // exists in the first alone.
              const bool praised = feedback->objectName() == "dialog3860";
              a.feedbackQuestion = textOf(feedback, praised ? 3862 : 3872);
              a.feedbackAnswer = textOf(feedback, praised ? 3861 : 3871);
              if (praised) a.praise = textOf(feedback, 3863);
              a.typedLine = typedLine(feedback);
              controlOf<QPushButton>(feedback, 1)->click();
            },
            dialog);
        controlOf<QPushButton>(dialog, 3804)->click();
        // Stored after the click, once the feedback handler has filled in its half of the record.
        asked.push_back(a);
      }
    });
    RunTraining(nullptr, s.global, background, messages, kWrittenTraining);
    return asked;
  }

  // Answers go to the cards in the order they are asked. With more due cards than answers, the
  // next card is met with "End"; with exactly as many, the run finishes by itself and reports that
  // there are no further cards.
  std::vector<Asked> runWritten(std::vector<QString> answers) {
    return runWritten([&](CardField*, std::size_t i) -> std::optional<QString> {
      if (i < answers.size()) return answers[i];
      return std::nullopt;
    });
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }

  TestState s;
  RecordingMessages messages;
  QPixmap background;
  testing::Watchdog watchdog;
};

struct Verdict {
  const char* expected;
  const char* typed;  // UTF-8, as the learner types it
  bool right;
};

class WrittenVerdict : public TrainingGui, public ::testing::WithParamInterface<Verdict> {};

// One new card is asked once, and everything the verdict should change is checked: the texts
// shown, the card's place and due day, the counters and the day's statistics.
TEST_P(WrittenVerdict, MovesTheCardAndShowsTheFeedback) {
  const Verdict v = GetParam();
  // Card texts are kept in the card file's character set, while the dialogs are compared as UTF-8,
  // so the expected text is converted on the way in and the pattern on the way out.
  const std::string expected = ToCardBytes(QString::fromUtf8(v.expected));
  TCards& card = addCard(expected, "Haus, das", "a note");
  const std::vector<Asked> asked = runWritten({QString::fromUtf8(v.typed)});

  ASSERT_EQ(asked.size(), 1u);
  // The answer field opens with the punctuation of the right answer and none of its words: for
  // "car / auto" it holds " / ".
  EXPECT_EQ(asked[0].answer, FromCardBytes(MakeAnswerPattern(expected)).toStdString());
  EXPECT_EQ(asked[0].feedbackCaption, v.right ? "Congratulations !!" : "Sorry");
  EXPECT_EQ(asked[0].feedbackQuestion, "Haus, das");
  EXPECT_EQ(asked[0].feedbackAnswer, v.expected);  // the right answer, never the typed one
  EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(kNoFurtherCards)});

  // A right answer takes a new card straight to compartment 2, past compartment 1, and it is due
  // in 3 days. A wrong one puts it in compartment 1, due tomorrow, with the wrong flag set.
  EXPECT_EQ(card.GetForeignSet().compartment, v.right ? 2 : 1);
  EXPECT_EQ(card.GetForeignSet().dueDay, s.global.today + (v.right ? 3u : 1u));
  EXPECT_EQ(card.GetForeignSet().wrongFlag, v.right ? 0 : 1);
  EXPECT_EQ(card.GetMotherSet().compartment, 6);  // the other direction is not touched
  EXPECT_EQ(s.global.counters[0], 0);
  EXPECT_EQ(s.global.counters[1], v.right ? 0 : 1);
  EXPECT_EQ(s.global.counters[2], v.right ? 1 : 0);
  // Statistics go by the compartment the card was in when asked, and a new card counts under index
  // 0 together with compartment 1.
  EXPECT_EQ(s.global.statistics->days[0].answered[0], 1);
  EXPECT_EQ(s.global.statistics->days[0].right[0], v.right ? 1 : 0);
  EXPECT_TRUE(s.global.cardFileChanged);
}

// Case matters, while brackets, commas and the spaces around them do not. One alternative is
// enough, in any order and even repeated, but each one typed must match: "car/bus" and "/car" fail
// on the part that is wrong or empty. A bare pattern is no answer, even where the card's text is
// nothing but brackets. The literals with \x9F are split before the "e" because that letter is a
// hexadecimal digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Answers, WrittenVerdict,
    ::testing::Values(Verdict{"Haus", "Haus", true}, Verdict{"Haus", "haus", false},
                      Verdict{"to go (went, gone)", "to go went gone", true},
                      Verdict{"to go (went, gone)", "to go (went,gone)", true},
                      Verdict{"car / auto", "auto", true}, Verdict{"car / auto", "auto/car", true},
                      Verdict{"car / auto", "auto/auto", true},
                      Verdict{"car / auto", "car/bus", false}, Verdict{"car / auto", "/car", false},
                      Verdict{"car / auto", "", false},
                      Verdict{"car / auto", " / ", false},  // only the pattern
                      Verdict{"<der> Hund", "der Hund", true},
                      Verdict{"Stra\xC3\x9F"
                              "e",
                              "Stra\xC3\x9F"
                              "e",
                              true},
                      Verdict{"()", "()", false}));

// "Sorry" adds the learner's own answer, the alternatives that matched nothing struck through.
TEST_F(TrainingGui, TheCorrectionShowsWhatWasTyped) {
  s.global.header.foreignFont.SetHeight(-19);
  addCard("la casa", "das Haus");
  addCard("car / auto", "Auto");
  addCard("el perro / el can", "der Hund");
  // The answers meet the cards in reverse order of adding: "el perro / el can" first, "la casa"
  // last. The literal is split before its final "a" for the sake of the hexadecimal escape.
  const std::vector<Asked> asked = runWritten({"el perro/el gato", "/car",
                                               QString::fromUtf8("la ca\xC3\xB1"
                                                                 "a")});
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].feedbackCaption, "Sorry");
  EXPECT_EQ(asked[0].feedbackAnswer, "el perro / el can");  // still the right answer
  EXPECT_EQ(asked[0].typedLine, "Your answer: el perro/[el gato]");
  // Nothing was typed before the slash, and the empty alternative is still made visible, as three
  // struck blanks.
  EXPECT_EQ(asked[1].typedLine, "Your answer: [   ]/car");
  // There is a single alternative and it does not match, so the whole answer is struck.
  EXPECT_EQ(asked[2].typedLine,
            "Your answer: [la ca\xC3\xB1"
            "a]");
}

TEST_F(TrainingGui, AnAnswerTheCharacterSetCannotHoldIsWrongAndShownAsTyped) {
  TCards& card = addCard("?", "die Katze");           // a card whose answer is a question mark
  const QString typed = QString::fromUtf8("\u043A");  // к: kept as "?", it would be right
  const std::vector<Asked> asked = runWritten({typed});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].feedbackCaption, "Sorry");
  EXPECT_EQ(asked[0].typedLine, "Your answer: [\xD0\xBA]");
  EXPECT_EQ(card.GetForeignSet().compartment, 1);
  EXPECT_EQ(card.GetForeignSet().wrongFlag, 1);
  EXPECT_EQ(s.global.statistics->days[0].right[0], 0);

  // Alternatives that match still show as matched; the one that cannot be held does not.
  TCards& second = addCard("car / auto", "Auto");
  // The first card was judged wrong above and is due tomorrow, so this second run asks the new
  // card alone.
  const std::vector<Asked> both =
      runWritten({QString::fromUtf8("car/\u0430\u0432\u0442\u043E")});  // car/авто
  ASSERT_EQ(both.size(), 1u);
  // The bytes are the UTF-8 form of the Cyrillic word: the feedback shows the letters that were
  // typed, not what remains after conversion to the card's character set.
  EXPECT_EQ(both[0].typedLine, "Your answer: car/[\xD0\xB0\xD0\xB2\xD1\x82\xD0\xBE]");
  EXPECT_EQ(second.GetForeignSet().compartment, 1);
}

TEST_F(TrainingGui, PraiseShowsNoTypedLine) {
  addCard("Haus", "house");
  const std::vector<Asked> asked = runWritten({"Haus"});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].feedbackCaption, "Congratulations !!");
  EXPECT_EQ(asked[0].typedLine, "-");
}

// Types with real keys around the pattern " (  ,  ) " and steps over its punctuation with the
// caret, ending at "to go ( went , gone ) ". This shows that the prepared pattern can be filled in
// without deleting any of it.
TEST_F(TrainingGui, TheLearnerTypesIntoThePatternAtTheStart) {
  TCards& card = addCard("to go (went, gone)", "gehen");
  const std::vector<Asked> asked = runWritten([](CardField* field, std::size_t i) {
    if (i > 0) return std::optional<QString>();
    // The caret stands before the pattern: the words go between its brackets and commas.
    QTest::keyClicks(field, "to go");
    // textCursor returns a copy, so moving it has no effect until it is set on the field again. It
    // is fetched afresh after each word because typing has moved the field's own caret.
    QTextCursor cursor = field->textCursor();
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);  // past " ( "
    field->setTextCursor(cursor);
    QTest::keyClicks(field, "went");
    cursor = field->textCursor();
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);  // past " , "
    field->setTextCursor(cursor);
    QTest::keyClicks(field, "gone");
    return std::optional<QString>(field->toPlainText());
  });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].answer, " (  ,  ) ");
  EXPECT_EQ(asked[0].feedbackCaption, "Congratulations !!");
  EXPECT_EQ(card.GetForeignSet().compartment, 2);
}

// "Haus" is asked first and leaves the caret at position 4. The second card must open with the
// caret back at 0 and nothing selected, or typing would begin inside the pattern or replace it.
TEST_F(TrainingGui, EachCardStartsWithTheCaretBeforeThePattern) {
  addCard("car / auto", "car");
  addCard("Haus", "house");
  const std::vector<Asked> asked = runWritten([](CardField* field, std::size_t i) {
    if (i > 1) return std::optional<QString>();
    QTest::keyClicks(field, "Haus");  // leaves the caret after what was typed
    return std::optional<QString>(field->toPlainText());
  });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].answer, " / ");
  EXPECT_EQ(asked[1].caret, 0);
  EXPECT_FALSE(asked[1].selected);
}

TEST_F(TrainingGui, AWrittenRunAsksTheDueCardsInListOrder) {
  // Starts from the other kind, so the check at the end proves that the run itself recorded
  // written training.
  s.global.header.lastTrainingKind = kOralTraining;
  // Due today but in compartment 5, the last one, from which cards are no longer asked.
  TCards& never = addCard("funf", "five", {}, 5);
  // Compartment 2 would be asked, but the card is due tomorrow.
  TCards& later = addCard("morgen", "tomorrow", {}, 2, 6, 1);
  TCards& due = addCard("Baum", "tree", "der", 3);
  TCards& fresh = addCard("Haus", "house", "das");
  const std::vector<Asked> asked = runWritten({"Haus", "Wald"});

  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].questionLabel, "Mother tongue");
  EXPECT_EQ(asked[0].answerLabel, "Foreign language");
  EXPECT_EQ(asked[0].question, "house");
  EXPECT_EQ(asked[0].note, "das");
  EXPECT_EQ(asked[0].compartment, "New card");
  // The phrase depends on the time, so it is worked out from the same test clock the dialog uses.
  EXPECT_EQ(asked[0].praise, PraisePhrase(s.clock));
  EXPECT_EQ(asked[1].question, "tree");
  EXPECT_EQ(asked[1].compartment, "Comp. 3");
  EXPECT_EQ(asked[1].feedbackCaption, "Sorry");
  EXPECT_EQ(asked[1].feedbackAnswer, "Baum");
  EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(kNoFurtherCards)});
  EXPECT_EQ(messages.shown[0].caption, kApplicationName);

  EXPECT_EQ(fresh.GetForeignSet().compartment, 2);
  EXPECT_EQ(due.GetForeignSet().compartment, 1);
  EXPECT_EQ(due.GetForeignSet().dueDay, s.global.today + 1);
  EXPECT_EQ(later.GetForeignSet().compartment, 2);
  EXPECT_EQ(never.GetForeignSet().compartment, 5);
  // Before the run the foreign cards stood in 0, 2, 3 and 5. The new card went from 0 to 2 and the
  // wrong one from 3 to 1, which leaves 1, 2, 0, 0, 1 in compartments 1 to 5. All four mother
  // tongue sides are still new, at index 6.
  const CompartmentCounters counts = {0, 1, 2, 0, 0, 1, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(s.global.counters, counts);
  const DayRecord& today = s.global.statistics->days[0];
  EXPECT_EQ(today.answered[0], 1);
  EXPECT_EQ(today.right[0], 1);
  // The wrong answer counts under compartment 3, where the card was, and not under compartment 1,
  // where it went.
  EXPECT_EQ(today.answered[2], 1);
  EXPECT_EQ(today.right[2], 0);
  EXPECT_EQ(s.global.header.lastTrainingKind, kWrittenTraining);
}

TEST_F(TrainingGui, EndLeavesTheCardOnDisplayUnjudged) {
  TCards& card = addCard("Haus", "house");
  // The type is spelled out because a bare {} could equally make an empty std::function for the
  // other overload.
  const std::vector<Asked> asked = runWritten(std::vector<QString>{});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(card.GetForeignSet().compartment, 0);
  EXPECT_EQ(s.global.counters[0], 1);
  EXPECT_FALSE(s.global.cardFileChanged);
}

// Both dialogs are worked from the keyboard alone. The feedback handler is registered before Enter
// is sent, since that key press opens the feedback and returns after it has closed.
TEST_F(TrainingGui, EnterInTheAnswerFieldPressesNext) {
  TCards& card = addCard("Haus", "house");
  std::string caption;
  WhenModal([&](QWidget* dialog) {
    auto* answer = controlOf<CardField>(dialog, 3801);
    answer->setPlainText("Haus");
    WhenModal(
        [&](QWidget* feedback) {
          caption = feedback->windowTitle().toStdString();
          QTest::keyClick(feedback, Qt::Key_Return);  // OK is the default button
        },
        dialog);
    QTest::keyClick(answer, Qt::Key_Return);
  });
  RunTraining(nullptr, s.global, background, messages, kWrittenTraining);
  EXPECT_EQ(caption, "Congratulations !!");
  EXPECT_EQ(card.GetForeignSet().compartment, 2);
}

TEST_F(TrainingGui, NoDueCardSaysSoWithoutOpening) {
  // Both directions are in their last compartment, so the card is not asked although it is due
  // today.
  addCard("funf", "five", {}, 5, 11);
  for (const TrainingKind kind : {kWrittenTraining, kOralTraining}) {
    messages.shown.clear();
    // Fires inside the dialog's message loop only if the dialog opened one.
    bool opened = false;
    // A timer of zero length fires as soon as an event loop runs. If RunTraining returns without
    // opening a dialog, no loop has run and the timer is stopped unfired. Should a dialog open
    // after all, the probe closes it, so the test fails instead of hanging.
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = true;
        modal->close();
      }
    });
    probe.start(0);
    RunTraining(nullptr, s.global, background, messages, kind);
    probe.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(kNoFurtherCards)});
    // The kind is remembered even though no card was asked.
    EXPECT_EQ(s.global.header.lastTrainingKind, kind);
  }
  EXPECT_FALSE(s.global.cardFileChanged);
}

// Both languages: a card due in both directions is asked twice, the labels swapped, while the
// fields keep the font of their language.
TEST_F(TrainingGui, BothLanguagesAskACardInEachDirection) {
  s.global.header.trainingLanguage = TrainingLanguage::both;
  s.global.header.foreignFont.SetHeight(-22);
  s.global.header.motherFont.SetHeight(-11);
  TCards& card = addCard("der Hund", "the dog");
  std::vector<int> questionSizes, answerSizes;
  const std::vector<Asked> asked = runWritten([&](CardField* answer, std::size_t i) {
    auto* question = controlOf<CardField>(answer->window(), 3802);
    // Sizes are noted for each card before it is answered, because the dialog reuses the same two
    // fields and could change their fonts between cards.
    questionSizes.push_back(question->font().pixelSize());
    answerSizes.push_back(answer->font().pixelSize());
    if (i > 1) return std::optional<QString>();
    // Reads the direction the run is using at this moment, so the callback gives the right answer
    // whichever side comes first.
    const bool foreignAsked = s.global.currentDirection == kForeign;
    return std::optional<QString>(foreignAsked ? "der Hund" : "the dog");
  });

  ASSERT_EQ(asked.size(), 2u);
  // The first card of the program's first both-languages run is asked in the mother tongue.
  EXPECT_EQ(asked[0].questionLabel, "Foreign language");
  EXPECT_EQ(asked[0].answerLabel, "Mother tongue");
  EXPECT_EQ(asked[0].question, "der Hund");
  EXPECT_EQ(asked[0].feedbackQuestion, "der Hund");
  EXPECT_EQ(asked[0].feedbackAnswer, "the dog");
  EXPECT_EQ(asked[1].questionLabel, "Mother tongue");
  EXPECT_EQ(asked[1].answerLabel, "Foreign language");
  EXPECT_EQ(asked[1].question, "the dog");
  EXPECT_EQ(asked[1].feedbackAnswer, "der Hund");
  // The upper field stays at 11 pixels and the answer field at 22 on both cards, although the
  // languages in them change places.
  EXPECT_EQ(questionSizes, (std::vector<int>{11, 11}));
  EXPECT_EQ(answerSizes, (std::vector<int>{22, 22}));
  EXPECT_EQ(card.GetForeignSet().compartment, 2);
  // The mother tongue side moves from 6 to 8, the same step as 0 to 2 on the foreign side, and
  // each side has its own counter.
  EXPECT_EQ(card.GetMotherSet().compartment, 8);
  const CompartmentCounters counts = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(s.global.counters, counts);
}

// The layout is tied to the field: question and note switch to the mother tongue layout, the
// answer field to the foreign one, and this holds when training runs in the mother tongue
// direction. The handler notes the active layout after each change of focus, and the values are
// compared once the run has ended.
TEST_F(TrainingGui, FieldsSwitchTheKeyboardByTheirLanguage) {
  s.global.header.trainingLanguage =
      TrainingLanguage::mother;  // the foreign text is shown in the question field
  s.global.motherLayout = 0x04070407u;
  s.global.foreignLayout = 0x04190419u;
  addCard("kniga", "Buch", "die");
  LayoutHandle onQuestion = 0, onNote = 0, onAnswer = 0;
  int restoredAt = -1;
  WhenModal([&](QWidget* dialog) {
    auto* answer = controlOf<CardField>(dialog, 3801);
    // Asking for the focus is not enough: the layout is read only after the field really has it,
    // so each step waits.
    const auto focusOn = [&](QWidget* field) {
      field->setFocus();
      return eventually([field] { return field->hasFocus(); });
    };
    EXPECT_TRUE(eventually([&] { return answer->hasFocus(); }));
    answer->setPlainText("Buch");
    QTextCursor cursor = answer->textCursor();
    // Puts the caret in the middle of "Buch", where neither a jump to the start nor one to the end
    // could pass for a restored position.
    cursor.setPosition(2);
    answer->setTextCursor(cursor);
    EXPECT_TRUE(focusOn(controlOf<QWidget>(dialog, 3802)));
    onQuestion = s.keyboards.Active();
    EXPECT_TRUE(focusOn(controlOf<QWidget>(dialog, 3803)));
    onNote = s.keyboards.Active();
    EXPECT_TRUE(focusOn(answer));
    onAnswer = s.keyboards.Active();
    restoredAt = answer->textCursor().position();
    // "End" closes the dialog; without it RunTraining would not return.
    controlOf<QPushButton>(dialog, 2)->click();
  });
  RunTraining(nullptr, s.global, background, messages, kWrittenTraining);
  EXPECT_EQ(onQuestion, 0x04070407u);
  EXPECT_EQ(onNote, 0x04070407u);
  EXPECT_EQ(onAnswer, 0x04190419u);
  EXPECT_EQ(restoredAt, 2);  // the caret comes back where the learner left it
}

class OralGui : public TrainingGui {
 protected:
  OralGui() { s.global.header.learningDelay = 60000; }  // no reveal unless a test waits for one
};

TEST_F(OralGui, TheButtonsAndEnterJudgeBeforeTheReveal) {
  TCards& third = addCard("drei", "three");
  TCards& second = addCard("zwei", "two", {}, 2);
  TCards& first = addCard("eins", "one", "a number");
  std::vector<Asked> asked;
  WhenModal([&](QWidget* dialog) {
    asked.push_back(readAsked(dialog, 3820));
    // The typed text must neither affect the verdict nor remain in the field when the next card
    // appears.
    controlOf<CardField>(dialog, 3821)->setPlainText("typed, and ignored");
    controlOf<QPushButton>(dialog, 3824)->click();  // "Correct"
    asked.push_back(readAsked(dialog, 3820));
    controlOf<QPushButton>(dialog, 3825)->click();  // "I didn't know"
    asked.push_back(readAsked(dialog, 3820));
    // Until the reveal the compartment label holds the focus.
    EXPECT_EQ(dialog->focusWidget(), controlOf<QWidget>(dialog, 3826));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  RunTraining(nullptr, s.global, background, messages, kOralTraining);

  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].questionLabel, "Mother tongue");
  EXPECT_EQ(asked[0].answerLabel, "Foreign language");
  EXPECT_EQ(asked[0].question, "one");
  // Unlike written training, the field shows no pattern before the reveal.
  EXPECT_EQ(asked[0].answer, "");
  EXPECT_EQ(asked[0].note, "a number");
  EXPECT_EQ(asked[0].compartment, "New card");
  EXPECT_EQ(asked[1].question, "two");
  EXPECT_EQ(asked[1].answer, "");  // emptied for the next card
  EXPECT_EQ(asked[1].compartment, "Comp. 2");
  EXPECT_EQ(asked[2].question, "three");
  EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(kNoFurtherCards)});

  EXPECT_EQ(first.GetForeignSet().compartment, 2);
  EXPECT_EQ(first.GetForeignSet().dueDay, s.global.today + 3);
  EXPECT_EQ(second.GetForeignSet().compartment, 1);
  EXPECT_EQ(second.GetForeignSet().wrongFlag, 1);
  EXPECT_EQ(third.GetForeignSet().compartment, 1);  // Enter: "I didn't know"
  EXPECT_EQ(third.GetForeignSet().dueDay, s.global.today + 1);
  const DayRecord& today = s.global.statistics->days[0];
  // The two new cards, one right and one wrong, share index 0; the card from compartment 2 counts
  // under index 1.
  EXPECT_EQ(today.answered[0], 2);
  EXPECT_EQ(today.right[0], 1);
  EXPECT_EQ(today.answered[1], 1);
  EXPECT_EQ(s.global.header.lastTrainingKind, kOralTraining);
  EXPECT_TRUE(s.global.cardFileChanged);
}

// The compartment label holds the focus with nothing selected, on the first card as on the rest.
TEST_F(OralGui, TheCompartmentLabelHasTheFocusUnselected) {
  addCard("zwei", "two", {}, 2);
  addCard("eins", "one");
  std::vector<std::string> selected;
  std::vector<bool> focused;
  WhenModal([&](QWidget* dialog) {
    auto* label = controlOf<QLineEdit>(dialog, 3826);
    for (int i = 0; i < 2; ++i) {
      focused.push_back(eventually([&] { return label->hasFocus(); }));
      // A QLineEdit can select its whole text when it gains the focus, so pending events get time
      // to run before the selection is read.
      QTest::qWait(20);
      selected.push_back(label->selectedText().toStdString());
      controlOf<QPushButton>(dialog, 3824)->click();
    }
  });
  RunTraining(nullptr, s.global, background, messages, kOralTraining);
  EXPECT_EQ(focused, (std::vector<bool>{true, true}));
  EXPECT_EQ(selected, (std::vector<std::string>{"", ""}));
}

// Both languages, with the answer revealed after a short delay: each time the side asked.
TEST_F(OralGui, TheAnswerIsRevealedAfterTheDelay) {
  s.global.header.trainingLanguage = TrainingLanguage::both;
  s.global.header.learningDelay = 50;
  TCards& card = addCard("der Hund", "the dog");
  std::vector<std::string> questions, revealed;
  std::vector<bool> focused;
  WhenModal([&](QWidget* dialog) {
    auto* answer = controlOf<CardField>(dialog, 3821);
    for (int i = 0; i < 2; ++i) {
      questions.push_back(textOf(dialog, 3822));
      // Waiting for any text is enough, because the field is emptied for each new card: on the
      // second pass the first card's answer cannot satisfy it.
      EXPECT_TRUE(eventually([&] { return !answer->toPlainText().isEmpty(); }));
      revealed.push_back(answer->toPlainText().toStdString());
      // With the reveal the focus moves from the compartment label to the answer.
      focused.push_back(dialog->focusWidget() == answer);
      controlOf<QPushButton>(dialog, 3824)->click();
    }
  });
  RunTraining(nullptr, s.global, background, messages, kOralTraining);
  EXPECT_EQ(questions, (std::vector<std::string>{"der Hund", "the dog"}));
  EXPECT_EQ(revealed, (std::vector<std::string>{"the dog", "der Hund"}));
  EXPECT_EQ(focused, (std::vector<bool>{true, true}));
  EXPECT_EQ(card.GetForeignSet().compartment, 2);
  EXPECT_EQ(card.GetMotherSet().compartment, 8);
}

// With a delay of -1 the timer cannot be started. The learner is told so, and the run goes on
// without a reveal: "Correct" still moves the card to compartment 2.
TEST_F(OralGui, WithoutATimerTheCardCanStillBeJudged) {
  s.global.header.learningDelay = -1;  // only a damaged card file holds this
  TCards& card = addCard("eins", "one");
  WhenModal([&](QWidget* dialog) { controlOf<QPushButton>(dialog, 3824)->click(); });
  RunTraining(nullptr, s.global, background, messages, kOralTraining);
  // Asserted, because the entries are indexed below. The timer message comes first, the end of the
  // run second.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Out of Timers");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(messages.shown[1].text, kNoFurtherCards);
  EXPECT_EQ(card.GetForeignSet().compartment, 2);
}

// Builds the feedback dialogs directly on one card, without a training run. The card is declared
// after s because its constructor needs today's day number from it. The two font heights differ,
// so a field with the wrong font is noticed.
class FeedbackGui : public ::testing::Test {
 protected:
  FeedbackGui() : card(s.global.today) {
    card.SetTexts("der Hund", "the dog", {});
    s.global.header.foreignFont.SetHeight(-22);
    s.global.header.motherFont.SetHeight(-11);
  }
  TestState s;
  TCards card;
  QPixmap background;
};

struct Praise {
  int seconds;
  const char* phrase;
};

class PraiseAt : public FeedbackGui, public ::testing::WithParamInterface<Praise> {};

// The multiples of 14 all expect the same phrase, so the choice repeats every 14 seconds: 13 gives
// the last phrase of the round, and 59 = 4 * 14 + 3 gives the one at remainder 3.
TEST_P(PraiseAt, TheSecondsOfTheClockChooseThePhrase) {
  s.clock.Set(s.clock.Today(), GetParam().seconds);
  TWowDialog dialog(nullptr, s.global, background, {&card, s.global.currentDirection});
  auto* praise = dialog.Control<QLabel>(3863);
  ASSERT_NE(praise, nullptr);
  EXPECT_EQ(praise->text().toStdString(), GetParam().phrase);
  EXPECT_EQ(praise->font().pixelSize(), 24);
  EXPECT_EQ(praise->font().weight(), QFont::Bold);
}

INSTANTIATE_TEST_SUITE_P(Seconds, PraiseAt,
                         ::testing::Values(Praise{0, "Great, that was correct!"},
                                           Praise{14, "Great, that was correct!"},
                                           Praise{28, "Great, that was correct!"},
                                           Praise{42, "Great, that was correct!"},
                                           Praise{56, "Great, that was correct!"},
                                           Praise{13, "Super!"}, Praise{59, "That was great!"}));

// The upper field is expected at 11 pixels and the answer at 22 for both directions, so the fonts
// belong to the places in the dialog and do not follow the text when the languages change sides.
TEST_F(FeedbackGui, TheUpperFieldKeepsTheMotherTongueFontInEitherDirection) {
  for (const Direction direction : {kForeign, kMother}) {
    const TrainingQuestion question{&card, direction};
    TWowDialog wow(nullptr, s.global, background, question);
    TBadDialog bad(nullptr, s.global, background, question);
    // ShownText is the side put as the question and AskedText the side the learner had to give;
    // both swap with the direction.
    const std::string shown(card.ShownText(direction)), asked(card.AskedText(direction));
    EXPECT_EQ(wow.windowTitle(), "Congratulations !!");
    EXPECT_EQ(bad.windowTitle(), "Sorry");
    EXPECT_EQ(textOf(&wow, 3862), shown);
    EXPECT_EQ(textOf(&wow, 3861), asked);
    EXPECT_EQ(textOf(&bad, 3872), shown);
    EXPECT_EQ(textOf(&bad, 3871), asked);
    // The element type is written out because pointers to two different dialog classes do not let
    // the compiler deduce a common one.
    for (TFeedbackDialog* d : std::initializer_list<TFeedbackDialog*>{&wow, &bad}) {
      EXPECT_EQ(d->QuestionField()->font().pixelSize(), 11);
      EXPECT_EQ(d->AnswerField()->font().pixelSize(), 22);
      EXPECT_FALSE(d->AnswerField()->textCursor().hasSelection());
    }
    auto* message = bad.findChild<QLabel*>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text().toStdString(), kWrongAnswerText);
  }
}

// Two lines in either field, with the usual fonts and with a large one: nothing scrolls, and
// what lies below the edits moved down with them.
TEST_F(FeedbackGui, TwoLinesShowWholeInBothFields) {
  // Card texts hold one byte per letter, so \xfc is the umlaut in "Hündin", and \r\n separates the
  // lines.
  card.SetTexts("der Hund\r\ndie H\xfcndin", "the dog\r\nthe bitch", {});
  for (const int foreignHeight : {-13, -22, -40}) {
    // Set before the dialogs are built, so that each round lays them out for its own font size.
    s.global.header.foreignFont.SetHeight(foreignHeight);
    s.global.header.motherFont.SetHeight(-13);
    for (const Direction direction : {kForeign, kMother}) {
      const TrainingQuestion question{&card, direction};
      TWowDialog wow(nullptr, s.global, background, question);
      TBadDialog bad(nullptr, s.global, background, question);
      // The typed answer adds a line between the answer field and the button, a third layout to
      // check.
      TBadDialog typed(nullptr, s.global, background, question, std::string_view("the dog"));
      for (TFeedbackDialog* d : std::initializer_list<TFeedbackDialog*>{&wow, &bad, &typed}) {
        SCOPED_TRACE(d->windowTitle().toStdString() + " font " + std::to_string(foreignHeight));
        // Geometry and scroll range are dependable once the dialog has been shown and its pending
        // layout events have run.
        d->show();
        QCoreApplication::processEvents();
        for (CardField* field : {d->QuestionField(), d->AnswerField()}) {
          // Each \r\n must make one line break; counted as two, it would give three blocks.
          EXPECT_EQ(field->document()->blockCount(), 2);
          EXPECT_EQ(field->verticalScrollBar()->maximum(), 0);
        }
        const QRect answer = d->AnswerField()->geometry();
        EXPECT_GT(d->QuestionField()->geometry().bottom(), 0);
        // From top to bottom the order is question, answer, typed line if there is one, then OK,
        // with no overlap, and the button must still fit inside the dialog.
        EXPECT_LT(d->QuestionField()->geometry().bottom(), answer.top());
        const QWidget* ok = controlOf<QPushButton>(d, 1);
        EXPECT_LT(answer.bottom(), ok->geometry().top());
        EXPECT_LE(ok->geometry().bottom(), d->height());
        if (const auto* line = d->findChild<QLabel*>("typedAnswer")) {
          EXPECT_LT(answer.bottom(), line->geometry().top());
          EXPECT_LT(line->geometry().bottom(), ok->geometry().top());
        }
        d->hide();
      }
    }
  }
}

TEST_F(FeedbackGui, OkClosesWithOne) {
  TBadDialog bad(nullptr, s.global, background, {&card, s.global.currentDirection});
  // Registered before exec, which blocks until the button has been clicked. OK has the id 1, and
  // the same number comes back as the dialog's result.
  WhenModal([](QWidget* dialog) { controlOf<QPushButton>(dialog, 1)->click(); });
  EXPECT_EQ(bad.exec(), 1);
}

}  // namespace
}  // namespace vocanto
