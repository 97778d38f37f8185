// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/character_not_held.h"

#include "options/font_choice.h"

namespace vocanto {

namespace {

// "с" (U+0441, Cyrillic)
std::string described(const CharacterNotHeld& c) {
  std::string text = "\"" + c.character + "\" (" + CodePointName(c.codePoint);
  if (!c.script.empty()) text += ", " + c.script;
  return text + ")";
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> ScriptsHolding(std::string_view character) {
  std::vector<std::string> holding;
  for (const Script& script : Scripts())
    if (!FirstCharacterNotHeld(character, CodePageOfCharSet(script.charSet)))
      holding.emplace_back(script.name);
  return holding;
}

std::string CharacterNotHeldText(const CharacterNotHeld& c, std::string_view field,
                                 std::string_view font, std::uint8_t charSet) {
  std::string text = "The character " + described(c) + " in the field \"" + std::string(field) +
                     "\" cannot be held in the " + ScriptOfCharSet(charSet).name +
                     " character set of the " + std::string(font) +
                     " font, so nothing has been saved.\n\n";
  const std::vector<std::string> holding = ScriptsHolding(c.character);
  if (holding.empty()) {
    text += "No script Vocanto keeps card texts in holds it: please write it otherwise.";
  } else {
    text += (holding.size() == 1 ? "A font of the " + holding[0] + " script holds it"
                                 : "A font of the " + joined(holding) + " scripts holds it") +
            "; choose one for the " + std::string(font) +
            " texts under Options, Fonts & keyboards.";
  }
  return text;
}

std::string NameCharacterNotHeldText(const CharacterNotHeld& c) {
  return "The character " + described(c) +
         " cannot be held in a user name: names are kept in the Western character set. Please "
         "write the name with other letters.";
}

}  // namespace vocanto
