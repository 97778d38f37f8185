// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/character_not_held.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

TEST(CharacterNotHeld, TheScriptsWhoseFontsHoldACharacter) {
  EXPECT_EQ(ScriptsHolding("\xD1\x81"), std::vector<std::string>{"Cyrillic"});  // с
  EXPECT_EQ(ScriptsHolding("\xCE\xB1"), std::vector<std::string>{"Greek"});     // α
  EXPECT_EQ(ScriptsHolding("\xC5\x82"),                                         // ł
            (std::vector<std::string>{"Central European", "Baltic"}));
  EXPECT_TRUE(ScriptsHolding("\xE2\x89\xA0").empty());  // ≠
}

TEST(CharacterNotHeld, TheMessageNamesTheCharacterTheFieldTheFontAndWhereToChooseAnother) {
  const std::optional<CharacterNotHeld> cyrillic = FirstCharacterNotHeld("\xD1\x81", "CP1252");
  ASSERT_TRUE(cyrillic);
  EXPECT_EQ(CharacterNotHeldText(*cyrillic, "Foreign language", "foreign-language", 0),
            "The character \"\xD1\x81\" (U+0441, Cyrillic) in the field \"Foreign language\" "
            "cannot be held in the Western character set of the foreign-language font, so "
            "nothing has been saved.\n\nA font of the Cyrillic script holds it; choose one for "
            "the foreign-language texts under Options, Fonts & keyboards.");
  const std::optional<CharacterNotHeld> slash = FirstCharacterNotHeld("\xC5\x82", "CP1251");
  ASSERT_TRUE(slash);
  EXPECT_NE(CharacterNotHeldText(*slash, "Text", "mother-tongue", 204)
                .find("Cyrillic character set of the mother-tongue font, so nothing has been "
                      "saved.\n\nA font of the Central European or Baltic scripts holds it"),
            std::string::npos);
  const std::optional<CharacterNotHeld> sign = FirstCharacterNotHeld("\xE2\x89\xA0", "CP1252");
  ASSERT_TRUE(sign);
  EXPECT_NE(CharacterNotHeldText(*sign, "Mother tongue", "mother-tongue", 0)
                .find("(U+2260) in the field \"Mother tongue\""),
            std::string::npos);
  EXPECT_NE(CharacterNotHeldText(*sign, "Mother tongue", "mother-tongue", 0)
                .find("No script Vocanto keeps card texts in holds it"),
            std::string::npos);
  EXPECT_EQ(NameCharacterNotHeldText(*cyrillic).rfind("The character \"\xD1\x81\" (U+0441, "
                                                      "Cyrillic) cannot be held in a user name",
                                                      0),
            0u);
}

}  // namespace
}  // namespace vocanto
