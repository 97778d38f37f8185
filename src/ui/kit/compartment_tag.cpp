// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/compartment_tag.h"

#include <QColor>
#include <QPalette>

#include "state/global.h"
#include "ui/kit/app_dialog.h"
#include "ui/kit/text.h"

namespace vocanto {

// Makes a line edit pass for a label by switching off editing, frame and focus by Tab or click,
// and colours it through its own palette. ShowLabel() only replaces the text, so the look set here
// stays.
CompartmentTag::CompartmentTag(TAppDialogs* dialog, const Global& global, int id)
    : QLineEdit(dialog) {
  TAppDialogs::SetControlId(this, id);
  setReadOnly(true);
  setFrame(false);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignCenter);
  setAccessibleName(QTr("Compartment"));
  // The highlight colour marks where the card stands.
  QPalette tag = palette();
  // Base is the role a line edit fills its field with.
  tag.setColor(QPalette::Base, QColor::fromRgb(global.highlightColour));
  tag.setColor(QPalette::Text, Qt::white);
  setPalette(tag);
}

void CompartmentTag::ShowLabel(std::string_view label) {
  setText(FromCardBytes(label));
}

void CompartmentTag::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // This must follow the base class's handler, which is what makes the selection.
  deselect();
}

}  // namespace vocanto
