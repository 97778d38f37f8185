// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cards/side_choice.h"

#include <QGroupBox>
#include <QRadioButton>

#include "ui/kit/app_dialog.h"

namespace vocanto {

// Places a group box with two radio buttons at fixed dialog units and returns all three. Both
// buttons are children of the dialog, not of the box, and exclude each other through that shared
// parent.
SideChoice AddSideChoice(TAppDialogs* dialog, int groupId, int motherId, int foreignId) {
  auto* group = new QGroupBox(dialog);
  TAppDialogs::SetControlId(group, groupId);
  group->setGeometry(dialog->DialogRect(176, 100, 70, 42));
  // As a sibling, the box must lie beneath the buttons it surrounds.
  group->lower();
  auto* mother = new QRadioButton(QStringLiteral("Mother tongue"), dialog);
  TAppDialogs::SetControlId(mother, motherId);
  mother->setGeometry(dialog->DialogRect(180, 106, 64, 14));
  auto* foreign = new QRadioButton(QStringLiteral("Foreign language"), dialog);
  TAppDialogs::SetControlId(foreign, foreignId);
  foreign->setGeometry(dialog->DialogRect(180, 122, 64, 14));
  return {group, mother, foreign};
}

}  // namespace vocanto
