// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/card_list_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/kit/app_dialog.h"
#include "ui/kit/card_list_model.h"
#include "ui/kit/fit_to_text.h"
#include "ui/kit/text.h"

namespace vocanto {

// Builds the list controls as children of the dialog and keeps plain pointers to them; Qt's parent
// links delete them, the model along with the list. show() fills the list through the model, and
// selectedPositions() reads the selection back through it. The side choice exists only after
// addSideChoice(), and until then its two pointers are null, which checkedSide() and show() both
// allow for. Clicks and double clicks leave as signals, without the panel acting on them.
CardListPanel::CardListPanel(TAppDialogs* dialog, const Global& global, const QString& caption,
                             const Ids& ids, QAbstractItemView::SelectionMode selection)
    : QObject(dialog), dialog_(dialog), global_(global), ids_(ids) {
  auto* label = new QLabel(caption, dialog);
  // The count, when there is one, takes the right end of the caption's line.
  label->setGeometry(dialog->DialogRect(8, 6, ids.count != 0 ? 120 : 150, 10));
  if (ids.count != 0) {
    count_ = new QLabel(QStringLiteral("0"), dialog);
    TAppDialogs::SetControlId(count_, ids.count);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->setAccessibleDescription(QTr("Number of cards"));
    // The shortened caption ends at 8 + 120 = 128, where the count begins; the count ends at 168,
    // the list's right edge (8 + 160).
    count_->setGeometry(dialog->DialogRect(128, 6, 40, 10));
  }
  list_ = new QListView(dialog);
  TAppDialogs::SetControlId(list_, ids.list);
  list_->setGeometry(dialog->DialogRect(8, 17, 160, 144));
  list_->setSelectionMode(selection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);  // many cards scroll without measuring every row
  model_ = new CardListModel(list_);
  list_->setModel(model_);
  TAppDialogs::LabelControl(label, list_);
  connect(list_, &QListView::doubleClicked, this,
          [this](const QModelIndex&) { emit rowDoubleClicked(); });
}

void CardListPanel::addSideChoice(std::initializer_list<QPushButton*> buttons) {
  auto* group = new QGroupBox(dialog_);
  TAppDialogs::SetControlId(group, ids_.sideGroup);
  group->setAccessibleName(QTr("Sorted by"));
  group->setGeometry(dialog_->DialogRect(176, 100, 70, 42));
  // The frame is a sibling of the radio buttons, not their parent, so it goes to the bottom of the
  // stack, where it cannot cover them.
  group->lower();
  mother_ = new QRadioButton(QTr("Mother tongue"), dialog_);
  TAppDialogs::SetControlId(mother_, ids_.mother);
  mother_->setGeometry(dialog_->DialogRect(180, 106, 64, 14));
  foreign_ = new QRadioButton(QTr("Foreign language"), dialog_);
  TAppDialogs::SetControlId(foreign_, ids_.foreign);
  foreign_->setGeometry(dialog_->DialogRect(180, 122, 64, 14));

  // All of these grow by the same amount as the radio buttons, so the column keeps a common right
  // edge.
  std::vector<QWidget*> around{group};
  around.insert(around.end(), buttons.begin(), buttons.end());
  around.push_back(dialog_);
  WidenToFitTexts({mother_, foreign_}, around);

  // clicked() comes from the user and not from setChecked(), so show() can check a side without
  // emitting sideClicked().
  connect(mother_, &QRadioButton::clicked, this, &CardListPanel::sideClicked);
  connect(foreign_, &QRadioButton::clicked, this, &CardListPanel::sideClicked);
}

// Empty before addSideChoice() and while neither button is checked.
std::optional<Direction> CardListPanel::checkedSide() const {
  if (foreign_ != nullptr && foreign_->isChecked()) return Direction::foreign;
  if (mother_ != nullptr && mother_->isChecked()) return Direction::mother;
  return std::nullopt;
}

void CardListPanel::show(std::vector<SortedCard> rows, Direction texts, const FontRecord& font,
                         Direction side) {
  list_->setFont(CardFont(font));
  model_->setRows(std::move(rows), global_, texts);
  // With no rows there is no index to make current, and the count shows 0.
  if (model_->rowCount() > 0) {
    list_->setCurrentIndex(model_->index(0, 0));
    list_->scrollToTop();
  }
  if (count_ != nullptr) count_->setText(QString::number(model_->rowCount()));
  // The pointer is null when the dialog has no side choice; then nothing is checked.
  if (QRadioButton* checked = side == Direction::foreign ? foreign_ : mother_)
    checked->setChecked(true);
  dialog_->update();
}

std::vector<std::size_t> CardListPanel::selectedPositions() const {
  // The selection model promises no order by row: rows picked as 4, then 1 must still come back as
  // 1, 4.
  QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::size_t> positions;
  positions.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) positions.push_back(model_->positionOf(index.row()));
  return positions;
}

}  // namespace vocanto
