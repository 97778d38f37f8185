// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/card_form.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/translation.h"
#include "store/cards.h"
#include "ui/character_bar/char_bar.h"
#include "ui/kit/app_dialog.h"
#include "ui/kit/card_field.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Dialog units of the dialog's font, as the dialog computes them.
int unitsAcross(const TAppDialogs* dialog, int units) {
  return dialog->DialogUnits(units, 0).width();
}
int unitsDown(const TAppDialogs* dialog, int units) {
  return dialog->DialogUnits(0, units).height();
}

// A multi-line card field tall enough for three lines of its own font.
void sizeCardField(CardField* field, int width) {
  const int lines = QFontMetrics(field->font()).lineSpacing() * 3;
  const int frame =
      2 * field->frameWidth() + static_cast<int>(2 * field->document()->documentMargin());
  field->setMinimumSize(width, lines + frame);
  // Opens at that height; grows with the dialog.
  field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

}  // namespace

CardForm::CardForm(TAppDialogs* dialog, Global& global, int motherId, int foreignId, int noteId)
    : QObject(dialog), dialog_(dialog) {
  // Made in the order the Tab key walks them: top to bottom, then the buttons. The fields take
  // the user's fonts for their languages.
  auto* motherLabel = new QLabel(QTr("Mother tongue"), dialog);
  mother_ = new CardField(dialog, global, Direction::mother);
  TAppDialogs::SetControlId(mother_, motherId);
  auto* foreignLabel = new QLabel(QTr("Foreign language"), dialog);
  foreign_ = new CardField(dialog, global, Direction::foreign);
  TAppDialogs::SetControlId(foreign_, foreignId);
  auto* noteLabel = new QLabel(QTr("Text"), dialog);
  note_ = new CardLineField(dialog, global, Direction::mother);
  TAppDialogs::SetControlId(note_, noteId);
  TAppDialogs::LabelControl(motherLabel, mother_);
  TAppDialogs::LabelControl(foreignLabel, foreign_);
  TAppDialogs::LabelControl(noteLabel, note_);

  const int width = unitsAcross(dialog, 220);
  sizeCardField(mother_, width);
  sizeCardField(foreign_, width);
  note_->setMinimumWidth(width);
  const int gap = unitsDown(dialog, 6);

  layout_ = new QGridLayout(dialog);
  QGridLayout* layout = layout_;
  layout->setContentsMargins(unitsAcross(dialog, 8), unitsDown(dialog, 6), unitsAcross(dialog, 8),
                             unitsDown(dialog, 7));
  layout->setVerticalSpacing(unitsDown(dialog, 2));
  layout->addWidget(motherLabel, 0, 0);
  layout->addWidget(mother_, 1, 0);
  layout->setRowMinimumHeight(2, gap);
  layout->addWidget(foreignLabel, 3, 0);
  layout->addWidget(foreign_, 4, 0);
  layout->setRowMinimumHeight(5, gap);
  layout->addWidget(noteLabel, 6, 0);
  layout->addWidget(note_, 7, 0);
  layout->setRowMinimumHeight(8, unitsDown(dialog, 8));
  layout->setRowStretch(1, 1);
  layout->setRowStretch(4, 1);

  // The character bar, when the learner has switched it on, types into the foreign field.
  AttachCharacterBar(dialog, global, foreign_);

  mother_->setSelectionOnFocus(CardField::OnFocus::caretToStart);
  note_->setSelectionOnFocus(CardLineField::OnFocus::caretToStart);
  foreign_->setSelectionOnFocus(CardField::OnFocus::savedSelection);
}

void CardForm::addButtons(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(unitsAcross(dialog_, 4));
  row->addStretch();
  for (QPushButton* b : buttons) {
    b->setMinimumWidth(unitsAcross(dialog_, 50));
    row->addWidget(b);
  }
  layout_->addLayout(row, 9, 0);
}

void CardForm::fill(const TCards& texts) {
  mother_->setCardText(texts.GetMotherText());
  foreign_->setCardText(texts.GetForeignText());
  note_->setCardText(texts.GetNote());
}

bool CardForm::TextsHeld(Messages& messages) {
  return mother_->textHeld(messages, Tr("Mother tongue")) &&
         foreign_->textHeld(messages, Tr("Foreign language")) &&
         note_->textHeld(messages, Tr("Text"));
}

void CardForm::caretsToStart() {
  mother_->caretToStart();
  foreign_->caretToStart();
  note_->caretToStart();
}

CardForm::Selection CardForm::rememberedSelection() const {
  const CardField::Selection saved = foreign_->savedSelection();
  return Selection{std::min(saved.anchor, saved.position), std::max(saved.anchor, saved.position)};
}

}  // namespace vocanto
