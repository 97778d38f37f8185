// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sorted list of cards for a list view: one row per card, its text as shown, and its
// position in the card list as the row's item data (Qt::UserRole). The rows are made by the
// core (SortedCards) once per refill; the view asks only for the rows it shows, and only their
// texts are decoded.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <vector>

#include "cards/sorted_cards.h"

namespace vocanto {

class CardListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Rows showing the cards' texts on `side` of the global state's card list.
  void setRows(std::vector<SortedCard> rows, const Global& global, Direction side);
  // The rows, leaving the model empty, for a change to a few of them before they come back.
  std::vector<SortedCard> takeRows();
  const std::vector<SortedCard>& rows() const { return rows_; }
  // The card-list position of a row.
  std::size_t positionOf(int row) const { return rows_[static_cast<std::size_t>(row)].position; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<SortedCard> rows_;
  const Global* global_ = nullptr;
  std::optional<CardTextDecoder> decode_;
};

}  // namespace vocanto
