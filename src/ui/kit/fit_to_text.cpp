// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/fit_to_text.h"

#include <QWidget>
#include <algorithm>

namespace vocanto {

void WidenToFitTexts(const std::vector<QWidget*>& controls, const std::vector<QWidget*>& around) {
  int extra = 0;
  for (QWidget* control : controls)
    extra = std::max(extra, control->sizeHint().width() - control->width());
  if (extra <= 0) return;
  for (QWidget* control : controls) control->resize(control->width() + extra, control->height());
  for (QWidget* widget : around) {
    const QSize size(widget->width() + extra, widget->height());
    if (widget->minimumSize() == widget->maximumSize())
      widget->setFixedSize(size);
    else
      widget->resize(size);
  }
}

}  // namespace vocanto
