// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/card_input_dialog.h"

#include <QPushButton>

#include "app/new_words.h"
#include "state/global.h"
#include "ui/kit/card_field.h"
#include "ui/kit/text.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {

// Runs one entry of a new card and reports how it ended. The constructor builds the card form with
// its two buttons; saving, "End" and Escape each close the dialog with an Outcome, which
// EntryOutcomeOf turns into the value the core understands. RunNewWords hands EnterNewWords an
// adapter that opens these dialogs, so the loop itself needs no widgets.
TCardInputDialog::TCardInputDialog(QWidget* parent, Global& global, const QPixmap& background,
                                   Messages& messages, CardInputMode mode)
    : TAppDialogs(parent, kResource, global, background), messages_(messages) {
  setWindowTitle(QTr("Enter new card"));

  form_ = new CardForm(this, global, kMotherId, kForeignId, kNoteId);
  auto* save = PushButton(QTr("Save card"), kSaveId, ButtonRole::defaultButton);
  auto* end = PushButton(QTr("End"), kEndId);
  form_->addButtons({save, end});

  connect(save, &QPushButton::clicked, this, &TCardInputDialog::saveCard);
  connect(end, &QPushButton::clicked, this, [this] { CloseWith(Outcome::ended); });

  // In any other mode the fill is skipped, so the texts of the last entry do not come back.
  if (mode == CardInputMode::refill) form_->fill(global.lastEntry);
  form_->mother()->setFocus();
}

void TCardInputDialog::showEvent(QShowEvent* event) {
  TAppDialogs::showEvent(event);
  // Every field opens at its start, also when it was refilled.
  form_->caretsToStart();
}

// QDialog's own reject() finishes with 0, a number Outcome lacks, so EntryOutcomeOf would give
// nullopt instead of ended.
void TCardInputDialog::reject() {
  CloseWith(Outcome::ended);
}

void TCardInputDialog::saveCard() {
  // The dialog stays with what was typed, the character that cannot be held selected.
  if (!form_->TextsHeld(messages_)) return;
  const std::string foreign = form_->foreignField()->cardText();
  const std::string mother = form_->mother()->cardText();
  const std::string note = form_->note()->cardText();
  // The dialog closes either way. Any result but saved counts as incomplete, and the typed fields
  // go with the dialog.
  CloseWith(SaveNewCard(global, foreign, mother, note, messages_) == CardEntryOutcome::saved
                ? Outcome::saved
                : Outcome::incomplete);
}

std::optional<CardEntryOutcome> TCardInputDialog::EntryOutcomeOf(Outcome outcome) {
  // Without a default label the compiler can warn when a new Outcome has no case here.
  switch (outcome) {
    case Outcome::saved:
      return CardEntryOutcome::saved;
    case Outcome::incomplete:
      return CardEntryOutcome::incomplete;
    case Outcome::ended:
      return CardEntryOutcome::ended;
  }
  return std::nullopt;  // a number no button of the dialog carries
}

namespace {

class QtCardInputWindows final : public CardInputWindows {
 public:
  QtCardInputWindows(QWidget* frame, Global& global, const QPixmap& background, Messages& messages)
      : frame_(frame), global_(global), background_(background), messages_(messages) {}

  std::optional<CardEntryOutcome> RunCardInput(CardInputMode mode) override {
    return TCardInputDialog::EntryOutcomeOf(
        RunDialog<TCardInputDialog>(frame_, global_, background_, messages_, mode));
  }
  void SetWaitCursor(bool on) override { SetProgramWaitCursor(on); }
  void AskForUser() override { AskForNewUser(frame_, global_, background_, messages_); }

 private:
  QWidget* frame_;
  Global& global_;
  const QPixmap& background_;
  Messages& messages_;
};

}  // namespace

void RunNewWords(QWidget* frame, Global& global, const QPixmap& background, Messages& messages) {
  // Holds references and the frame pointer only, and lives on this stack frame, so it must not be
  // kept after EnterNewWords returns.
  QtCardInputWindows windows(frame, global, background, messages);
  EnterNewWords(global, windows, messages);
}

}  // namespace vocanto
