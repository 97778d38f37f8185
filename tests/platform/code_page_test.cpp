// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace vocanto {
namespace {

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
    EXPECT_EQ(EncodeCodePage(c.utf8, page), c.bytes) << page;
  }
}

TEST(CodePage, WhatCannotBeHeldBecomesAQuestionMark) {
  EXPECT_EQ(EncodeCodePage("a\xD0\x94z", "CP1252"), "a?z");  // Cyrillic in Western
  EXPECT_EQ(EncodeCodePage("a\xFFz", "CP1252"), "a?z");      // not UTF-8 at all
  EXPECT_EQ(DecodeCodePage("a\x81z", "CP1252"), "a?z");      // undefined in 1252
  EXPECT_EQ(EncodeCodePage(std::string(10000, 'x'), "CP1252").size(), 10000u);
}

}  // namespace
}  // namespace vocanto
