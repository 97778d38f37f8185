// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/options/option_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "options/training_language.h"
#include "state/global.h"
#include "training/learning.h"
#include "ui/kit/fit_to_text.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Builds two dialogs that follow the same pattern: the constructor loads the current setting from
// global.header into the controls, and ok() writes it back through a setter and then closes.
// Nothing is written while the user is still choosing, so closing the delay dialog with "Cancel"
// leaves the setting as it was.
constexpr int kLanguageResource = 3770;
constexpr int kMotherTongueButton = 3772, kForeignLanguageButton = 3773,
              kBothLanguagesButton = 3774, kLanguageGroup = 3775;
constexpr int kDelayResource = 4240;
constexpr int kUpDown = 4241, kBuddy = 4242, kDelayText = 4244;
// The delay dialog uses both; the language dialog has no cancel button and uses only kOk.
constexpr int kOk = 1, kCancel = 2;

}  // namespace

TTestLanguageDialog::TTestLanguageDialog(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kLanguageResource, global, background) {
  setWindowTitle(QTr("Training language"));
  setFixedSize(DialogUnits(170, 67));

  // The group box only frames the choices, and is not shown; the buttons are the dialog's own
  // children, so they exclude one another.
  auto* group = new QGroupBox(this);
  SetControlId(group, kLanguageGroup);
  group->setGeometry(DialogRect(6, 4, 104, 56));
  group->hide();
  group->setAccessibleName(QTr("Training language"));

  const auto radio = [this](const QString& text, int id, int y) {
    auto* r = new QRadioButton(text, this);
    SetControlId(r, id);
    // The three rows start at 10, 26 and 42 and are 12 high, so the last ends at 54, inside the
    // frame that runs from 4 to 60.
    r->setGeometry(DialogRect(12, y, 96, 12));
    return r;
  };
  mother_ = radio(QTr("Mother tongue"), kMotherTongueButton, 10);
  foreign_ = radio(QTr("Foreign language"), kForeignLanguageButton, 26);
  both_ = radio(QTr("Both languages"), kBothLanguagesButton, 42);

  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(116, 10, 46, 14));
  connect(ok, &QPushButton::clicked, this, &TTestLanguageDialog::ok);

  // One button is checked in every case, as the last branch takes any value other than both and
  // mother. Radio buttons with the same parent exclude one another and a click cannot clear the
  // checked one, so ok() finds exactly one choice.
  if (global.header.trainingLanguage == TrainingLanguage::both)
    both_->setChecked(true);
  else if (global.header.trainingLanguage == TrainingLanguage::mother)
    mother_->setChecked(true);
  else
    foreign_->setChecked(true);
}

void TTestLanguageDialog::ok() {
  if (both_->isChecked())
    SetTrainingLanguage(global, TrainingLanguage::both);
  else if (foreign_->isChecked())
    SetTrainingLanguage(global, TrainingLanguage::foreign);
  else if (mother_->isChecked())
    SetTrainingLanguage(global, TrainingLanguage::mother);
  CloseWith(Outcome::ok);
}

TOptionDelayDialog::TOptionDelayDialog(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kDelayResource, global, background) {
  setWindowTitle(QTr("Learning delay time"));
  setFixedSize(DialogUnits(176, 70));

  auto* text = new QLabel(QTr("Learn and Oral training\ndelay time in seconds"), this);
  SetControlId(text, kDelayText);
  text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  text->setGeometry(DialogRect(6, 10, 112, 20));

  seconds_ = new QSpinBox(this);
  SetControlId(seconds_, kUpDown);
  // The buddy edit: numbers only, right-aligned.
  if (auto* buddy = seconds_->findChild<QLineEdit*>()) SetControlId(buddy, kBuddy);
  seconds_->setAlignment(Qt::AlignRight);
  // The range must be set before the value: a spin box clamps what it is given to the limits in
  // force, which would otherwise be Qt's default of 0 to 99.
  seconds_->setRange(kMinLearningDelaySeconds, kMaxLearningDelaySeconds);
  seconds_->setValue(LearningDelaySeconds(global.header.learningDelay));
  seconds_->setGeometry(DialogRect(126, 13, 34, 14));
  LabelControl(text, seconds_);
  // The inner edit is a widget of its own to a screen reader, so it gets the spin box's name too.
  // This comes after LabelControl so that the name copied is the one in force once the label is
  // attached.
  if (auto* buddy = seconds_->findChild<QLineEdit*>())
    buddy->setAccessibleName(seconds_->accessibleName());

  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(30, 46, 50, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancel);
  // The buttons span 30 to 80 and 96 to 146 of 176 units, which leaves 30 on either side.
  cancel->setGeometry(DialogRect(96, 46, 50, 14));
  WidenLabelColumn(this, {text});
  connect(ok, &QPushButton::clicked, this, &TOptionDelayDialog::ok);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  seconds_->setFocus();
}

void TOptionDelayDialog::ok() {
  // What is typed counts even while the caret is still in the field.
  seconds_->interpretText();
  // value() lies within the range set in the constructor, whatever was typed, so the setter gets
  // no number outside the two limits.
  SetLearningDelay(global, seconds_->value());
  CloseWith(Outcome::ok);
}

}  // namespace vocanto
