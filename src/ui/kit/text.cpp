// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/text.h"

#include "platform/code_page.h"

namespace vocanto {

QString FromCardBytes(std::string_view bytes, std::uint8_t charSet) {
  return QString::fromStdString(DecodeCodePage(bytes, CodePageOfCharSet(charSet)));
}

std::string ToCardBytes(const QString& text, std::uint8_t charSet) {
  return EncodeCodePage(text.toStdString(), CodePageOfCharSet(charSet));
}

}  // namespace vocanto
