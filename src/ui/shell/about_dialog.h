// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box, dialog 4100.
#pragma once

#include "ui/kit/app_dialog.h"

namespace vocanto {

class TAppAboutDialog : public TAppDialogs {
  Q_OBJECT

 public:
  TAppAboutDialog(QWidget* parent, Global& global, const QPixmap& background);
};

}  // namespace vocanto
