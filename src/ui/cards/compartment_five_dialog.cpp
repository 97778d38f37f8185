// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/compartment_five_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "cards/compartment_five_to_one.h"
#include "state/global.h"
#include "ui/cards/side_choice.h"
#include "ui/kit/card_field.h"
#include "ui/kit/card_list_model.h"
#include "ui/kit/fit_to_text.h"

namespace vocanto {

TF5F1Words::TF5F1Words(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kResource, global, background) {
  setWindowTitle(QStringLiteral("Comp. 5 -> Comp. 1"));
  setFixedSize(DialogUnits(252, 168));

  auto* label = new QLabel(QStringLiteral("Select cards"), this);
  label->setGeometry(DialogRect(8, 6, 120, 10));
  count_ = new QLabel(QStringLiteral("0"), this);
  SetControlId(count_, kCountId);
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  count_->setGeometry(DialogRect(128, 6, 40, 10));
  list_ = new QListView(this);
  SetControlId(list_, kListId);
  list_->setGeometry(DialogRect(8, 17, 160, 144));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  model_ = new CardListModel(list_);
  list_->setModel(model_);
  label->setBuddy(list_);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetControlId(ok, kOkId);
  ok->setDefault(true);
  ok->setGeometry(DialogRect(180, 17, 60, 14));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetControlId(cancel, kCancelId);
  cancel->setGeometry(DialogRect(180, 37, 60, 14));

  const SideChoice side = AddSideChoice(this, kGroupId, kMotherId, kForeignId);
  mother_ = side.mother;
  foreign_ = side.foreign;
  WidenToFitTexts({mother_, foreign_}, {side.group, ok, cancel, this});

  connect(ok, &QPushButton::clicked, this, &TF5F1Words::moveSelected);
  connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex&) { moveSelected(); });
  connect(cancel, &QPushButton::clicked, this, [this] { closeWith(kCancelId); });
  connect(mother_, &QRadioButton::clicked, this, &TF5F1Words::refill);
  connect(foreign_, &QRadioButton::clicked, this, &TF5F1Words::refill);

  refill();
  list_->setFocus();
}

void TF5F1Words::refill() {
  if (foreign_->isChecked())
    direction_ = Direction::foreign;
  else if (mother_->isChecked())
    direction_ = Direction::mother;
  global.cards.ResetCursor();
  // The foreign-language direction lists the mother-tongue texts, and the other way round; each
  // in its language's font, as the card fields show them.
  list_->setFont(
      CardFont(direction_ == Direction::foreign ? global.motherFont : global.foreignFont));
  model_->setRows(FifthCompartmentRows(global, direction_));
  // Only the first item is selected.
  if (model_->rowCount() > 0) {
    list_->setCurrentIndex(model_->index(0, 0));
    list_->scrollToTop();
  }
  count_->setText(QString::number(model_->rowCount()));
  (direction_ == Direction::foreign ? foreign_ : mother_)->setChecked(true);
  update();
}

void TF5F1Words::moveSelected() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::size_t> positions;
  positions.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) positions.push_back(model_->positionOf(index.row()));
  MoveToFirstCompartment(global, direction_, positions);
  QApplication::restoreOverrideCursor();
  closeWith(kOkId);
}

void RunCompartment5To1(QWidget* frame, Global& global, const QPixmap& background) {
  TF5F1Words dialog(frame, global, background);
  dialog.exec();
}

}  // namespace vocanto
