// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice of a KVTML file's two languages before its import (4370): which identifier is
// the mother tongue and which the foreign language, each chosen from the file's names.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "exchange/kvtml.h"
#include "ui/kit/app_dialog.h"

class QComboBox;

namespace vocanto {

class TKvtmlIdentifiersDialog : public TAppDialogs {
  Q_OBJECT

 public:
  // At least two identifiers, each with its line (KvtmlIdentifierLabels). The first is offered
  // as the mother tongue, the second as the foreign language.
  TKvtmlIdentifiersDialog(QWidget* parent, Global& global, const QPixmap& background,
                          const std::vector<KvtmlIdentifier>& identifiers,
                          const std::vector<std::string>& labels);

  // After "OK": the chosen ids.
  const std::string& motherId() const { return mother_; }
  const std::string& foreignId() const { return foreign_; }

 private:
  void accept() override;

  const std::vector<KvtmlIdentifier>& identifiers_;
  QComboBox* motherList_;
  QComboBox* foreignList_;
  std::string mother_, foreign_;
};

}  // namespace vocanto
