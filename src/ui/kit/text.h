// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Card texts, names and banners are bytes in a Windows code page; a field shows them decoded
// with the code page of its font's character set, and encodes what the learner types back.
// The window's own texts are translated into the desktop's language.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace vocanto {

// Bytes in the code page of a font character set (0: Windows-1252) as text for a field.
QString FromCardBytes(std::string_view bytes, std::uint8_t charSet = 0);
// Typed text as bytes in that code page; what the code page cannot hold becomes "?".
std::string ToCardBytes(const QString& text, std::uint8_t charSet = 0);

// One of the program's texts (a caption, a label, a button) in the language in force.
QString QTr(const char* text);
// A counted text ("%1 card", "%1 cards") in the language in force, chosen for `n`; the count is
// still to be put in with arg().
QString QTrN(const char* one, const char* many, long long n);

}  // namespace vocanto
