// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/compartment_five_dialog.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>

#include "cards/compartment_five_to_one.h"
#include "state/global.h"
#include "ui/kit/card_list_panel.h"
#include "ui/kit/text.h"

namespace vocanto {

// Lists the fifth-compartment cards of one direction and sends the selected ones back to the
// first. The side buttons set direction_ through refill(), which rebuilds the list; OK and a
// double click both end in moveSelected(), which uses that same direction_. List and direction
// must therefore change together, or the selected positions would be applied to the wrong
// direction.
TF5F1Words::TF5F1Words(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kResource, global, background) {
  setWindowTitle(QTr("Comp. 5 -> Comp. 1"));
  setFixedSize(DialogUnits(252, 168));

  cards_ = new CardListPanel(this, global, QTr("Select cards"),
                             {kListId, kGroupId, kMotherId, kForeignId, kCountId},
                             QAbstractItemView::ExtendedSelection);
  auto* ok = PushButton(QTr("OK"), kOkId, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(180, 17, 60, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancelId);
  cancel->setGeometry(DialogRect(180, 37, 60, 14));
  cards_->addSideChoice({ok, cancel});

  connect(ok, &QPushButton::clicked, this, &TF5F1Words::moveSelected);
  connect(cards_, &CardListPanel::rowDoubleClicked, this, &TF5F1Words::moveSelected);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  connect(cards_, &CardListPanel::sideClicked, this, &TF5F1Words::refill);

  // The connections above only answer later clicks, so the first list is filled here.
  refill();
  cards_->list()->setFocus();
}

QListView* TF5F1Words::List() const {
  return cards_->list();
}

CardListModel* TF5F1Words::Model() const {
  return cards_->model();
}

void TF5F1Words::refill() {
  // With no side checked, direction_ keeps its value, which on the first fill is foreign.
  if (const std::optional<Direction> side = cards_->checkedSide()) direction_ = *side;
  global.cards.ResetCursor();
  // The foreign-language direction lists the mother-tongue texts, and the other way round; each
  // in its language's font, as the card fields show them. Only the first item is selected.
  const bool foreign = direction_ == Direction::foreign;
  cards_->show(FifthCompartmentRows(global, direction_),
               foreign ? Direction::mother : Direction::foreign,
               foreign ? global.header.motherFont : global.header.foreignFont,
               foreign ? Direction::foreign : Direction::mother);
}

void TF5F1Words::moveSelected() {
  // Override cursors stack in Qt, so this call needs exactly one restore, made before the dialog
  // closes.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A double click moves the whole selection, not just the row clicked. An empty selection is
  // passed on too, and the dialog still closes with ok.
  MoveToFirstCompartment(global, direction_, cards_->selectedPositions());
  QApplication::restoreOverrideCursor();
  CloseWith(Outcome::ok);
}

}  // namespace vocanto
