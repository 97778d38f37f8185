// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/character_not_held.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

// Checks the advice given when a text has a character that a font's character set cannot hold.
// FirstCharacterNotHeld finds the character in UTF-8 text for a given code page, and the text
// functions turn that result into a message; ScriptsHolding is checked alone for the scripts that
// could hold it. The samples are chosen so that the wording differs: one script, several, or none,
// and a character that the message itself can or cannot show.
TEST(CharacterNotHeld, TheScriptsWhoseFontsHoldACharacter) {
  EXPECT_EQ(ScriptsHolding("\xD1\x81"), std::vector<std::string>{"Cyrillic"});  // с
  EXPECT_EQ(ScriptsHolding("\xCE\xB1"), std::vector<std::string>{"Greek"});     // α
  EXPECT_EQ(ScriptsHolding("\xC5\x82"),                                         // ł
            (std::vector<std::string>{"Central European", "Baltic"}));
  // An empty list is a proper answer; it leads to the message that no script holds the character,
  // checked with the same sign below.
  EXPECT_TRUE(ScriptsHolding("\xE2\x89\xA0").empty());  // ≠
}

// Messages are Windows-1252 text: a character shows itself only where that holds it.
TEST(CharacterNotHeld, TheMessageNamesTheCharacterTheFieldTheFontAndWhereToChooseAnother) {
  // Windows-1252 has no с, so the message gives its code and name without the character itself.
  const std::optional<CharacterNotHeld> cyrillic = FirstCharacterNotHeld("\xD1\x81", "CP1252");
  ASSERT_TRUE(cyrillic);
  EXPECT_EQ(CharacterNotHeldText(*cyrillic, "Foreign language", "foreign-language", 0),
            "The character U+0441 (Cyrillic small letter es) in the field \"Foreign language\" "
            "cannot be held in the Western character set of the foreign-language font, so "
            "nothing has been saved; it is selected in the field.\n\nA font of the Cyrillic "
            "script holds it; choose one for the foreign-language texts under Options, Fonts & "
            "keyboards.");
  // The letters c, a and f are in Windows-1251, so the first character not held is the é.
  // Windows-1252 does have it, as byte E9, and so this message shows it in quotes before the code.
  const std::optional<CharacterNotHeld> acute = FirstCharacterNotHeld("caf\xC3\xA9", "CP1251");
  ASSERT_TRUE(acute);
  // The last argument decides the character set named in the message: 204 gives Cyrillic here,
  // where 0 gave Western above.
  const std::string accented = CharacterNotHeldText(*acute, "Text", "mother-tongue", 204);
  EXPECT_EQ(accented.rfind("The character \"\xE9\" (U+00E9, Latin small letter e with acute) in "
                           "the field \"Text\" cannot be held in the Cyrillic character set of "
                           "the mother-tongue font",
                           0),
            0u)
      << accented;
  // Windows-1256 holds the letters of French beside the Arabic ones.
  EXPECT_NE(accented.find("A font of the Western, Central European, Turkish, Baltic, Arabic or "
                          "Vietnamese scripts holds it"),
            std::string::npos)
      << accented;
  // Two scripts are joined by "or" alone, while the longer list for é above has commas before its
  // "or".
  const std::optional<CharacterNotHeld> stroke = FirstCharacterNotHeld("\xC5\x82", "CP1251");
  ASSERT_TRUE(stroke);
  EXPECT_NE(CharacterNotHeldText(*stroke, "Text", "mother-tongue", 204)
                .find("A font of the Central European or Baltic scripts holds it"),
            std::string::npos);
  const std::optional<CharacterNotHeld> han = FirstCharacterNotHeld("\xE4\xB8\xAD", "CP1252");
  ASSERT_TRUE(han);  // 中: a name that does not say its script
  EXPECT_NE(CharacterNotHeldText(*han, "Foreign language", "foreign-language", 0)
                .find("U+4E2D (Cjk unified ideograph-4e2d, of the Han script)"),
            std::string::npos);
  // With no script to suggest, the message must say so instead of sending the user to choose
  // another font.
  const std::optional<CharacterNotHeld> sign = FirstCharacterNotHeld("\xE2\x89\xA0", "CP1252");
  ASSERT_TRUE(sign);
  const std::string notEqual = CharacterNotHeldText(*sign, "Mother tongue", "mother-tongue", 0);
  EXPECT_NE(notEqual.find("U+2260 (Not equal to) in the field \"Mother tongue\""),
            std::string::npos)
      << notEqual;
  EXPECT_NE(notEqual.find("No script Vocanto keeps card texts in holds it"), std::string::npos);
  // The same result also serves for user names, where the sentence names neither a field nor a
  // font.
  EXPECT_EQ(NameCharacterNotHeldText(*cyrillic).rfind("The character U+0441 (Cyrillic small "
                                                      "letter es) cannot be held in a user name",
                                                      0),
            0u);
}

}  // namespace
}  // namespace vocanto
