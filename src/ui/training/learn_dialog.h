// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learn dialog (3900): shows the selected cards one by one, the mother-tongue text and the
// note at once and the foreign-language text after the learning delay. It tests nothing and
// changes no card; the walk through the cards is the core's.
#pragma once

#include <QPixmap>
#include <QTimer>

#include "ui/kit/app_dialog.h"

namespace vocanto {

class CardField;
class CardLineField;
class CompartmentTag;
class Messages;
class TCards;

// A learning run over the frame: puts the cursor on the first card of the selection (new
// cards, wrong last time, or both), or says there is none; otherwise opens the learn dialog.
void RunLearnRun(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                 int selection);

class TLearnDialog : public TAppDialogs {
  Q_OBJECT

 public:
  // The card list cursor stands where the run goes on (StartLearnRun leaves it on the first
  // card of the selection).
  TLearnDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages,
               int selection);

  // The card on display, null before the first and after the last.
  const TCards* Card() const { return card_; }
  bool RevealPending() const { return revealTimer_.isActive(); }

 protected:
  // Shows the first card before the window appears; with none left it says so and closes
  // ("End", the cancel outcome) without showing.
  bool StartBeforeShowing() override { return ShowNextLearnCard(); }

 private:
  // Puts the next card of the selection on display with its foreign-language text hidden, or
  // at the end of the list says so and closes; false then.
  bool ShowNextLearnCard();
  void RevealForeignText();
  Messages& messages_;
  const int selection_;
  TCards* card_ = nullptr;
  CardField* mother_;
  CardField* foreign_;
  CardLineField* text_;
  CompartmentTag* compartment_;
  QTimer revealTimer_;  // timer 1 of the dialog
};

}  // namespace vocanto
