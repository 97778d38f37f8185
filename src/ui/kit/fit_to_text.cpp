// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/fit_to_text.h"

#include <QWidget>
#include <algorithm>

namespace vocanto {

// Both functions compare each control's size hint with its present width and apply the largest
// shortfall to all of them, so a column keeps its common right edge. With widths of 100 and hints
// of 110 and 130, each grows by 30. Nothing changes when every text fits.
void WidenToFitTexts(const std::vector<QWidget*>& controls, const std::vector<QWidget*>& around) {
  int extra = 0;
  for (QWidget* control : controls)
    extra = std::max(extra, control->sizeHint().width() - control->width());
  if (extra <= 0) return;
  for (QWidget* control : controls) control->resize(control->width() + extra, control->height());
  for (QWidget* widget : around) {
    const QSize size(widget->width() + extra, widget->height());
    // Equal minimum and maximum sizes mean a fixed size, which resize() alone could not exceed.
    if (widget->minimumSize() == widget->maximumSize())
      widget->setFixedSize(size);
    else
      widget->resize(size);
  }
}

void WidenLabelColumn(QWidget* dialog, const std::vector<QWidget*>& labels) {
  int extra = 0, right = 0;
  for (QWidget* label : labels) {
    extra = std::max(extra, label->sizeHint().width() - label->width());
    right = std::max(right, label->geometry().right());
  }
  if (extra <= 0) return;
  for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Only controls that start beyond the labels' rightmost pixel move; those below or above the
    // column stay put.
    if (std::find(labels.begin(), labels.end(), child) != labels.end())
      child->resize(child->width() + extra, child->height());
    else if (child->x() > right)
      child->move(child->x() + extra, child->y());
  }
  const QSize size(dialog->width() + extra, dialog->height());
  if (dialog->minimumSize() == dialog->maximumSize())
    dialog->setFixedSize(size);
  else
    dialog->resize(size);
}

}  // namespace vocanto
