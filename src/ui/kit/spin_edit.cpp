// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/spin_edit.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "ui/kit/text.h"

namespace vocanto {

// Shows a SpinValue as text plus a scroll bar and turns keys and bar actions into moves of it. All
// input ends in spin_, the single source of truth: a setter, Press() or scrolled() changes it
// first and then calls show(), which rebuilds the bar, the text and the signal from it. The bar's
// own value is never read except for the thumb position when the thumb is released.
TSpinEdit::TSpinEdit(QWidget* parent)
    : QLineEdit(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
  setReadOnly(true);
  bar_->setCursor(Qt::ArrowCursor);
  bar_->setAccessibleName(QTr("Step"));
  // The bar holds the value negated, so that the maximum is at its top: its upper arrow and the
  // part above the thumb (the bar's "sub" actions) add, as "line up" and "page up" do.
  connect(bar_, &QScrollBar::actionTriggered, this, &TSpinEdit::scrolled);
  connect(bar_, &QScrollBar::sliderReleased, this, [this] {
    spin_.ScrollBy(SpinValue::Scroll::thumbReleased, -bar_->sliderPosition());
    show();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
  });
  show();
}

void TSpinEdit::SetRange(std::int32_t minimum, std::int32_t maximum) {
  // Changes the limits alone and leaves spin_.value as it was, so a caller sets the value after
  // the range.
  spin_.minimum = minimum;
  spin_.maximum = maximum;
  show();
}

void TSpinEdit::SetValue(std::int64_t value) {
  spin_.SetValue(value);
  show();
}

void TSpinEdit::SetAll() {
  spin_.SetAll();
  show();
}

void TSpinEdit::SetSpin(const SpinValue& spin) {
  spin_ = spin;
  show();
}

void TSpinEdit::Press(SpinValue::Key key) {
  spin_.Press(key);
  show();
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, SpinValue::Key> kKeys[] = {
      {Qt::Key_Up, SpinValue::Key::up},         {Qt::Key_Down, SpinValue::Key::down},
      {Qt::Key_PageUp, SpinValue::Key::pageUp}, {Qt::Key_PageDown, SpinValue::Key::pageDown},
      {Qt::Key_Home, SpinValue::Key::home},     {Qt::Key_End, SpinValue::Key::end}};
  for (const auto& [qtKey, key] : kKeys) {
    // With a modifier held, Shift+Home for example, the key goes to QLineEdit and keeps its
    // editing meaning.
    if (event->key() == qtKey && event->modifiers() == Qt::NoModifier) {
      Press(key);
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

// Qt emits actionTriggered after moving the slider position but before adopting it as the value,
// so the position set here wins over the bar's own step.
void TSpinEdit::scrolled(int action) {
  using A = QAbstractSlider::SliderAction;
  switch (static_cast<A>(action)) {
    case A::SliderSingleStepSub:
      spin_.ScrollBy(SpinValue::Scroll::lineUp);
      break;
    case A::SliderSingleStepAdd:
      spin_.ScrollBy(SpinValue::Scroll::lineDown);
      break;
    case A::SliderPageStepSub:
      spin_.ScrollBy(SpinValue::Scroll::pageUp);
      break;
    case A::SliderPageStepAdd:
      spin_.ScrollBy(SpinValue::Scroll::pageDown);
      break;
    case A::SliderToMinimum:
      spin_.ScrollBy(SpinValue::Scroll::top);
      break;
    case A::SliderToMaximum:
      spin_.ScrollBy(SpinValue::Scroll::bottom);
      break;
    default:
      return;  // dragging the thumb alone changes nothing
  }
  show();
  // The bar's own step is replaced by the field's value.
  bar_->setSliderPosition(-spin_.value);
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

// Hides QWidget::show(): within this class the name means "refresh from spin_", not "make
// visible".
void TSpinEdit::show() {
  {
    const QSignalBlocker quiet(bar_);
    // The range comes before the value, which the bar would clamp to the old limits. With 1 to 10
    // the bar runs from -10 to 0, where 0 is the extra place for "All".
    bar_->setRange(-spin_.maximum, -(spin_.minimum - 1));
    bar_->setPageStep(spin_.largeStep);
    bar_->setSingleStep(spin_.smallStep);
    bar_->setValue(-spin_.value);
  }
  const QString text = spin_.IsAll() ? QTr("All") : QString::fromStdString(spin_.Text());
  if (text != this->text()) setText(text);
  update();
  // Emitted on each refresh, even if the value is the same, so a slot must not set this field
  // again unconditionally.
  emit valueChanged(spin_.value);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // A field 24 pixels high gets a bar of 16; one of 15 would get 10 and is raised to 12.
  const int w = qMax(12, height() * 2 / 3);
  bar_->setGeometry(width() - w, 0, w, height());
  setTextMargins(0, 0, w, 0);
}

}  // namespace vocanto
