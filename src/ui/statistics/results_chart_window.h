// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Results chart": the training results over the used day records (answers stacked by
// compartment, the share of right answers, new cards) and the card inventory of both
// directions, drawn with Qt Charts; either chart can be saved as a PNG picture.
#pragma once

#include <QDialog>
#include <QString>

class QChartView;
class QTabWidget;

namespace vocanto {

class Global;

class ResultsChartWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSaveId = 4501, kCloseId = 2;
  // "Close" gives its number; Escape and the close box give the toolkit's rejected (0).
  enum class Outcome { rejected = QDialog::Rejected, closed = kCloseId };

  ResultsChartWindow(QWidget* parent, Global& global);

  QChartView* resultsView() const { return results_; }
  QChartView* inventoryView() const { return inventory_; }
  // Saves the chart on show as a PNG file; false when it cannot be written.
  bool savePng(const QString& file) const;
  // Placed over its parent before it first appears, no larger than the screen.
  void setVisible(bool visible) override;

 private:
  void save();

  QTabWidget* tabs_;
  QChartView* results_;
  QChartView* inventory_;
  bool placed_ = false;
};

}  // namespace vocanto
