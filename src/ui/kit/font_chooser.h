// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's font chooser: a script ("Western", "Cyrillic", ...), the font families that
// can show it, their styles, a size of 8 to 12 points, a sample line in that script, "OK" and
// "Cancel". Only fonts the system has can be chosen.
#pragma once

#include <QDialog>

#include "options/font_choice.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace vocanto {

class FontChooser : public QDialog {
  Q_OBJECT

 public:
  FontChooser(QWidget* parent, const FontChoice& initial);

  // The choice on display (the script's character set, the family, style and size).
  FontChoice choice() const;

  QComboBox* scriptBox() const { return script_; }
  QListWidget* familyList() const { return families_; }
  QComboBox* styleBox() const { return style_; }
  QComboBox* sizeBox() const { return size_; }
  QLabel* sample() const { return sample_; }

 private:
  void fillFamilies(const QString& wanted);
  void fillStyles(const FontChoice& wanted);
  void showSample();

  QComboBox* script_;
  QListWidget* families_;
  QComboBox* style_;
  QComboBox* size_;
  QLabel* sample_;
};

}  // namespace vocanto
