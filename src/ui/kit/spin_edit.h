// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The spin field: a read-only edit field with its own vertical scroll bar that shows a number
// between a minimum and a maximum, or "All" one below the minimum. The arrow, page, Home and
// End keys and the scroll bar move it by the rules of SpinValue.
#pragma once

#include <QLineEdit>

#include "dictionary/spin_value.h"

class QScrollBar;

namespace vocanto {

class TSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  const SpinValue& Spin() const { return spin_; }
  // The range; the value is kept and shown again through SetValue.
  void SetRange(std::int32_t minimum, std::int32_t maximum);
  void SetValue(std::int64_t value);
  // "All", directly.
  void SetAll();
  // Takes over a whole spin state (range, value, steps).
  void SetSpin(const SpinValue& spin);
  std::int32_t Value() const { return spin_.value; }
  // Moves as the key would, as if pressed in the field.
  void Press(SpinValue::Key key);
  QScrollBar* ScrollBar() const { return bar_; }

 signals:
  void valueChanged(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void scrolled(int action);
  void show();

  SpinValue spin_;
  QScrollBar* bar_;
};

}  // namespace vocanto
