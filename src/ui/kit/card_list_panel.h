// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sorted card list of the card-list dialogs ("Edit words" and "Compartment 5 ->
// compartment 1"): a caption (and, if asked for, the number of rows) over a list of cards at
// the dialog's left, and the side choice ("Mother tongue" / "Foreign language" in a group) at
// the bottom right, under the dialog's column of buttons. The rows are the core's sorted cards;
// what a side or a double-clicked row means is the dialog's.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <initializer_list>
#include <optional>
#include <vector>

#include "cards/sorted_cards.h"
#include "ui/kit/card_field.h"

class QLabel;
class QListView;
class QPushButton;
class QRadioButton;

namespace vocanto {

class CardListModel;
class TAppDialogs;

// The controls live in the dialog, each with its id, placed in dialog units as the dialog's
// other controls are; the panel owns none of them.
class CardListPanel : public QObject {
  Q_OBJECT

 public:
  struct Ids {
    int list;
    int sideGroup;
    int mother;
    int foreign;
    int count = 0;  // the label with the number of rows; 0: none
  };

  // The caption and the list (the buddy of the caption), made in `dialog` before its buttons.
  CardListPanel(TAppDialogs* dialog, const QString& caption, const Ids& ids,
                QAbstractItemView::SelectionMode selection);

  // The side choice, made after the dialog's column of buttons, so that the Tab key walks the
  // list, the buttons, then the sides. When a caption of the side choice needs more room in
  // the dialog's font, the group, the buttons and the dialog widen with it.
  void addSideChoice(std::initializer_list<QPushButton*> buttons);

  QListView* list() const { return list_; }
  CardListModel* model() const { return model_; }

  // The side the learner has checked, if any.
  std::optional<Direction> checkedSide() const;
  // Shows these rows in the font, the first one current (and alone selected) and at the top,
  // the number of rows in the count label, and `side` checked.
  void show(std::vector<SortedCard> rows, const FontRecord& font, Direction side);
  // The card-list positions of the selected rows, in the order of the list.
  std::vector<std::size_t> selectedPositions() const;

 signals:
  // A click on either side.
  void sideClicked();
  // A double click on a row.
  void rowDoubleClicked();

 private:
  TAppDialogs* dialog_;
  Ids ids_;
  QLabel* count_ = nullptr;
  QListView* list_;
  CardListModel* model_;
  QRadioButton* mother_ = nullptr;
  QRadioButton* foreign_ = nullptr;
};

}  // namespace vocanto
