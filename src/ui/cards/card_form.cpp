#include "ui/cards/card_form.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "store/cards.h"
#include "ui/shell/app_dialog.h"
#include "ui/widgets/card_field.h"

namespace vocanto {

namespace {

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

void SetFieldSelection(CardField* field, int anchor, int position) {
  QTextCursor cursor = field->textCursor();
  const int last = cursor.document()->characterCount() - 1;
  cursor.setPosition(std::clamp(anchor, 0, last));
  cursor.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
  field->setTextCursor(cursor);
}

CardForm::CardForm(TAppDialogs* dialog, Global& global, int motherId, int foreignId, int noteId)
    : QObject(dialog), dialog_(dialog) {
  // Made in the order the Tab key walks them: top to bottom, then the buttons. The fields take
  // the user's fonts for their languages.
  auto* motherLabel = new QLabel(QStringLiteral("Mother tongue"), dialog);
  mother_ = new CardField(dialog, global, CardLanguage::mother);
  TAppDialogs::SetControlId(mother_, motherId);
  auto* foreignLabel = new QLabel(QStringLiteral("Foreign language"), dialog);
  foreign_ = new CardField(dialog, global, CardLanguage::foreign);
  TAppDialogs::SetControlId(foreign_, foreignId);
  auto* noteLabel = new QLabel(QStringLiteral("Text"), dialog);
  note_ = new CardLineField(dialog, global, CardLanguage::mother);
  TAppDialogs::SetControlId(note_, noteId);

  const int width = dialog->DialogUnits(220, 0).width();
  sizeCardField(mother_, width);
  sizeCardField(foreign_, width);
  note_->setMinimumWidth(width);
  const int gap = dialog->DialogUnits(0, 6).height();

  layout_ = new QGridLayout(dialog);
  QGridLayout* layout = layout_;
  const QSize margin = dialog->DialogUnits(8, 6);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(),
                             dialog->DialogUnits(0, 7).height());
  layout->setVerticalSpacing(dialog->DialogUnits(0, 2).height());
  layout->addWidget(motherLabel, 0, 0);
  layout->addWidget(mother_, 1, 0);
  layout->setRowMinimumHeight(2, gap);
  layout->addWidget(foreignLabel, 3, 0);
  layout->addWidget(foreign_, 4, 0);
  layout->setRowMinimumHeight(5, gap);
  layout->addWidget(noteLabel, 6, 0);
  layout->addWidget(note_, 7, 0);
  layout->setRowMinimumHeight(8, dialog->DialogUnits(0, 8).height());
  layout->setRowStretch(1, 1);
  layout->setRowStretch(4, 1);

  connect(mother_, &CardField::focusGained, this, [this] { SetFieldSelection(mother_, 0, 0); });
  connect(note_, &CardLineField::focusGained, this, [this] { note_->setCursorPosition(0); });
  connect(foreign_, &CardField::focusLost, this, [this] {
    const QTextCursor cursor = foreign_->textCursor();
    remembered_ = Selection{cursor.selectionStart(), cursor.selectionEnd()};
  });
  connect(foreign_, &CardField::focusGained, this,
          [this] { SetFieldSelection(foreign_, remembered_.start, remembered_.end); });
}

void CardForm::AddButtons(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(dialog_->DialogUnits(4, 0).width());
  row->addStretch();
  for (QPushButton* b : buttons) {
    b->setMinimumWidth(dialog_->DialogUnits(50, 0).width());
    row->addWidget(b);
  }
  layout_->addLayout(row, 9, 0);
}

void CardForm::fill(const TCards& texts) {
  mother_->setCardText(texts.motherText());
  foreign_->setCardText(texts.foreignText());
  note_->setCardText(texts.note());
}

void CardForm::caretsToStart() {
  SetFieldSelection(mother_, 0, 0);
  SetFieldSelection(foreign_, 0, 0);
  note_->setCursorPosition(0);
}

}  // namespace vocanto
