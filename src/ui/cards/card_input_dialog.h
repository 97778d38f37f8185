// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Enter new card", dialog 3700, and the "New words" command that runs it again after every
// card. The dialog shows the card form and hands the typed texts to the core.
#pragma once

#include <QPixmap>
#include <optional>

#include "cards/new_card.h"
#include "ui/cards/card_form.h"
#include "ui/kit/app_dialog.h"

namespace vocanto {

class CardField;
class Messages;

class TCardInputDialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 3700;
  static constexpr int kForeignId = 3701, kMotherId = 3702, kNoteId = 3703, kSaveId = 3706,
                       kEndId = 2;
  // How a pass ends: a card made, "End" (also Escape and the close box), an incomplete entry.
  enum class Outcome { saved = 1, ended = 2, incomplete = 3705 };
  // What a pass came to, for the "New words" loop.
  static std::optional<CardEntryOutcome> EntryOutcomeOf(Outcome outcome);

  TCardInputDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages,
                   CardInputMode mode);

  // The card form's foreign-language field and the selection it had when it last lost the
  // focus (see CardForm): where characters typed from elsewhere (the character bar) land.
  using Selection = CardForm::Selection;
  Selection RememberedSelection() const { return form_->rememberedSelection(); }
  CardField* ForeignField() const { return form_->foreignField(); }

 protected:
  void showEvent(QShowEvent* event) override;
  // Escape and the close box end the loop like "End".
  void reject() override;

 private:
  void saveCard();

  Messages& messages_;
  CardForm* form_;
};

// The "New words" command: entry dialogs over `frame` until "End", then the save of the card
// file when it changed, under the wait cursor.
void RunNewWords(QWidget* frame, Global& global, const QPixmap& background, Messages& messages);

}  // namespace vocanto
