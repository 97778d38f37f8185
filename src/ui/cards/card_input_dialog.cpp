#include "ui/cards/card_input_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "app/new_words.h"
#include "state/global.h"
#include "ui/widgets/card_field.h"

namespace vocanto {

namespace {

// Dialog units of the dialog's font: a quarter of the average character width across, an
// eighth of the character height down.
int unitsAcross(const QWidget* w, int units) {
  return QFontMetrics(w->font()).averageCharWidth() * units / 4;
}
int unitsDown(const QWidget* w, int units) {
  return QFontMetrics(w->font()).height() * units / 8;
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

TCardInputDialog::TCardInputDialog(QWidget* parent, Global& global, const QPixmap& background,
                                   Messages& messages, CardInputMode mode)
    : TAppDialogs(parent, kResource, global, background), messages_(messages) {
  setWindowTitle(QStringLiteral("Enter new card"));

  // Made in the order the Tab key walks them: top to bottom, then the buttons. The fields take
  // the user's fonts for their languages.
  auto* motherLabel = new QLabel(QStringLiteral("Mother tongue"), this);
  mother_ = new CardField(this, global, CardLanguage::mother);
  SetControlId(mother_, kMotherId);
  auto* foreignLabel = new QLabel(QStringLiteral("Foreign language"), this);
  foreign_ = new CardField(this, global, CardLanguage::foreign);
  SetControlId(foreign_, kForeignId);
  auto* noteLabel = new QLabel(QStringLiteral("Text"), this);
  note_ = new CardLineField(this, global, CardLanguage::mother);
  SetControlId(note_, kNoteId);
  auto* save = new QPushButton(QStringLiteral("Save card"), this);
  SetControlId(save, kSaveId);
  save->setDefault(true);
  auto* end = new QPushButton(QStringLiteral("End"), this);
  SetControlId(end, kEnd);

  const int width = unitsAcross(this, 220);
  sizeCardField(mother_, width);
  sizeCardField(foreign_, width);
  note_->setMinimumWidth(width);
  const int gap = unitsDown(this, 6);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(unitsAcross(this, 4));
  buttons->addStretch();
  for (QPushButton* b : {save, end}) {
    b->setMinimumWidth(unitsAcross(this, 50));
    buttons->addWidget(b);
  }
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(unitsAcross(this, 8), unitsDown(this, 6), unitsAcross(this, 8),
                             unitsDown(this, 7));
  layout->setVerticalSpacing(unitsDown(this, 2));
  layout->addWidget(motherLabel, 0, 0);
  layout->addWidget(mother_, 1, 0);
  layout->setRowMinimumHeight(2, gap);
  layout->addWidget(foreignLabel, 3, 0);
  layout->addWidget(foreign_, 4, 0);
  layout->setRowMinimumHeight(5, gap);
  layout->addWidget(noteLabel, 6, 0);
  layout->addWidget(note_, 7, 0);
  layout->setRowMinimumHeight(8, unitsDown(this, 8));
  layout->addLayout(buttons, 9, 0);
  layout->setRowStretch(1, 1);
  layout->setRowStretch(4, 1);
  // The character bar, when the learner has switched it on, belongs to foreignField().

  connect(save, &QPushButton::clicked, this, &TCardInputDialog::saveCard);
  connect(end, &QPushButton::clicked, this, [this] { closeWith(kEnd); });
  connect(mother_, &CardField::focusGained, this, [this] { mother_->select({}); });
  connect(note_, &CardLineField::focusGained, this, [this] { note_->setCursorPosition(0); });
  foreign_->keepSelectionAcrossFocus();

  if (mode == CardInputMode::refill) {
    mother_->setCardText(global.lastEntry.motherText());
    foreign_->setCardText(global.lastEntry.foreignText());
    note_->setCardText(global.lastEntry.note());
  }
  mother_->setFocus();
}

void TCardInputDialog::showEvent(QShowEvent* event) {
  TAppDialogs::showEvent(event);
  // Every field opens at its start, also when it was refilled.
  caretsToStart();
}

void TCardInputDialog::caretsToStart() {
  mother_->select({});
  foreign_->select({});
  note_->setCursorPosition(0);
}

void TCardInputDialog::reject() {
  closeWith(kEnd);
}

void TCardInputDialog::saveCard() {
  const std::string foreign = foreign_->cardText();
  const std::string mother = mother_->cardText();
  const std::string note = note_->cardText();
  closeWith(SaveNewCard(global, foreign, mother, note, messages_) == CardEntryOutcome::saved
                ? kSaved
                : kIncomplete);
}

TCardInputDialog::Selection TCardInputDialog::rememberedSelection() const {
  const CardField::Selection saved = foreign_->savedSelection();
  return Selection{std::min(saved.anchor, saved.position), std::max(saved.anchor, saved.position)};
}

std::optional<CardEntryOutcome> TCardInputDialog::OutcomeOf(int result) {
  switch (result) {
    case kSaved:
      return CardEntryOutcome::saved;
    case kIncomplete:
      return CardEntryOutcome::incomplete;
    case kEnd:
      return CardEntryOutcome::ended;
    default:
      return std::nullopt;
  }
}

namespace {

class QtCardInputWindows final : public CardInputWindows {
 public:
  QtCardInputWindows(QWidget* frame, Global& global, const QPixmap& background, Messages& messages)
      : frame_(frame), global_(global), background_(background), messages_(messages) {}

  std::optional<CardEntryOutcome> RunCardInput(CardInputMode mode) override {
    TCardInputDialog dialog(frame_, global_, background_, messages_, mode);
    return TCardInputDialog::OutcomeOf(dialog.exec());
  }
  void SetWaitCursor(bool on) override { SetProgramWaitCursor(on); }

 private:
  QWidget* frame_;
  Global& global_;
  const QPixmap& background_;
  Messages& messages_;
};

}  // namespace

void RunNewWords(QWidget* frame, Global& global, const QPixmap& background, Messages& messages) {
  QtCardInputWindows windows(frame, global, background, messages);
  EnterNewWords(global, windows, messages);
}

}  // namespace vocanto
