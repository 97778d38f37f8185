// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KVTML 2.0, the XML vocabulary files of KDE's trainers: the bytes of a file to its identifiers
// (languages), entries and lessons, and entries to the bytes of a file. Pure: no file, no
// shared state. The reader is made for files from anywhere: no DTD or external entity is
// loaded, a file that declares entities is refused (so no expansion can grow it), nesting is
// bounded and every text kept is bounded.
//
// Grades: each translation carries the grade of being asked that translation (older files name
// the other identifier the question came from with `fromid`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/grades.h"
#include "platform/day_number.h"
#include "platform/status.h"

namespace vocanto {

// Texts longer than this (in bytes) are cut when read: no card or dictionary field holds more.
inline constexpr std::size_t kKvtmlTextLimit = 4096;
// Elements nested deeper than this refuse the file.
inline constexpr std::size_t kKvtmlDepthLimit = 64;

struct KvtmlIdentifier {
  std::string id;
  std::string name;    // UTF-8
  std::string locale;  // "de", "en_GB"; may be empty
};

struct KvtmlGrade {
  std::optional<std::string> fromId;  // the identifier asked from, in older files
  int grade = 0;
  std::optional<DayNumber> practised;
};

struct KvtmlTranslation {
  std::string id;
  std::string text;     // UTF-8
  std::string comment;  // UTF-8
  std::vector<KvtmlGrade> grades;
  // The grade of being asked this translation from identifier `from`: the one naming it, else
  // one naming none; nullopt when there is neither.
  std::optional<KvtmlGrade> GradeFrom(std::string_view from) const;
};

struct KvtmlEntry {
  std::string id;
  std::vector<KvtmlTranslation> translations;
  const KvtmlTranslation* Translation(std::string_view id) const;
};

struct KvtmlLesson {
  std::string name;
  std::vector<std::size_t> entries;  // indices into KvtmlDocument::entries
};

struct KvtmlDocument {
  std::string title;
  std::vector<KvtmlIdentifier> identifiers;
  std::vector<KvtmlEntry> entries;   // in file order
  std::vector<KvtmlLesson> lessons;  // every container holding entries, in file order
};

// Reads a whole file. Not ok (invalidArgument, the message for the learner) when it is no
// well-formed XML, no KVTML of version 2, or refused as said above; `document` then holds what
// came before and must not be used. `progress` gets the percent of the bytes parsed.
Status ParseKvtml(std::string_view bytes, KvtmlDocument& document,
                  const std::function<void(int)>& progress = {});

// A date of a grade as KVTML writes it ("2026-12-20T10:30:00", also without the time), or as
// older files do (seconds since 1970); nullopt when it is neither.
std::optional<DayNumber> ParseKvtmlDate(std::string_view text);

// The pieces of a file written out: the head with the title and the identifiers, then each
// entry, then the end with one lesson holding every entry written (KDE's trainers show the
// words of lessons). All texts in UTF-8.
struct KvtmlWrittenTranslation {
  std::string_view text;
  std::string_view comment;
  std::optional<Grade> grade;
};
void AppendKvtmlHead(std::string& out, std::string_view title,
                     const std::vector<KvtmlIdentifier>& identifiers, Date today);
void AppendKvtmlEntry(std::string& out, std::size_t id,
                      const std::vector<KvtmlWrittenTranslation>& translations,
                      const std::vector<KvtmlIdentifier>& identifiers);
void AppendKvtmlEnd(std::string& out, std::string_view lessonName, std::size_t entries);

// Text escaped for XML; characters XML 1.0 cannot hold (control characters but tab, line feed
// and carriage return) become blanks, and `changed` is set.
void AppendXmlEscaped(std::string& out, std::string_view text, bool& changed);

}  // namespace vocanto
