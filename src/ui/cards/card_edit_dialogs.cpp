// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/card_edit_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include "cards/card_editing.h"
#include "state/global.h"
#include "ui/cards/side_choice.h"
#include "ui/kit/card_field.h"
#include "ui/kit/card_list_model.h"
#include "ui/kit/fit_to_text.h"

namespace vocanto {

namespace {

QPushButton* button(TAppDialogs* dialog, const QString& text, int id) {
  auto* b = new QPushButton(text, dialog);
  TAppDialogs::SetControlId(b, id);
  return b;
}

}  // namespace

TCardEditDialog::TCardEditDialog(QWidget* parent, Global& global, const QPixmap& background,
                                 Messages& messages)
    : TAppDialogs(parent, kResource, global, background),
      background_(background),
      messages_(messages) {
  setWindowTitle(QStringLiteral("Edit card"));
  setFixedSize(DialogUnits(252, 168));

  auto* label = new QLabel(QStringLiteral("Select card"), this);
  label->setGeometry(DialogRect(8, 6, 150, 10));
  list_ = new QListView(this);
  SetControlId(list_, kListId);
  list_->setGeometry(DialogRect(8, 17, 160, 144));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);  // many cards scroll without measuring every row
  model_ = new CardListModel(list_);
  list_->setModel(model_);
  label->setBuddy(list_);

  auto* editButton = button(this, QStringLiteral("Edit"), kEditId);
  editButton->setDefault(true);
  editButton->setGeometry(DialogRect(180, 17, 60, 14));
  auto* remove = button(this, QStringLiteral("Delete card"), kDeleteId);
  remove->setGeometry(DialogRect(180, 37, 60, 14));
  auto* cancel = button(this, QStringLiteral("Cancel"), kCancelId);
  cancel->setGeometry(DialogRect(180, 57, 60, 14));

  const SideChoice side = AddSideChoice(this, kSideGroupId, kMotherId, kForeignId);
  mother_ = side.mother;
  foreign_ = side.foreign;
  WidenToFitTexts({mother_, foreign_}, {side.group, editButton, remove, cancel, this});

  connect(editButton, &QPushButton::clicked, this, &TCardEditDialog::edit);
  connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex&) { this->edit(); });
  connect(remove, &QPushButton::clicked, this, &TCardEditDialog::deleteCard);
  connect(cancel, &QPushButton::clicked, this, [this] { closeWith(kCancelId); });
  connect(mother_, &QRadioButton::clicked, this, &TCardEditDialog::refill);
  connect(foreign_, &QRadioButton::clicked, this, &TCardEditDialog::refill);

  refill();
  list_->setFocus();
}

void TCardEditDialog::refill() {
  global.cards.ResetCursor();
  if (foreign_->isChecked())
    SetListSide(global, CardSide::foreign);
  else if (mother_->isChecked())
    SetListSide(global, CardSide::mother);
  // The list-side texts in their language's font, as the card fields show them.
  list_->setFont(
      CardFont(ListSide(global) == CardSide::foreign ? global.foreignFont : global.motherFont));
  model_->setRows(EditListRows(global));
  if (model_->rowCount() > 0) {
    const QModelIndex first = model_->index(0, 0);
    list_->setCurrentIndex(first);
    list_->scrollToTop();
  }
  (ListSide(global) == CardSide::foreign ? foreign_ : mother_)->setChecked(true);
  update();
}

std::optional<std::size_t> TCardEditDialog::selectedPosition() const {
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return std::nullopt;
  return model_->positionOf(selected.first().row());
}

void TCardEditDialog::edit() {
  const std::optional<std::size_t> position = selectedPosition();
  if (!position || *position >= global.cards.size()) return;
  global.currentCard = &global.cards.at(*position);
  {
    TCardEdit2Dialog dialog(this, global, background_, messages_);
    dialog.exec();  // whatever it ends with, the list is rebuilt
  }
  global.currentCard = nullptr;
  refill();
  global.cards.ResetCursor();
}

void TCardEditDialog::deleteCard() {
  const std::optional<std::size_t> position = selectedPosition();
  if (!position) return;
  if (AskAndDeleteCard(global, *position, messages_)) refill();
}

TCardEdit2Dialog::TCardEdit2Dialog(QWidget* parent, Global& global, const QPixmap& background,
                                   Messages& messages)
    : TAppDialogs(parent, kResource, global, background), messages_(messages) {
  setWindowTitle(QStringLiteral("Edit card"));
  form_ = new CardForm(this, global, kMotherId, kForeignId, kNoteId);
  auto* save = button(this, QStringLiteral("Save card"), kSaveId);
  save->setDefault(true);
  auto* end = button(this, QStringLiteral("End"), kEndId);
  form_->AddButtons({save, end});
  connect(save, &QPushButton::clicked, this, &TCardEdit2Dialog::saveCard);
  connect(end, &QPushButton::clicked, this, [this] { closeWith(kEndId); });

  if (global.currentCard != nullptr) form_->fill(*global.currentCard);
  form_->mother()->setFocus();
}

void TCardEdit2Dialog::showEvent(QShowEvent* event) {
  TAppDialogs::showEvent(event);
  form_->caretsToStart();
}

void TCardEdit2Dialog::saveCard() {
  if (global.currentCard == nullptr) {
    closeWith(kEndId);
    return;
  }
  const std::string foreign = form_->foreignField()->cardText();
  const std::string mother = form_->mother()->cardText();
  const std::string note = form_->note()->cardText();
  const EditOutcome outcome =
      SaveEditedCard(global, *global.currentCard, foreign, mother, note, messages_);
  closeWith(outcome == EditOutcome::saved ? kSaveId : kEndId);
}

void RunEditWords(QWidget* frame, Global& global, const QPixmap& background, Messages& messages) {
  TCardEditDialog dialog(frame, global, background, messages);
  dialog.exec();
}

}  // namespace vocanto
