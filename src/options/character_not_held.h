// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the learner is told when a typed character cannot be kept: card texts are bytes in the
// code page of their font's script, and a character that code page cannot hold would become
// "?", so it is refused before anything is stored, with the character, the field and the
// scripts whose fonts hold it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace vocanto {

// The scripts of the font chooser (see Scripts) whose code page holds `character` (UTF-8).
std::vector<std::string> ScriptsHolding(std::string_view character);

// The message for a character of a card text: `field` is the field's caption ("Foreign
// language"), `font` the language whose font's script keeps the text ("foreign-language" or
// "mother-tongue"), `charSet` that font's character set.
std::string CharacterNotHeldText(const CharacterNotHeld& character, std::string_view field,
                                 std::string_view font, std::uint8_t charSet);

// The message for a character of a user name (names are kept in the Western character set).
std::string NameCharacterNotHeldText(const CharacterNotHeld& character);

}  // namespace vocanto
