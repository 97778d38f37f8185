// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xkb_registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/language_names.h"
#include "test_support.h"

namespace vocanto {
namespace {

// This one reads the registry installed on the machine, so it needs the layouts below to be listed
// there. The numbers are Windows language identifiers.
TEST(XkbRegistry, LayoutsOfTheSystemRegistryMapToLanguages) {
  const XkbRegistry registry = XkbRegistry::LoadSystem();
  const struct {
    const char* layout;
    // Empty both for a layout listed without a language and for one not listed; the caller cannot
    // tell the two apart.
    std::optional<std::uint16_t> language;
    const char* name;
  } cases[] = {
      {"de", 0x0407, "German (Germany)"},
      {"de(neo)", 0x0407, "German (Germany)"},
      {"ru", 0x0419, "Russian (Russia)"},
      {"gr", 0x0408, "Greek (Greece)"},
      {"us", 0x0409, "English (United States)"},
      {"gb", 0x0809, "English (United Kingdom)"},
      {"fr", 0x040c, "French (France)"},
      {"custom", std::nullopt, ""},  // listed, without a language
      {"zz", std::nullopt, ""},      // not listed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry.LanguageIdOf(c.layout), c.language) << c.layout;
    if (c.language) {
      EXPECT_EQ(LanguageName(*c.language), c.name) << c.layout;
    }
  }
}

// Language and country are looked up separately: the variant "fr" brings its own language but no
// country, so it takes CH from its layout and becomes 0x100c. "plain" brings neither and gets the
// layout's 0x0807.
TEST(XkbRegistry, VariantsTakeTheirOwnCodesBeforeTheirLayouts) {
  const testing::TempDir dir;
  std::filesystem::create_directories(dir / "rules");
  // LoadFrom is given the directory above "rules". The name inside the XML comment is there to
  // show that comments are skipped and do not replace "xx".
  testing::WriteFile(dir / "rules" / "evdev.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xkbConfigRegistry SYSTEM "xkb.dtd">
<xkbConfigRegistry version="1.1">
  <modelList/>
  <layoutList><layout><configItem><name>xx</name><!-- <name>commented</name> -->
      <description>Test</description>
      <countryList><iso3166Id>CH</iso3166Id></countryList>
      <languageList><iso639Id>deu</iso639Id></languageList></configItem>
    <variantList><variant><configItem><name>fr</name><description>Test French</description>
      <languageList><iso639Id>fra</iso639Id></languageList></configItem></variant>
    <variant><configItem><name>plain</name><description>Test plain</description>
      </configItem></variant></variantList>
  </layout></layoutList>
  <optionList/>
</xkbConfigRegistry>
)");
  const XkbRegistry registry = XkbRegistry::LoadFrom(dir.path().string());
  EXPECT_EQ(registry.LanguageIdOf("xx"), 0x0807);         // German (Switzerland)
  EXPECT_EQ(registry.LanguageIdOf("xx(fr)"), 0x100c);     // French (Switzerland)
  EXPECT_EQ(registry.LanguageIdOf("xx(plain)"), 0x0807);  // its layout's
  EXPECT_EQ(registry.LanguageIdOf("commented"), std::nullopt);
  EXPECT_EQ(registry.LanguageIdOf("us"), std::nullopt);  // the system's files are not read
}

// A missing file, one that breaks off and one that is not XML all give a registry that can still
// be asked and answers with no language.
TEST(XkbRegistry, ARegistryThatCannotBeReadListsNothing) {
  const testing::TempDir dir;
  EXPECT_EQ(XkbRegistry::LoadFrom(dir.path().string()).LanguageIdOf("xx"), std::nullopt);
  std::filesystem::create_directories(dir / "rules");
  testing::WriteFile(dir / "rules" / "evdev.xml",
                     "<xkbConfigRegistry><layoutList><layout><configItem><name>broken");
  // The name was there before the text broke off, but nothing from a damaged file is listed.
  EXPECT_EQ(XkbRegistry::LoadFrom(dir.path().string()).LanguageIdOf("broken"), std::nullopt);
  testing::WriteFile(dir / "rules" / "evdev.xml", "<<<>");
  EXPECT_EQ(XkbRegistry::LoadFrom(dir.path().string()).LanguageIdOf("xx"), std::nullopt);
}

TEST(LanguageNames, AreEnglishAndAtMost38Characters) {
  EXPECT_EQ(LanguageName(0x0407), "German (Germany)");
  // An unknown identifier still gets a name, its number in four hex digits, padded with zeros as
  // for 0 below.
  EXPECT_EQ(LanguageName(0x1234), "Language 0x1234");
  EXPECT_EQ(LanguageName(0), "Language 0x0000");
  EXPECT_EQ(LanguageName(0x1c1a).size(), kLanguageNameLimit);  // Serbian (Cyrillic, Bosnia & ...
  // The counter is wider than the identifier: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (std::uint32_t id = 1; id < 0x10000; ++id) {
    const std::string name = LanguageName(static_cast<std::uint16_t>(id));
    std::size_t characters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are left
    // out, so the two bytes C3 A5 count as one.
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
    EXPECT_LE(characters, kLanguageNameLimit) << name;
  }
}

}  // namespace
}  // namespace vocanto
