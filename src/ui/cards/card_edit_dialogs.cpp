// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/card_edit_dialogs.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

#include "cards/card_editing.h"
#include "state/global.h"
#include "ui/kit/card_field.h"
#include "ui/kit/card_list_model.h"
#include "ui/kit/card_list_panel.h"
#include "ui/kit/text.h"

namespace vocanto {

// Lets the user pick a card from a sorted list to edit or delete it, and edits its texts in a
// second dialog. The first dialog hands the card over through global.currentCard, which is set
// only while the second one runs. The list is built from all cards when the dialog opens or the
// side choice is clicked. After an edit or a deletion only the affected row is changed, in the
// rows the model already holds. List rows and card positions are different numbers, and the code
// keeps them apart.
TCardEditDialog::TCardEditDialog(QWidget* parent, Global& global, const QPixmap& background,
                                 Messages& messages)
    : TAppDialogs(parent, kResource, global, background),
      background_(background),
      messages_(messages) {
  setWindowTitle(QTr("Edit card"));
  setFixedSize(DialogUnits(252, 168));

  cards_ = new CardListPanel(this, global, QTr("Select card"),
                             {kListId, kSideGroupId, kMotherId, kForeignId},
                             QAbstractItemView::SingleSelection);
  auto* editButton = PushButton(QTr("Edit"), kEditId, ButtonRole::defaultButton);
  editButton->setGeometry(DialogRect(180, 17, 60, 14));
  auto* remove = PushButton(QTr("Delete card"), kDeleteId);
  remove->setGeometry(DialogRect(180, 37, 60, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancelId);
  cancel->setGeometry(DialogRect(180, 57, 60, 14));
  cards_->addSideChoice({editButton, remove, cancel});

  connect(editButton, &QPushButton::clicked, this, &TCardEditDialog::edit);
  connect(cards_, &CardListPanel::rowDoubleClicked, this, &TCardEditDialog::edit);
  connect(remove, &QPushButton::clicked, this, &TCardEditDialog::deleteCard);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  connect(cards_, &CardListPanel::sideClicked, this, &TCardEditDialog::refill);

  // Comes after the side choice is added, because refill() asks the panel which side is checked.
  refill();
  cards_->list()->setFocus();
}

QListView* TCardEditDialog::List() const {
  return cards_->list();
}

CardListModel* TCardEditDialog::Model() const {
  return cards_->model();
}

// Builds every row anew, since a change of side changes the text shown for each card. The other
// changes go through showChanged().
void TCardEditDialog::refill() {
  global.cards.ResetCursor();
  // With no side checked, the side stored in the shared state stays in force.
  if (const std::optional<Direction> side = cards_->checkedSide()) global.listSide = *side;
  // The list-side texts in their language's font, as the card fields show them.
  const bool foreign = global.listSide == Direction::foreign;
  cards_->show(EditListRows(global), global.listSide,
               foreign ? global.header.foreignFont : global.header.motherFont,
               foreign ? Direction::foreign : Direction::mother);
}

// Takes the rows out of the model, lets the caller correct them, and hands them back for display.
// This spares a rebuild with EditListRows, but the change must leave the rows matching the card
// list, as nothing here compares the two.
void TCardEditDialog::showChanged(const std::function<void(std::vector<SortedCard>&)>& change) {
  global.cards.ResetCursor();
  std::vector<SortedCard> rows = cards_->model()->takeRows();
  change(rows);
  const bool foreign = global.listSide == Direction::foreign;
  cards_->show(std::move(rows), global.listSide,
               foreign ? global.header.foreignFont : global.header.motherFont,
               foreign ? Direction::foreign : Direction::mother);
}

// Gives the card's position in the card list, not its row on screen. The list allows a single
// selection, so the first entry is the only one.
std::optional<std::size_t> TCardEditDialog::selectedPosition() const {
  const std::vector<std::size_t> selected = cards_->selectedPositions();
  if (selected.empty()) return std::nullopt;
  return selected.front();
}

void TCardEditDialog::edit() {
  const std::optional<std::size_t> position = selectedPosition();
  if (!position || *position >= global.cards.Size()) return;
  // Must be set before the dialog is created, because its constructor fills the form from this
  // card.
  global.currentCard = &global.cards.At(*position);
  const QModelIndexList selected = cards_->list()->selectionModel()->selectedIndexes();
  // The row is noted before the dialog runs, while the selection still belongs to the rows on
  // display. ResortCard gets both numbers: the position names the card, the row tells where it was
  // shown.
  const std::optional<std::size_t> row =
      selected.empty() ? std::nullopt : std::optional<std::size_t>(selected.front().row());
  // Whatever the edit dialog ends with, the list is shown anew, from its top; only the edited
  // card can have moved.
  RunDialog<TCardEdit2Dialog>(this, global, background_, messages_);
  // Cleared as soon as the dialog is done, so that no pointer to the card outlives the edit; a
  // later deletion could leave it dangling.
  global.currentCard = nullptr;
  showChanged([&](std::vector<SortedCard>& rows) {
    ResortCard(global, global.listSide, rows, *position, row);
  });
  global.cards.ResetCursor();
}

void TCardEditDialog::deleteCard() {
  const std::optional<std::size_t> position = selectedPosition();
  if (!position) return;
  // When no card was deleted, the list and its selection stay untouched. Otherwise the rows and
  // the position both date from before the deletion, so they still agree when the row is looked
  // up.
  if (AskAndDeleteCard(global, *position, messages_))
    showChanged([&](std::vector<SortedCard>& rows) { RemoveCardRow(rows, *position); });
}

TCardEdit2Dialog::TCardEdit2Dialog(QWidget* parent, Global& global, const QPixmap& background,
                                   Messages& messages)
    : TAppDialogs(parent, kResource, global, background), messages_(messages) {
  setWindowTitle(QTr("Edit card"));
  form_ = new CardForm(this, global, kMotherId, kForeignId, kNoteId);
  auto* save = PushButton(QTr("Save card"), kSaveId, ButtonRole::defaultButton);
  auto* end = PushButton(QTr("End"), kEndId);
  form_->addButtons({save, end});
  connect(save, &QPushButton::clicked, this, &TCardEdit2Dialog::saveCard);
  connect(end, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });

  // Without a current card the form is left unfilled, and saving then only closes the dialog.
  if (global.currentCard != nullptr) form_->fill(*global.currentCard);
  form_->mother()->setFocus();
}

// The carets are placed each time the dialog is shown, after the base class has handled the event.
void TCardEdit2Dialog::showEvent(QShowEvent* event) {
  TAppDialogs::showEvent(event);
  form_->caretsToStart();
}

// A text that cannot be held keeps the dialog open for correction. Once the texts pass that test,
// the dialog closes whatever SaveEditedCard returns, and anything but a saved card is reported as
// cancel.
void TCardEdit2Dialog::saveCard() {
  if (global.currentCard == nullptr) {
    CloseWith(Outcome::cancel);
    return;
  }
  // The dialog stays with what was typed, the character that cannot be held selected.
  if (!form_->TextsHeld(messages_)) return;
  const std::string foreign = form_->foreignField()->cardText();
  const std::string mother = form_->mother()->cardText();
  const std::string note = form_->note()->cardText();
  const EditOutcome outcome =
      SaveEditedCard(global, *global.currentCard, foreign, mother, note, messages_);
  // "Save card" and "End" carry the numbers of OK and Cancel.
  CloseWith(outcome == EditOutcome::saved ? Outcome::ok : Outcome::cancel);
}

}  // namespace vocanto
