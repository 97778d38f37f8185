// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Dictionary files: ready-made cards grouped by lesson, read-only for the program.
//
// An object stream of any stream version, structurally a card file whose format word is 2 (the
// old card layout, no statistics record):
//   1 file type         word     must be 2
//   2 entry count       word     number of entry records that follow
//   3 title             string   the name shown in the choice list; at most 199 characters
//   4 entries           entry count x "TCards" record in the layout of format words below 4:
//                       foreign text, mother text, note, lesson (the foreign compartment value
//                       word), an extra value (word) and 4 bytes that mean nothing here
// A lesson outside 0..11 reads as 0, as for every card read in that layout.
//
// It is decoded as that card file (the title is its banner), so entries read exactly as cards
// of the old layout do.
//
// Damage: the entries are read up to the first record that does not come back whole (short
// file, bad marker, a class other than "TCards", an unregistered class name); those before it
// stay. A title longer than 199 characters is cut to 199 and the rest of it skipped, so the
// entries after it are still read, however long the title is; a title holding a zero byte ends
// there, as in a character buffer. Nothing is allocated beyond what the bytes can hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/cards.h"

namespace vocanto {

inline constexpr std::int32_t kDictionaryFileType = 2;
inline constexpr std::size_t kDictionaryTitleLength = 199;
inline constexpr std::int32_t kHighestLessonNumber = 11;

struct DictionaryHeader {
  std::int32_t fileType = 0;  // 0 when the file is empty or too short to hold it
  std::int32_t entryCount = 0;
  std::string title;  // read only when the file type is 2
};

struct DecodedDictionary {
  DictionaryHeader header;
  std::vector<std::unique_ptr<TCards>> entries;  // in file order; lesson = foreignSet.compartment
  bool complete = false;  // the type was 2 and every announced entry came back
};

// The header items, for listing; stops after the file type unless it is 2.
DictionaryHeader DecodeDictionaryHeader(std::string_view bytes);
// The header and the entries.
DecodedDictionary DecodeDictionary(std::string_view bytes);

// One entry to write: texts as bytes, lesson 0..11.
struct DictionaryEntry {
  std::int32_t lesson = 0;
  std::string mother;
  std::string foreign;
  std::string note;
};

// A version-257 stream of file type 2 with the entries in the given order (the title cut to 199
// characters). Readers of the old card layout read it.
std::string EncodeDictionary(std::string_view title, const std::vector<DictionaryEntry>& entries);

}  // namespace vocanto
