// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two small option dialogs of the current user: the training language (3770), which decides
// the direction training asks in, and the learning delay (4240), after which the learn and
// oral training dialogs reveal the hidden text. Both mark the card file changed on "OK".
#pragma once

#include <QPixmap>

#include "ui/kit/app_dialog.h"

class QRadioButton;
class QSpinBox;

namespace vocanto {

class TTestLanguageDialog : public TAppDialogs {
  Q_OBJECT

 public:
  TTestLanguageDialog(QWidget* parent, Global& global, const QPixmap& background);

 private:
  void ok();

  QRadioButton* mother_;
  QRadioButton* foreign_;
  QRadioButton* both_;
};

class TOptionDelayDialog : public TAppDialogs {
  Q_OBJECT

 public:
  TOptionDelayDialog(QWidget* parent, Global& global, const QPixmap& background);

 private:
  void ok();

  // The up-down control and its buddy edit in one.
  QSpinBox* seconds_;
};

}  // namespace vocanto
