// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/code_page.h"

namespace vocanto {

namespace {

TranslationChoice current;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool isPlainC(const std::string& locale) {
  return locale == "C" || locale == "POSIX";
}

// "de_AT.UTF-8@euro" without codeset and modifier: "de_AT".
std::string withoutCodeset(const std::string& entry) {
  return entry.substr(0, entry.find_first_of(".@"));
}

bool hasCatalog(const std::string& localeDir, const std::string& language) {
  std::error_code error;
  return !language.empty() &&
         std::filesystem::is_regular_file(std::filesystem::path(localeDir) / language /
                                              "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"),
                                          error);
}

}  // namespace

TranslationChoice ChooseTranslation(const std::string& localeDir) {
  const std::string all = environmentValue("LC_ALL");
  if (isPlainC(all)) return {};
  std::string locale = all;
  if (locale.empty()) locale = environmentValue("LC_MESSAGES");
  if (locale.empty()) locale = environmentValue("LANG");
  std::string entries = environmentValue("LANGUAGE");
  if (entries.empty()) entries = locale;
  std::size_t start = 0;
  while (start <= entries.size()) {
    std::size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    const std::string entry = withoutCodeset(entries.substr(start, end - start));
    start = end + 1;
    if (entry.empty()) continue;
    const std::string language = entry.substr(0, entry.find('_'));
    // English is the program's own language: an entry for it ends the search.
    if (isPlainC(entry) || language == "en") return {};
    if (hasCatalog(localeDir, entry)) return {entry, entry};
    if (hasCatalog(localeDir, language)) return {language, entry};
  }
  return {};
}

TranslationChoice StartTranslations(const std::string& localeDir) {
  current = ChooseTranslation(localeDir);
  if (current.language.empty()) return current;
  bindtextdomain(kTextDomain, localeDir.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  // gettext reads the catalog named by LANGUAGE, but ignores it under the plain C locale (a
  // desktop's locale that the system has not installed falls back to it): the C locale of
  // UTF-8 serves then. Setting a locale also makes gettext forget the catalogs it had read.
  setenv("LANGUAGE", current.language.c_str(), 1);
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages == nullptr || isPlainC(messages) ||
      std::setlocale(LC_MESSAGES, messages) == nullptr) {
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) {
      current = {};
      return current;
    }
  }
  // Setting the same locale again may leave gettext's cache as it was: naming the default
  // domain again makes it read the catalogs anew (a language chosen a second time).
  textdomain(textdomain(nullptr));
  return current;
}

void StopTranslations() {
  current = {};
}

const TranslationChoice& CurrentTranslation() {
  return current;
}

const char* TrUtf8(const char* text) {
  if (current.language.empty() || text == nullptr || text[0] == '\0') return text;
  return dgettext(kTextDomain, text);
}

const char* TrUtf8Plural(const char* one, const char* many, unsigned long n) {
  if (current.language.empty()) return n == 1 ? one : many;
  return dngettext(kTextDomain, one, many, n);
}

std::string Tr(const char* text) {
  const char* translated = TrUtf8(text);
  if (translated == text) return text == nullptr ? std::string() : std::string(text);
  return EncodeCodePage(translated, "CP1252");
}

std::string LocaleDirectoryOf(const std::string& programDirectory) {
  const std::filesystem::path program(programDirectory);
  const std::filesystem::path installed = program.parent_path() / "share" / "locale";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(installed, error)) {
    if (std::filesystem::is_regular_file(
            entry.path() / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"), error))
      return installed.string();
  }
  return (program / "locale").string();
}

std::string ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

}  // namespace vocanto
