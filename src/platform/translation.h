// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts a learner reads, in the language of the desktop: gettext's catalogs of the domain
// "vocanto" (po/LANG.po, compiled to LANG/LC_MESSAGES/vocanto.mo). The English texts are the
// message ids; without a catalog for the desktop's language every text stays English.
#pragma once

#include <string>
#include <string_view>

// Sentences with places for their values (%1 .. %9, "{name}"), filled in after translation.
#include "platform/fill_in.h"

// Marks a text of a table for the message template; Tr() or TrUtf8() translates it where it
// is shown.
#define N_(text) text
// Marks the singular and plural of a counted text ("%1 card", "%1 cards"), for TrUtf8Plural().
#define NP_(one, many) one, many

namespace vocanto {

inline constexpr const char* kTextDomain = "vocanto";

// The language a learner asked for, by the rules of gettext: LANGUAGE (a list, "de:fr"), else
// LC_ALL, LC_MESSAGES, LANG; LC_ALL=C (or POSIX) asks for the program's own English. The first
// entry with a catalog in the directory wins; an English entry before it keeps English.
struct TranslationChoice {
  std::string language;  // the catalog's name, "de", "fr_CA"; empty for English
  std::string locale;    // the entry it came from without codeset and modifier, "de_AT"
};
TranslationChoice ChooseTranslation(const std::string& localeDir);

// Chooses the language (as above) and translates from then on; English when there is no
// catalog for it. Returns the choice made. Called again, it chooses anew.
TranslationChoice StartTranslations(const std::string& localeDir);
// Back to English: the programs' own output for other programs stays untranslated.
void StopTranslations();
// The language in force: empty for English.
const TranslationChoice& CurrentTranslation();

// A text in the language in force, in UTF-8: the window's and the terminal's texts.
// (A format string translated keeps the compiler's check of its arguments.)
__attribute__((format_arg(1))) const char* TrUtf8(const char* text);
// A counted text in the language in force, in UTF-8: `one` or `many` by the language's own rule
// for the count `n` (French says "0 carte", German "0 Karten").
const char* TrUtf8Plural(const char* one, const char* many, unsigned long n);
// The same in the program's message bytes (Windows-1252, as card texts and the core's messages
// are); a letter the code page cannot hold becomes "?".
std::string Tr(const char* text);

// Where the catalogs of a program in `programDirectory` are: the installation's share/locale
// beside its bin/ directory when it holds the domain's catalogs, else the build tree's
// locale/ directory beside the program.
std::string LocaleDirectoryOf(const std::string& programDirectory);
// The directory of the running program (from /proc/self/exe); empty when unknown.
std::string ProgramDirectory();

}  // namespace vocanto
