// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_builder.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "cards/completeness.h"
#include "platform/code_page.h"
#include "store/dictionary_file.h"

namespace vocanto {

namespace {

// Text in the code page, or nullopt when a character cannot be held (EncodeCodePage writes "?"
// for it, so more "?" than the text had means a refusal).
std::optional<std::string> toCodePage(std::string_view text, WordListEncoding encoding) {
  // Text already in the code page is copied without a check, so this branch never refuses.
  if (encoding == WordListEncoding::cp1252) return std::string(text);
  std::string bytes = EncodeCodePage(text, "CP1252", "UTF-8");
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(text.begin(), text.end(), '?'))
    return std::nullopt;
  return bytes;
}

// Gives one field more than there are tabs, empty ones included: "3", tab, tab, "x" gives "3", ""
// and "x". The fields are views into `line` and live only as long as its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::string lineError(std::size_t number, std::string_view what) {
  return "line " + std::to_string(number) + ": " + std::string(what);
}

}  // namespace

// Works line by line and returns at the first error, with `bytes` still empty. A word list without
// entries is no error and gives a dictionary with none.
BuiltDictionary BuildDictionary(std::string_view wordList, std::string_view title,
                                WordListEncoding encoding) {
  BuiltDictionary built;
  const std::optional<std::string> titleBytes = toCodePage(title, encoding);
  if (!titleBytes) {
    built.error = "the title holds a character that Windows-1252 cannot hold";
    return built;
  }
  // Measured after conversion: a lone "é" is two bytes in UTF-8 but one here, and is refused.
  if (titleBytes->size() < 2 || titleBytes->size() > kDictionaryTitleLength) {
    built.error = "the title must have 2 to 199 characters (a shorter one cannot be chosen)";
    return built;
  }
  std::vector<DictionaryEntry> entries;
  std::size_t number = 0;
  while (!wordList.empty()) {
    // Skipped lines count too, so the number in a message matches the line in the input.
    ++number;
    const std::size_t end = wordList.find('\n');
    std::string_view line = wordList.substr(0, end);
    // The last line may lack a line feed; then everything left is removed, which ends the loop.
    wordList.remove_prefix(end == std::string_view::npos ? wordList.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = splitTabs(line);
    // A tab after the foreign text with nothing behind it makes a fourth, empty field, which
    // passes as an empty note.
    if (fields.size() < 3 || fields.size() > 4) {
      built.error = lineError(number,
                              "expected lesson, mother tongue, foreign language and an "
                              "optional note, separated by tabs");
      return built;
    }
    DictionaryEntry entry;
    const std::string_view lesson = fields[0];
    const auto parsed = std::from_chars(lesson.data(), lesson.data() + lesson.size(), entry.lesson);
    // from_chars stops at the first character that is no digit, so "3a" parses as 3; comparing
    // `ptr` with the end of the field refuses it.
    if (lesson.empty() || parsed.ec != std::errc() || parsed.ptr != lesson.data() + lesson.size() ||
        entry.lesson < 0 || entry.lesson > kHighestLessonNumber) {
      built.error = lineError(number, "the lesson must be a number from 0 to 11");
      return built;
    }
    // One row for each text, so that all three pass the same checks in the loop; `into` points
    // into the `entry` of this line.
    const struct {
      std::string_view text;
      std::string* into;
      const char* name;
      bool required;
    } texts[] = {{fields[1], &entry.mother, "mother tongue", true},
                 {fields[2], &entry.foreign, "foreign language", true},
                 {fields.size() > 3 ? fields[3] : std::string_view(), &entry.note, "note", false}};
    for (const auto& t : texts) {
      const std::optional<std::string> bytes = toCodePage(t.text, encoding);
      if (!bytes) {
        built.error = lineError(number, std::string("the ") + t.name +
                                            " text holds a character that Windows-1252 cannot "
                                            "hold");
        return built;
      }
      if (t.required && IsBlankCardText(*bytes)) {
        built.error = lineError(number, std::string("the ") + t.name + " text is missing");
        return built;
      }
      // Counts converted bytes: 255 letters "ä" take 510 bytes in UTF-8 but fit here.
      if (bytes->size() > kDictionaryTextLength) {
        built.error =
            lineError(number, std::string("the ") + t.name + " text is longer than 255 characters");
        return built;
      }
      *t.into = *bytes;
    }
    entries.push_back(std::move(entry));
  }
  built.entries = entries.size();
  built.bytes = EncodeDictionary(*titleBytes, entries);
  return built;
}

}  // namespace vocanto
