// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Making a dictionary file from a plain word list, one entry a line:
//   lesson <TAB> mother tongue <TAB> foreign language [<TAB> note]
// Lessons 0..11; both texts present (not blank); each text at most 255 characters and the title
// 2 to 199 once in Windows-1252. Blank lines and lines starting with "#" are skipped; a carriage
// return at a line end is dropped. Entries keep the input order in the file.
#pragma once

#include <string>
#include <string_view>

namespace vocanto {

enum class WordListEncoding { utf8, cp1252 };

inline constexpr std::size_t kDictionaryTextLength = 255;

struct BuiltDictionary {
  std::string bytes;  // the file, when error is empty
  std::string error;  // "line N: ..." or a message about the title
  std::size_t entries = 0;
};

// The word list and the title are in `encoding`; texts become Windows-1252 bytes, and a
// character that code page cannot hold is refused.
BuiltDictionary BuildDictionary(std::string_view wordList, std::string_view title,
                                WordListEncoding encoding);

}  // namespace vocanto
