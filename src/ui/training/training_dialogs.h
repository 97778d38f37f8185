// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The training dialogs: written training (3800), where the learner types the asked side and the
// program judges it, and oral training (3820), where the answer is revealed after the learning
// delay and the learner judges himself. The picking, the judging and the moves are the core's
// TrainingRun.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <cstdint>

#include "training/scheduling.h"
#include "ui/kit/app_dialog.h"

class QLineEdit;
class QPushButton;

namespace vocanto {

class CardField;
class CardLineField;
class CompartmentTag;
class Messages;
class TCharBar;

// Opens the written or the oral training dialog over the frame and runs it
// until no card is due or the learner ends it. Any other kind, which only a damaged card file
// can give, trains in writing.
void RunTraining(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                 TrainingKind kind);

// What the two training dialogs share. The fields keep their language whatever the direction:
// question and note are mother-tongue fields, the answer field the foreign-language one; only
// the labels above them and the texts change.
class TTrainingDialog : public TAppDialogs {
  Q_OBJECT

 public:
  // The card on display, null before the first and after the last.
  TCards* Card() const { return run_.Card(); }

 protected:
  // Control ids are the resource id plus a fixed offset, in both dialogs.
  TTrainingDialog(QWidget* parent, int resourceId, Global& global, const QPixmap& background,
                  Messages& messages, TrainingKind kind);

  // Shows the first card before the window appears; with none due it says "No further cards !!"
  // and closes ("End", the cancel outcome) without showing.
  bool StartBeforeShowing() override;

  // Puts the next due card on display; false (and the dialog closed) when none is left.
  virtual bool ShowNextCard();
  // The verdict on the card on display, then the next card.
  void Judge(bool right);
  QPushButton* AddButton(const QString& text, int id, int x, ButtonRole role = ButtonRole::plain,
                         int width = 56);

  TrainingRun run_;
  Messages& messages_;
  const QPixmap& background_;
  QLineEdit* questionLabel_;
  CardField* question_;
  QLineEdit* answerLabel_;
  CardField* answer_;
  CardLineField* note_;
  CompartmentTag* compartment_;

 private:
  // After the first card: for written training the character bar.
  virtual void afterFirstCard() {}
};

class TTestWrittenDialog : public TTrainingDialog {
  Q_OBJECT

 public:
  TTestWrittenDialog(QWidget* parent, Global& global, const QPixmap& background,
                     Messages& messages);

 protected:
  bool ShowNextCard() override;

 private:
  void JudgeWrittenAnswer();
  void afterFirstCard() override;
  // The character bar of the answer field. It types at the selection the answer field saved
  // when it lost the focus, which is why that selection is kept and given back.
  void showCharacterBar();

  TCharBar* bar_;  // a child of the dialog, made with it
};

class TTestOralDialog : public TTrainingDialog {
  Q_OBJECT

 public:
  TTestOralDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

  bool RevealPending() const { return revealTimer_.isActive(); }

 protected:
  bool ShowNextCard() override;

 private:
  void RevealAnswer();

  QTimer revealTimer_;  // timer 1 of the dialog
};

}  // namespace vocanto
