// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/text.h"

#include "platform/code_page.h"
#include "platform/translation.h"

namespace vocanto {

// Joins Qt strings to the UTF-8 functions of the platform layer, for card bytes and for translated
// texts.
QString FromCardBytes(std::string_view bytes, std::uint8_t charSet) {
  return QString::fromStdString(DecodeCodePage(bytes, CodePageOfCharSet(charSet)));
}

std::string ToCardBytes(const QString& text, std::uint8_t charSet) {
  return EncodeCodePage(text.toStdString(), CodePageOfCharSet(charSet));
}

QString QTr(const char* text) {
  return QString::fromUtf8(TrUtf8(text));
}

QString QTrN(const char* one, const char* many, long long n) {
  // A negative count becomes 0 first, since the cast would turn -1 into the largest unsigned long.
  return QString::fromUtf8(TrUtf8Plural(one, many, n < 0 ? 0UL : static_cast<unsigned long>(n)));
}

}  // namespace vocanto
