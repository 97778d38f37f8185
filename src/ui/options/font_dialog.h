// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Define window fonts & keyboards", dialog 4260: the user's font and keyboard layout for each
// language. "Change Font" puts the chosen font in force at once (not undone by "Cancel", not
// marking the card file changed); "OK" takes the layouts chosen in the two lists and marks
// the card file changed.
#pragma once

#include <QPixmap>
#include <vector>

#include "options/fonts_keyboards.h"
#include "ui/kit/app_dialog.h"

class QComboBox;
class QLineEdit;

namespace vocanto {

class TOptionFontDialog : public TAppDialogs {
  Q_OBJECT

 public:
  static constexpr int kResource = 4260;
  static constexpr int kMotherFace = 4263, kForeignFace = 4264, kMotherChange = 4265,
                       kForeignChange = 4266, kMotherGroup = 4267, kForeignGroup = 4268,
                       kForeignList = 4271, kMotherList = 4272, kMotherGroupLabel = 4275,
                       kForeignGroupLabel = 4276, kForeignKeyboardLabel = 4277,
                       kMotherKeyboardLabel = 4278;

  TOptionFontDialog(QWidget* parent, Global& global, const QPixmap& background);

  // The installed-layout table the lists refer to while the dialog is open.
  const std::vector<LayoutHandle>& LayoutTable() const { return table_; }

 private:
  void changeFont(bool foreign);
  void showFaces();
  void ok();

  std::vector<LayoutHandle> table_;
  QLineEdit* motherFace_;
  QLineEdit* foreignFace_;
  QComboBox* motherList_;
  QComboBox* foreignList_;
};

}  // namespace vocanto
