// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language chosen from the desktop's variables, the sentences with their parts put in, and
// the build's German and French catalogs as the core reads them (in Windows-1252), with the
// dates of the locale; English with none.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/local_dates.h"

namespace vocanto {
namespace {

constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four variables for one test and puts them back after it.
class Environment {
 public:
  explicit Environment(const std::map<std::string, std::string>& values) {
    for (const char* name : kVariables) {
      if (const char* value = std::getenv(name)) before_[name] = value;
      unsetenv(name);
      if (auto it = values.find(name); it != values.end()) setenv(name, it->second.c_str(), 1);
    }
  }
  ~Environment() {
    StopTranslations();
    FollowLocaleDates(false);
    for (const char* name : kVariables) {
      if (auto it = before_.find(name); it != before_.end())
        setenv(name, it->second.c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::map<std::string, std::string> before_;
};

TEST(Translation, ChoosesTheLanguageAsGettextDoes) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "locale_choice";
  for (const char* language : {"de", "fr", "pt_BR"}) {
    std::filesystem::create_directories(dir / language / "LC_MESSAGES");
    std::ofstream(dir / language / "LC_MESSAGES" / "vocanto.mo") << "";
  }
  struct Case {
    std::map<std::string, std::string> variables;
    std::string language, locale;
  } cases[] = {
      {{}, "", ""},
      {{{"LANGUAGE", "de"}}, "de", "de"},
      {{{"LANG", "de_AT.UTF-8"}}, "de", "de_AT"},
      {{{"LC_MESSAGES", "fr_CA.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr", "fr_CA"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "fr", "fr_FR"},
      {{{"LANGUAGE", "it:fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr", "fr"},
      {{{"LANGUAGE", "en:de"}}, "", ""},                // English is asked for first
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "", ""},  // the program's own texts
      {{{"LANG", "it_IT.UTF-8"}}, "", ""},              // no catalog: English
      {{{"LANGUAGE", "pt_BR:de"}}, "pt_BR", "pt_BR"},   // a catalog of the country
      {{{"LANGUAGE", "de@euro"}}, "de", "de"},
  };
  for (const Case& c : cases) {
    const Environment environment(c.variables);
    const TranslationChoice chosen = ChooseTranslation(dir.string());
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(chosen.language, c.language) << shown;
    EXPECT_EQ(chosen.locale, c.locale) << shown;
  }
}

TEST(Translation, FillsInThePartsInTheOrderOfTheTranslatedSentence) {
  EXPECT_EQ(FillIn("The card file %1 lives in %2.", {"UV0.VKT", "/data"}),
            "The card file UV0.VKT lives in /data.");
  EXPECT_EQ(FillIn("%2 enthält %1", {"a", "b"}), "b enthält a");
  EXPECT_EQ(FillIn("%1 and %1, 100% right", {"x"}), "x and x, 100% right");
  using Named = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(FillIn("Eintrag {number}: {what}", {Named{"what", "leer"}, Named{"number", "3"}}),
            "Eintrag 3: leer");
}

TEST(Translation, EnglishWithoutACatalogAndTheBuildsCatalogsWithOne) {
  {
    const Environment environment({});
    EXPECT_EQ(StartTranslations(LocaleDirectoryOf(ProgramDirectory())).language, "");
    EXPECT_STREQ(TrUtf8("Delete card"), "Delete card");
    EXPECT_EQ(FillIn(Tr("Comp. %1"), {"3"}), "Comp. 3");
    FollowLocaleDates(true);
    EXPECT_EQ(WeekdayName(1998, 12, 19), "Saturday");
    EXPECT_EQ(ShortDate(1998, 12, 19), "19/12/98");
  }
  {
    const Environment environment(std::map<std::string, std::string>{{"LANGUAGE", "de"}});
    ASSERT_EQ(StartTranslations(LocaleDirectoryOf(ProgramDirectory())).language, "de");
    EXPECT_STREQ(TrUtf8("Delete card"), "Karte l\xC3\xB6schen");
    // The core's messages are Windows-1252 bytes, as its card texts are.
    EXPECT_EQ(Tr("Delete card"), "Karte l\xF6schen");
    EXPECT_EQ(FillIn(Tr("Comp. %1"), {"3"}), "Fach 3");
    EXPECT_STREQ(TrUtf8Plural("%1 card", "%1 cards", 0), "%1 Karten");
    // Only where the dates follow the locale (the desktop program): English forms otherwise.
    EXPECT_EQ(WeekdayName(1998, 12, 19), "Saturday");
    FollowLocaleDates(true);
    EXPECT_EQ(WeekdayName(1998, 12, 19), "Samstag");
    EXPECT_EQ(ShortDate(1998, 12, 19), "19.12.98");
  }
  {
    const Environment environment(std::map<std::string, std::string>{{"LANG", "fr_FR.UTF-8"}});
    ASSERT_EQ(StartTranslations(LocaleDirectoryOf(ProgramDirectory())).language, "fr");
    EXPECT_STREQ(TrUtf8Plural("%1 card", "%1 cards", 0), "%1 fiche");
    FollowLocaleDates(true);
    EXPECT_EQ(WeekdayName(1998, 12, 21), "lundi");
    EXPECT_EQ(ShortDate(1998, 12, 21), "21/12/1998");
  }
  // Ended: English again.
  EXPECT_STREQ(TrUtf8("Delete card"), "Delete card");
}

}  // namespace
}  // namespace vocanto
