// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Daily Statistics", dialog 4000, seven day records a page; and "Compartment contents", the
// card inventory, dialog 4120. Both show the cell texts of the core (statistics/).
#pragma once

#include <QPixmap>

#include "ui/kit/app_dialog.h"

namespace vocanto {

class TStatDayDialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 4000;
  static constexpr int kPageBackId = 4001, kPageAheadId = 4002, kEndId = 2;
  // Cell ids of column k: weekday 10700 + 2k, date 10701 + 2k; the others 10000 + 100k plus
  // these offsets.
  static constexpr int kCardsOffset[4] = {0, 2, 4, 6};  // compartments 1..4
  static constexpr int kNewTodayOffset = 8, kTotalOffset = 10;

  TStatDayDialog(QWidget* parent, Global& global, const QPixmap& background, int pageStart = 0);

  int PageStart() const { return pageStart_; }

 private:
  void fillPage();
  void setCell(int id, const std::string& text);

  int pageStart_;
};

class TStatFachDialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 4120;
  static constexpr int kForeignFirstId = 4121, kMotherFirstId = 4137, kOkId = 1;

  TStatFachDialog(QWidget* parent, Global& global, const QPixmap& background);
};

}  // namespace vocanto
