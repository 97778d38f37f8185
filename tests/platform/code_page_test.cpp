// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

// Checks the conversion between UTF-8 and the Windows code page that belongs to a font's character
// set, and the search for the first character such a page cannot hold. CodePageOfCharSet gives the
// page name that both directions take. The conversions put a question mark for what they cannot
// express, so a caller who has to know this beforehand asks FirstCharacterNotHeld.
TEST(CodePage, ConvertsBothWays) {
  const struct {
    std::uint8_t charSet;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {0, "H\xE4user \x80", "H\xC3\xA4user \xE2\x82\xAC"},
      {204, "\xC4\xEE\xEC", "\xD0\x94\xD0\xBE\xD0\xBC"},  // Cyrillic
      {161, "\xE1", "\xCE\xB1"},                          // Greek alpha
  };
  for (const auto& c : cases) {
    const char* page = CodePageOfCharSet(c.charSet);
    EXPECT_EQ(DecodeCodePage(c.bytes, page), c.utf8) << page;
    // Both directions must undo each other: E4 decodes to C3 A4, which encodes to E4 again.
    EXPECT_EQ(EncodeCodePage(c.utf8, page), c.bytes) << page;
  }
}

TEST(CodePage, WhatCannotBeHeldBecomesAQuestionMark) {
  // One mark stands for one character, not one byte: D0 94 is two bytes but a single letter.
  EXPECT_EQ(EncodeCodePage("a\xD0\x94z", "CP1252"), "a?z");  // Cyrillic in Western
  EXPECT_EQ(EncodeCodePage("a\xFFz", "CP1252"), "a?z");      // not UTF-8 at all
  EXPECT_EQ(DecodeCodePage("a\x81z", "CP1252"), "a?z");      // undefined in 1252
  EXPECT_EQ(EncodeCodePage(std::string(10000, 'x'), "CP1252").size(), 10000u);
}

TEST(CodePage, TheFirstCharacterACodePageCannotHoldIsNamedWithItsScript) {
  const struct {
    const char* text;  // UTF-8
    const char* codePage;
    bool held;
    // Counted in bytes of the UTF-8 text from 0, so the alpha after "dog " is at 4. Rows that are
    // held keep the defaults, which are not compared.
    std::size_t offset = 0;
    const char* character = "";
    char32_t codePoint = 0;
    const char* script = "";
  } cases[] = {
      {"\xD1\x81\xD0\xBE\xD0\xB1\xD0\xB0\xD0\xBA\xD0\xB0", "CP1252", false, 0, "\xD1\x81", 0x0441,
       "Cyrillic"},  // собака in Western
      {"\xD1\x81\xD0\xBE\xD0\xB1\xD0\xB0\xD0\xBA\xD0\xB0", "CP1251", true},
      {"Stra\xC3\x9F"
       "e, caf\xC3\xA9 \xE2\x82\xAC",
       "CP1252", true},
      {"dog \xCE\xB1", "CP1251", false, 4, "\xCE\xB1", 0x03B1, "Greek"},
      {"a \xE2\x89\xA0 b", "CP1252", false, 2, "\xE2\x89\xA0", 0x2260, ""},  // no script
      {"Tag\r\nNacht", "CP1252", true},
      {"ab\xFF", "CP1252", false, 2, "\xFF", 0xFFFD, ""},  // no UTF-8 there
      {"", "CP1252", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<CharacterNotHeld> found = FirstCharacterNotHeld(c.text, c.codePage);
    ASSERT_EQ(!found, c.held);
    // There is no result to look into when the page holds the whole text.
    if (c.held) continue;
    EXPECT_EQ(found->offset, c.offset);
    EXPECT_EQ(found->character, c.character);
    EXPECT_EQ(found->codePoint, c.codePoint);
    EXPECT_EQ(found->script, c.script);
  }
  EXPECT_EQ(FirstCharacterNotHeld("\xD1\x81", "CP1252")->name, "Cyrillic small letter es");
  EXPECT_EQ(FirstCharacterNotHeld("\xCE\xB1", "CP1252")->name, "Greek small letter alpha");
  // At least four hexadecimal digits, filled up with zeros: 441 is written 0441, while 1F600 takes
  // five.
  EXPECT_EQ(CodePointName(0x0441), "U+0441");
  EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace vocanto
