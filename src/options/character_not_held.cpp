// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/character_not_held.h"

#include <utility>

#include "options/font_choice.h"
#include "platform/translation.h"

namespace vocanto {

namespace {

bool names(const std::string& name, const std::string& script) {
  std::string lower = name, word = script;
  for (std::string* text : {&lower, &word})
    for (char& ch : *text)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return !word.empty() && lower.find(word) != std::string::npos;
}

// `U+0441 (Cyrillic small letter es)`, `"é" (U+00E9, Latin small letter e with acute)`, with
// its script where the name does not say it. Messages are Windows-1252 text: the character
// itself shows only where that holds it; its code and name always do.
std::string described(const CharacterNotHeld& c) {
  // Appended piece by piece: g++ 12 at -O3 warns wrongly about a literal + std::string.
  std::vector<std::string> about;
  if (!c.name.empty()) about.push_back(c.name);
  if (!c.script.empty() && !names(c.name, c.script)) {
    about.push_back(FillIn(Tr("of the %1 script"), {c.script}));
  }
  std::string text;
  const bool shown = !FirstCharacterNotHeld(c.character, "CP1252");
  if (shown) text.append(1, '"').append(EncodeCodePage(c.character, "CP1252")).append("\" (");
  text.append(CodePointName(c.codePoint));
  for (std::size_t i = 0; i < about.size(); ++i)
    text.append(i == 0 && !shown ? " (" : ", ").append(about[i]);
  if (shown || !about.empty()) text.append(1, ')');
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? Tr(" or ") : std::string(", ");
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
  const std::string script = Tr(ScriptOfCharSet(charSet).name);
  // TRANSLATORS: %1 the character, %2 the field, %3 the script, %4 "mother-tongue" or
  // "foreign-language".
  std::string text = FillIn(Tr("The character %1 in the field \"%2\" cannot be held in the %3 "
                               "character set of the %4 font, so nothing has been saved; it is "
                               "selected in the field."),
                            {described(c), field, script, font});
  text += "\n\n";
  std::vector<std::string> holding = ScriptsHolding(c.character);
  for (std::string& name : holding) name = Tr(name.c_str());
  if (holding.empty()) {
    text += Tr("No script Vocanto keeps card texts in holds it: please write it otherwise.");
  } else {
    // TRANSLATORS: %1 the script (or scripts), %2 "mother-tongue" or "foreign-language".
    text += FillIn(holding.size() == 1
                       ? Tr("A font of the %1 script holds it; choose one for the %2 texts under "
                            "Options, Fonts & keyboards.")
                       : Tr("A font of the %1 scripts holds it; choose one for the %2 texts under "
                            "Options, Fonts & keyboards."),
                   {joined(holding), font});
  }
  return text;
}

std::string NameCharacterNotHeldText(const CharacterNotHeld& c) {
  return FillIn(Tr("The character %1 cannot be held in a user name: names are kept in the Western "
                   "character set. Please write the name with other letters (it is selected in the "
                   "field)."),
                {described(c)});
}

}  // namespace vocanto
