// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/data_files.h"

#include <string>

#include "platform/directory_lock.h"
#include "state/global.h"
#include "state/settings.h"

namespace vocanto {

// Builds and judges file names of the data directory, and records in Global which card files this
// run has saved. NoteCardFileSaved, SavedThisRun and BackUpOnNextSave share the set
// cardFilesSavedThisRun and use full names in it, so a file reached through a link counts as the
// same one. DataFile checks nothing: a name from the settings must pass IsPlainFileName first, and
// an empty data directory would give "/name".
std::filesystem::path DataFile(const Global& g, std::string_view name) {
  return std::filesystem::path(g.dataDirectory + "/" + std::string(name));
}

// A NUL is refused because it would end the name early wherever it is read as a C string.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

namespace {

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 letters stay as they
// are.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The size test must come first: the unsigned subtraction would wrap for a text shorter than the
// ending.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The name without a trailing "." and digits (".damaged.2" -> ".damaged").
std::string_view withoutNumber(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  // Digits count as a number only after a dot: "unit7" and "123" come back whole.
  if (end == name.size() || end == 0 || name[end - 1] != '.') return name;
  return name.substr(0, end - 1);
}

}  // namespace

namespace {

std::string fullNameOf(const Global& g, const std::filesystem::path& file) {
  std::filesystem::path full;
  // When the full name cannot be found, the path as given stands in for it.
  if (g.files.FullName(file, full) != 0) full = file;
  return full.string();
}

}  // namespace

bool SameCardFile(const Global& g, const std::filesystem::path& a, const std::filesystem::path& b) {
  // An empty path names no file, so two empty ones do not match either.
  if (a.empty() || b.empty()) return false;
  return a == b || fullNameOf(g, a) == fullNameOf(g, b);
}

void NoteCardFileSaved(Global& g, const std::filesystem::path& file,
                       const std::optional<FileStamp>& written) {
  g.cardFilesSavedThisRun.insert(fullNameOf(g, file));
  // A file whose stamp could not be read is one whose next save cannot tell changes.
  g.cardFileVersion = written ? CardFileVersion{file, written} : CardFileVersion{};
}

bool SavedThisRun(const Global& g, const std::filesystem::path& file) {
  return g.cardFilesSavedThisRun.count(fullNameOf(g, file)) != 0;
}

// IsProgramFileName tests for the same prefix and ending, so they must change together.
std::string HelpDocumentName(std::string_view language) {
  if (language.empty()) return std::string(kHelpDocumentName);
  return "vkhlp-" + std::string(language) + ".html";
}

void BackUpOnNextSave(Global& g, const std::filesystem::path& file) {
  g.cardFilesSavedThisRun.erase(fullNameOf(g, file));
}

bool IsProgramFileName(std::string_view name) {
  const std::string lower = lowerCase(name);
  // The help document in the languages of the translations.
  if (lower.rfind("vkhlp-", 0) == 0 && endsWith(lower, ".html")) return true;
  for (const std::string_view own :
       {kSettingsFileName, kDaysOffFileName, kHelpDocumentName, std::string_view(kLockFileName)})
    if (lower == lowerCase(own)) return true;
  if (endsWith(lower, ".bak") || endsWith(lower, ".dic")) return true;
  // The number is dropped for these three endings alone: "cards.Damaged.2" becomes "cards.damaged"
  // and matches.
  const std::string_view copy = withoutNumber(lower);
  for (const std::string_view kept : {".damaged", ".kept", ".changed"})
    if (endsWith(copy, kept)) return true;
  // The leading dot is required: ".cards.new" matches, "cards.new" does not.
  return lower.size() > 1 && lower[0] == '.' &&
         (endsWith(lower, ".new") || endsWith(lower, ".old"));
}

}  // namespace vocanto
