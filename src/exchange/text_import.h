// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cards from a tab-separated text file: one line a card, mother-tongue text, foreign-language
// text and note separated by tabs. Lines end with a line feed; a carriage return before it is
// dropped. Each field keeps at most 255 characters; the rest of a longer field is ignored, and
// fields after the third are ignored. Lines whose mother-tongue or foreign-language text is
// blank are rejected.
//
// A file that starts with a UTF-8 byte order mark, or whose bytes are all UTF-8 with at least
// one character beyond ASCII, is read as UTF-8 and converted to the code page of each text's
// font (mother-tongue text and note: the mother-tongue font; foreign-language text: the
// foreign-language font); a character the code page cannot hold rejects its line. Any other
// file is taken as the cards' own 8-bit bytes.
//
// The file is read in blocks: memory grows with the cards made, not with the file or a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "platform/translation.h"

namespace vocanto {

class Global;
class Messages;
class TextSource;

inline constexpr std::size_t kMaxTextFieldLength = 255;
inline constexpr std::string_view kFileOpenError = N_("File open error");

enum class TextEncoding { cardBytes, utf8 };

struct RejectedLine {
  enum class Reason {
    incomplete,     // the mother-tongue or the foreign-language text is blank
    notInCodePage,  // a character the code page of its field cannot hold
    notUtf8,        // bytes that are no UTF-8 character, in a file marked as UTF-8
  };
  // What `line` counts: the lines of a text file, or the entries of a KVTML file.
  enum class Place { line, entry };
  std::int64_t line = 0;  // counted from 1
  Reason reason = Reason::incomplete;
  char32_t character = 0;  // notInCodePage: the character
  Place place = Place::line;
};

struct TextImportCount {
  std::int64_t read = 0;      // every line, also empty ones
  std::int64_t rejected = 0;  // lines that made no card
  TextEncoding encoding = TextEncoding::cardBytes;
  Status status;  // not ok when reading the file failed part-way
};

struct TextImportCallbacks {
  // The percent of the file read, 0..100, each time it changes.
  std::function<void(int percent)> progress;
  // Each rejected line, after it has been counted.
  std::function<void(const RejectedLine&)> rejected;
};

// How the file is to be read, and how many bytes of byte order mark to pass over. Reads the
// source to its end and rewinds it.
struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::cardBytes;
  std::size_t skip = 0;
  Status status;  // not ok when the file could not be read or rewound
};
DetectedEncoding DetectTextEncoding(TextSource& source);

// Adds the cards of the file to the card list, each at the front, new in both directions and
// due today: compartment counters 0 and 6, the day's statistics and the card file changed flag
// count each. The card total stays as it is.
TextImportCount ImportCardsFromText(Global& global, TextSource& source,
                                    const TextImportCallbacks& callbacks = {});

// What the learner is told about a rejected line.
std::string RejectedLineMessage(const RejectedLine& line);
// "Number of cards read " N, and "\nCards rejected " M when lines were rejected.
std::string ImportSummary(const TextImportCount& count);

// Tells the learner of each rejected line, until he asks to skip the rest of the messages of
// this import.
class RejectedLineMessages {
 public:
  explicit RejectedLineMessages(Messages& messages) : messages_(messages) {}
  void operator()(const RejectedLine& line);

 private:
  Messages& messages_;
  bool skipping_ = false;
};

// "Add" after a file was chosen: opens it ("File open error" when it does not open), imports
// it telling of each rejected line, and shows the summary. Nullopt when it did not open.
std::optional<TextImportCount> ImportTextFile(Global& global, const std::filesystem::path& file,
                                              Messages& messages,
                                              const std::function<void(int)>& progress = {});

}  // namespace vocanto
