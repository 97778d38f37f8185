// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Define foreign language window character bar", dialog 4300: the learner picks the bar's
// characters from a table of all 256 codes of the foreign-language font's code page (or loads
// the Russian or Greek bar), sees up to 16 of them in a preview beside it, and decides whether
// the bar is shown. The dialog works on a copy; "OK" stores it.
#pragma once

#include <QPixmap>
#include <optional>

#include "character_bar/character_bar.h"
#include "ui/kit/app_dialog.h"

class QCheckBox;
class QScrollBar;

namespace vocanto {

class Messages;

class TDefCharBar : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 4300;
  static constexpr int kScrollBarId = 4301, kDeleteId = 4302, kShowId = 4303, kRussianId = 4304,
                       kGreekId = 4305, kPresetsTextId = 4306, kClearId = 4307;

  TDefCharBar(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

  const BarWorkingCopy& WorkingCopy() const { return bar_; }
  const DefinitionLayout& Layout() const { return layout_; }
  int CellSize() const { return d_; }
  const WindowMetrics& Metrics() const { return metrics_; }
  // The table cell with the press highlight, if any.
  std::optional<TableCell> Highlighted() const { return highlight_; }
  // The centre of a table cell, in the dialog's client coordinates.
  QPoint CellCentre(TableCell cell) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::optional<TableCell> cellAt(const QPoint& point) const;
  void setHighlight(std::optional<TableCell> cell);
  // After a change of the working copy: the scroll bar's range and position, and the preview.
  void refresh();
  void loadPreset(BarPreset preset);

  Messages& messages_;
  BarWorkingCopy bar_;
  WindowMetrics metrics_;
  int d_;
  QFont barFont_;
  std::uint8_t charSet_;
  DefinitionLayout layout_;
  std::optional<TableCell> highlight_;
  QCheckBox* show_;
  QScrollBar* scroll_;
  QWidget* preview_;
};

}  // namespace vocanto
