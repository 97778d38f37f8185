// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Edit card": the sorted card list, dialog 3720, from which a card is corrected in the card
// form of dialog 3730 or deleted after a question. The rules live in cards/card_editing.h.
#pragma once

#include <QPixmap>
#include <optional>

#include "ui/cards/card_form.h"
#include "ui/kit/app_dialog.h"

class QListView;

namespace vocanto {

class CardField;
class CardListModel;
class CardListPanel;
class Messages;

class TCardEditDialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 3720;
  static constexpr int kListId = 3721, kEditId = 1, kDeleteId = 3722, kCancelId = 2,
                       kSideGroupId = 3723, kMotherId = 3724, kForeignId = 3725;

  TCardEditDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

  QListView* List() const;
  CardListModel* Model() const;

 private:
  // Rebuilds the list from the card list on the side the radio buttons name.
  void refill();
  std::optional<std::size_t> selectedPosition() const;
  void edit();
  void deleteCard();

  const QPixmap& background_;
  Messages& messages_;
  CardListPanel* cards_;
};

class TCardEdit2Dialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 3730;
  static constexpr int kForeignId = 3731, kMotherId = 3732, kNoteId = 3733, kSaveId = 1, kEndId = 2;

  // Edits the current card of the shared state.
  TCardEdit2Dialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

  // The card form's foreign-language field and its remembered selection, for the character bar.
  using Selection = CardForm::Selection;
  Selection RememberedSelection() const { return form_->rememberedSelection(); }
  CardField* ForeignField() const { return form_->foreignField(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void saveCard();

  Messages& messages_;
  CardForm* form_;
};

}  // namespace vocanto
