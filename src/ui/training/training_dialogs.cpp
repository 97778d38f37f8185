// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/training/training_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "platform/messages.h"
#include "state/global.h"
#include "ui/character_bar/char_bar.h"
#include "ui/kit/card_field.h"
#include "ui/kit/compartment_tag.h"
#include "ui/kit/text.h"
#include "ui/training/feedback_dialogs.h"
#include "ui/training/reveal_timer.h"

namespace vocanto {

namespace {

// Offsets of the control ids from the resource id, the same in both dialogs.
constexpr int kAnswerOffset = 1, kQuestionOffset = 2, kTextOffset = 3, kCompartmentOffset = 6,
              kQuestionLabelOffset = 12, kAnswerLabelOffset = 13;
constexpr int kWrittenResource = 3800, kOralResource = 3820;
constexpr int kNextButton = 3804, kCorrectButton = 3824, kDidNotKnowButton = 3825;
constexpr int kEndButton = 2;
constexpr int kButtonTop = 146;

// A read-only edit that reads as a label over the picture. It shows nothing selected when it
// gains the focus: a dialog that appears gives its focus widget a focus event as if tabbed to,
// and a line edit selects all its text for that.
class LabelField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    deselect();
  }
};

QLineEdit* labelField(TAppDialogs* dialog, int id) {
  auto* field = new LabelField(dialog);
  TAppDialogs::SetControlId(field, id);
  field->setReadOnly(true);
  field->setFrame(false);
  field->setFocusPolicy(Qt::NoFocus);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  field->setPalette(palette);
  return field;
}

}  // namespace

void RunTraining(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                 TrainingKind kind) {
  if (kind == kOralTraining)
    RunDialog<TTestOralDialog>(frame, global, background, messages);
  else
    RunDialog<TTestWrittenDialog>(frame, global, background, messages);
}

TTrainingDialog::TTrainingDialog(QWidget* parent, int resourceId, Global& global,
                                 const QPixmap& background, Messages& messages, TrainingKind kind)
    : TAppDialogs(parent, resourceId, global, background),
      run_(global, kind),
      messages_(messages),
      background_(background) {
  setFixedSize(DialogRect(0, 0, 300, 166).size());

  questionLabel_ = labelField(this, resourceId + kQuestionLabelOffset);
  questionLabel_->setGeometry(DialogRect(8, 5, 160, 11));
  compartment_ = new CompartmentTag(this, global, resourceId + kCompartmentOffset);
  compartment_->setGeometry(DialogRect(240, 5, 52, 11));

  question_ = new CardField(this, global, Direction::mother);
  SetControlId(question_, resourceId + kQuestionOffset);
  question_->setGeometry(DialogRect(8, 17, 284, 40));

  answerLabel_ = labelField(this, resourceId + kAnswerLabelOffset);
  answerLabel_->setGeometry(DialogRect(8, 62, 160, 11));
  answer_ = new CardField(this, global, Direction::foreign);
  SetControlId(answer_, resourceId + kAnswerOffset);
  answer_->setGeometry(DialogRect(8, 74, 284, 40));

  note_ = new CardLineField(this, global, Direction::mother);
  SetControlId(note_, resourceId + kTextOffset);
  note_->setAccessibleName(QTr("Text"));
  note_->setReadOnly(true);
  note_->setGeometry(DialogRect(8, 120, 284, 14));
  MakeStatic(note_);

  // Entering the question or the note leaves the caret at the start (the fields switch the
  // keyboard to the mother tongue themselves).
  question_->setSelectionOnFocus(CardField::OnFocus::caretToStart);
  note_->setSelectionOnFocus(CardLineField::OnFocus::caretToStart);

  auto* end = AddButton(QTr("End"), kEndButton, 236);
  // "End" carries the cancel number.
  connect(end, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
}

QPushButton* TTrainingDialog::AddButton(const QString& text, int id, int x, ButtonRole role,
                                        int width) {
  auto* button = PushButton(text, id, role);
  button->setGeometry(DialogRect(x, kButtonTop, width, 14));
  return button;
}

bool TTrainingDialog::StartBeforeShowing() {
  if (!ShowNextCard()) return false;
  afterFirstCard();
  return true;
}

bool TTrainingDialog::ShowNextCard() {
  TCards* card = run_.ShowNextCard();
  if (card == nullptr) {
    messages_.Show(kNoFurtherCards, kApplicationName, MessageIcon::none, MessageButtons::ok);
    CloseWith(Outcome::cancel);
    return false;
  }
  const TrainingQuestion& question = run_.Question();
  const bool foreignAsked = question.foreignAsked();
  questionLabel_->setText(foreignAsked ? QTr("Mother tongue") : QTr("Foreign language"));
  answerLabel_->setText(foreignAsked ? QTr("Foreign language") : QTr("Mother tongue"));
  // The labels name the fields under them, for a screen reader too.
  for (QLineEdit* label : {questionLabel_, answerLabel_}) label->setAccessibleName(label->text());
  question_->setAccessibleName(questionLabel_->text());
  answer_->setAccessibleName(answerLabel_->text());
  // Kept safe: the fields keep their fonts, but the code page follows the language of the
  // text they hold, so that a mother-tongue answer typed in the answer field keeps its letters.
  question_->setTextLanguage(OtherDirection(question.direction));
  answer_->setTextLanguage(question.direction);
  question_->setCardText(question.shown());
  question_->caretToStart();
  note_->setCardText(card->GetNote());
  note_->caretToStart();
  compartment_->ShowLabel(run_.CompartmentLabel());
  return true;
}

void TTrainingDialog::Judge(bool right) {
  if (run_.Card() == nullptr) return;
  run_.Judge(right);
  ShowNextCard();
}

TTestWrittenDialog::TTestWrittenDialog(QWidget* parent, Global& global, const QPixmap& background,
                                       Messages& messages)
    : TTrainingDialog(parent, kWrittenResource, global, background, messages, kWrittenTraining) {
  setWindowTitle(QTr("Written training"));
  auto* next = AddButton(QTr("Next"), kNextButton, 172, ButtonRole::defaultButton);
  connect(next, &QPushButton::clicked, this, &TTestWrittenDialog::JudgeWrittenAnswer);
  bar_ = new TCharBar(this, global, answer_);

  answer_->setSelectionOnFocus(CardField::OnFocus::savedSelection);
}

bool TTestWrittenDialog::ShowNextCard() {
  if (!TTrainingDialog::ShowNextCard()) return false;
  answer_->setCardText(run_.Question().pattern());
  // Each card starts with the caret before the pattern and nothing selected.
  answer_->caretToStart();
  answer_->setSavedSelection({});
  answer_->setFocus();
  return true;
}

void TTestWrittenDialog::JudgeWrittenAnswer() {
  if (run_.Card() == nullptr) return;
  const TrainingQuestion question = run_.Question();
  if (answer_->characterNotHeld()) {
    // Kept safe: an answer holding a character the card's code page cannot hold is judged as
    // typed (it cannot match) and shown as typed, never as "?".
    run_.Judge(false);
    RunDialog<TBadDialog>(this, global, background_, question,
                          TBadDialog::AsTyped{answer_->typedText()});
    ShowNextCard();
    return;
  }
  const std::string typed = answer_->cardText();
  if (run_.JudgeTyped(typed))
    RunDialog<TWowDialog>(this, global, background_, question);
  else
    RunDialog<TBadDialog>(this, global, background_, question, typed);
  ShowNextCard();
}

void TTestWrittenDialog::afterFirstCard() {
  if (global.header.barSwitchedOn != 0) showCharacterBar();
}

void TTestWrittenDialog::showCharacterBar() {
  bar_->ShowBar();
}

TTestOralDialog::TTestOralDialog(QWidget* parent, Global& global, const QPixmap& background,
                                 Messages& messages)
    : TTrainingDialog(parent, kOralResource, global, background, messages, kOralTraining) {
  setWindowTitle(QTr("Oral training"));
  auto* didNotKnow =
      AddButton(QTr("I didn't know"), kDidNotKnowButton, 100, ButtonRole::defaultButton, 64);
  auto* correct = AddButton(QTr("Correct"), kCorrectButton, 172);
  setTabOrder(didNotKnow, correct);
  setTabOrder(correct, Control(kEndButton));
  connect(didNotKnow, &QPushButton::clicked, this, [this] { Judge(false); });
  connect(correct, &QPushButton::clicked, this, [this] { Judge(true); });
  answer_->setSelectionOnFocus(CardField::OnFocus::caretToStart);
  // The compartment label holds the focus until the reveal, so Enter answers "I didn't know".
  compartment_->setFocusPolicy(Qt::ClickFocus);

  revealTimer_.setSingleShot(true);
  connect(&revealTimer_, &QTimer::timeout, this, &TTestOralDialog::RevealAnswer);
}

bool TTestOralDialog::ShowNextCard() {
  revealTimer_.stop();
  if (!TTrainingDialog::ShowNextCard()) return false;
  answer_->clear();
  compartment_->setFocus();
  StartRevealTimer(revealTimer_, global.header.learningDelay, messages_);
  return true;
}

void TTestOralDialog::RevealAnswer() {
  revealTimer_.stop();
  if (run_.Card() == nullptr) return;
  answer_->setCardText(run_.Question().asked());
  answer_->setFocus();
  answer_->caretToStart();
  answer_->update();
}

}  // namespace vocanto
