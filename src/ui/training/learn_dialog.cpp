// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/training/learn_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCursor>

#include "platform/messages.h"
#include "state/global.h"
#include "training/learning.h"
#include "training/scheduling.h"
#include "ui/kit/card_field.h"
#include "ui/kit/compartment_tag.h"
#include "ui/kit/text.h"
#include "ui/training/reveal_timer.h"

namespace vocanto {

namespace {

// Shows the cards of a selection one after another, testing nothing: a card's mother-tongue text
// and note appear at once, and its foreign text follows when a single-shot timer runs out.
// RunLearnRun sets up the walk and opens the dialog only if that succeeds. ShowNextLearnCard runs
// before the window appears and again for each press of "Next"; it fetches a card into card_,
// fills the fields and starts the timer, whose timeout leads to RevealForeignText. A null card_
// marks the end of the walk.
constexpr int kLearnResource = 3900;
constexpr int kForeignField = 3901, kMotherField = 3902, kTextField = 3903, kNextButton = 3905,
              kCompartmentLabel = 3906, kEndButton = 2;

}  // namespace

void RunLearnRun(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                 int selection) {
  // Has to run before the dialog is made: NextLearnCard gets only global and the selection, so the
  // starting point must already be set there.
  if (!StartLearnRun(global, selection, messages)) return;
  RunDialog<TLearnDialog>(frame, global, background, messages, selection);
}

TLearnDialog::TLearnDialog(QWidget* parent, Global& global, const QPixmap& background,
                           Messages& messages, int selection)
    : TAppDialogs(parent, kLearnResource, global, background),
      messages_(messages),
      selection_(selection) {
  setWindowTitle(QTr("Learn"));
  setFixedSize(DialogUnits(300, 166));

  const auto label = [this](const QString& text, int y) {
    auto* l = new QLabel(text, this);
    l->setGeometry(DialogRect(8, y, 160, 10));
    return l;
  };

  QLabel* motherLabel = label(QTr("Mother tongue"), 5);
  compartment_ = new CompartmentTag(this, global, kCompartmentLabel);
  compartment_->setGeometry(DialogRect(240, 4, 52, 11));

  // The layout stays the same in both directions: the mother tongue is shown, the foreign
  // language revealed. The fields can be typed in, but nothing typed is read.
  mother_ = new CardField(this, global, Direction::mother);
  SetControlId(mother_, kMotherField);
  mother_->setGeometry(DialogRect(8, 16, 284, 38));

  QLabel* foreignLabel = label(QTr("Foreign language"), 59);
  foreign_ = new CardField(this, global, Direction::foreign);
  SetControlId(foreign_, kForeignField);
  foreign_->setGeometry(DialogRect(8, 70, 284, 38));

  QLabel* textLabel = label(QTr("Text"), 113);
  text_ = new CardLineField(this, global, Direction::mother);
  SetControlId(text_, kTextField);
  LabelControl(motherLabel, mother_);
  LabelControl(foreignLabel, foreign_);
  LabelControl(textLabel, text_);
  text_->setReadOnly(true);
  text_->setGeometry(DialogRect(8, 124, 284, 14));
  MakeStatic(text_);

  auto* next = PushButton(QTr("Next"), kNextButton, ButtonRole::defaultButton);
  next->setGeometry(DialogRect(172, 146, 56, 14));
  auto* end = PushButton(QTr("End"), kEndButton);
  end->setGeometry(DialogRect(236, 146, 56, 14));
  // The result can be ignored here, because at the end of the walk ShowNextLearnCard closes the
  // dialog itself.
  connect(next, &QPushButton::clicked, this, [this] { ShowNextLearnCard(); });
  // "End" carries the cancel number.
  connect(end, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });

  revealTimer_.setSingleShot(true);
  connect(&revealTimer_, &QTimer::timeout, this, &TLearnDialog::RevealForeignText);
}

bool TLearnDialog::ShowNextLearnCard() {
  // "Next" can be pressed while a reveal is pending. StartRevealTimer warns only if the timer is
  // inactive, so an old period still running would hide a delay that gives none, and would reveal
  // the new card's text at the old card's time.
  revealTimer_.stop();
  card_ = NextLearnCard(global, selection_);
  if (card_ == nullptr) {
    messages_.Show(kNoFurtherCardsTrainNow, kApplicationName, MessageIcon::none,
                   MessageButtons::ok);
    CloseWith(Outcome::cancel);
    return false;
  }
  mother_->setCardText(card_->GetMotherText());
  mother_->caretToStart();
  // Removes the previous card's text and anything the learner typed over it.
  foreign_->clear();
  text_->setCardText(card_->GetNote());
  text_->caretToStart();
  compartment_->ShowLabel(CompartmentLabel(global, *card_));
  foreign_->setFocus();
  // Comes last, so that a message about a missing period finds the new card already filled in.
  StartRevealTimer(revealTimer_, global.header.learningDelay, messages_);
  return true;
}

void TLearnDialog::RevealForeignText() {
  revealTimer_.stop();
  // Without a card there is no text to reveal, as before the first card and after the last.
  if (card_ == nullptr) return;
  foreign_->setCardText(card_->GetForeignText());
  foreign_->caretToStart();
  foreign_->setFocus();
  foreign_->update();
}

}  // namespace vocanto
