// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compartment tag of the learn and training dialogs: where the card on display stands
// ("New card", "Comp. N"), white on the highlight colour in the dialog's top right corner.
#pragma once

#include <QLineEdit>
#include <string_view>

namespace vocanto {

class Global;
class TAppDialogs;

// A read-only edit without a frame that reads as a label. It takes no focus unless the dialog
// gives it some (oral training holds the focus there until the reveal), and then shows nothing
// selected: a dialog that appears gives its focus widget a focus event as if tabbed to, and a
// line edit would select all its text for that.
class CompartmentTag : public QLineEdit {
 public:
  // The tag in `dialog` with the control id `id`; the dialog places it.
  CompartmentTag(TAppDialogs* dialog, const Global& global, int id);

  // The core's label of the card (plain ASCII).
  void ShowLabel(std::string_view label);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vocanto
