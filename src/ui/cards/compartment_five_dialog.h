// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Comp. 5 -> Comp. 1", dialog 4200: the cards in compartment 5 of one direction, of which the
// selected ones go back to compartment 1. The rules live in cards/compartment_five_to_one.h.
#pragma once

#include <QPixmap>
#include <cstdint>

#include "state/global.h"
#include "ui/kit/app_dialog.h"

class QListView;

namespace vocanto {

class CardListModel;
class CardListPanel;

class TF5F1Words : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 4200;
  static constexpr int kListId = 4201, kCountId = 4202, kGroupId = 4203, kMotherId = 4204,
                       kForeignId = 4205, kOkId = 1, kCancelId = 2;

  TF5F1Words(QWidget* parent, Global& global, const QPixmap& background);

  QListView* List() const;
  CardListModel* Model() const;
  Direction GetDirection() const { return direction_; }

 private:
  void refill();
  void moveSelected();

  CardListPanel* cards_;
  Direction direction_ = Direction::foreign;  // its own: the foreign language at every opening
};

}  // namespace vocanto
