// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/card_list_model.h"

#include "state/global.h"

namespace vocanto {

// Serves sorted cards to a Qt view from rows that hold positions in the global card list. setRows
// stores a pointer to Global, so that object must outlive the model's use of it, and data reads
// the card through it at each request.
void CardListModel::setRows(std::vector<SortedCard> rows, const Global& global, Direction side) {
  beginResetModel();
  rows_ = std::move(rows);
  global_ = &global;
  decode_.emplace(global, side);
  endResetModel();
}

std::vector<SortedCard> CardListModel::takeRows() {
  beginResetModel();
  std::vector<SortedCard> rows = std::move(rows_);
  // A moved-from vector has no promised contents; clearing it makes rowCount give 0.
  rows_.clear();
  endResetModel();
  return rows;
}

int CardListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const SortedCard& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    // One line per item, as a list box shows a text with line breaks.
    if (global_ == nullptr || !decode_ || row.position >= global_->cards.Size()) return {};
    QString text = QString::fromStdString((*decode_)(global_->cards.At(row.position)));
    // The pair goes first, or CR LF would leave a stray CR before the space.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
  }
  if (role == Qt::UserRole) return QVariant::fromValue<qulonglong>(row.position);
  return {};
}

}  // namespace vocanto
