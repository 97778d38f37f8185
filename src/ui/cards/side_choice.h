// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The side choice right of a card list ("Mother tongue" / "Foreign language" in a group), as the
// card-list dialogs place it.
#pragma once

class QGroupBox;
class QRadioButton;

namespace vocanto {

class TAppDialogs;

struct SideChoice {
  QGroupBox* group;
  QRadioButton* mother;
  QRadioButton* foreign;
};

SideChoice AddSideChoice(TAppDialogs* dialog, int groupId, int motherId, int foreignId);

}  // namespace vocanto
