// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sorted list of cards for a list view: one row per card, its text as shown, and its
// position in the card list as the row's item data (Qt::UserRole). The rows are made by the
// core (SortedCards) once per refill; the view asks only for the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "cards/sorted_cards.h"

namespace vocanto {

class CardListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void setRows(std::vector<SortedCard> rows);
  const std::vector<SortedCard>& rows() const { return rows_; }
  // The card-list position of a row.
  std::size_t positionOf(int row) const { return rows_[static_cast<std::size_t>(row)].position; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<SortedCard> rows_;
};

}  // namespace vocanto
