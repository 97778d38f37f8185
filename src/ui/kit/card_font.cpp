// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/card_font.h"

#include <QGuiApplication>
#include <QScreen>

#include "options/font_choice.h"

namespace vocanto {

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int perInch = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
  return perInch > 0 ? perInch : 96;
}

QFont CardFont(const FontRecord& record) {
  // The record may come from a file: the choice made of it is always a showable one.
  const FontChoice choice = ChoiceOfRecord(record, ScreenDotsPerInch());
  QFont font(choice.face.empty() ? QStringLiteral("Sans Serif")
                                 : QString::fromLatin1(choice.face.c_str()));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelHeightOfRecord(record, ScreenDotsPerInch()));
  font.setWeight(static_cast<QFont::Weight>(choice.weight));
  font.setItalic(choice.italic);
  return font;
}

}  // namespace vocanto
