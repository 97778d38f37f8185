// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file handed to the desktop program (named on its command line, or opened with it from a
// file manager): what it is, told by its first bytes, and how it opens. A dictionary opens the
// word picker on its entries, a text file the import; a card file belongs to its user in a data
// directory and is not opened on its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

class Global;
class Messages;

enum class GivenFileKind {
  dictionary,  // an object stream whose type word is 2
  cardFile,    // any other stream that begins with the stream header
  text,        // no zero byte among its first bytes: a text file of cards, perhaps
  other,       // anything else
};

// The bytes KindOfGivenFile looks at (fewer when the file is shorter).
inline constexpr std::size_t kGivenFileHeadSize = 4096;

GivenFileKind KindOfGivenFile(std::string_view head);

// Reads the first bytes of `file` and tells its kind. Not ok when it does not open, is no
// regular file or cannot be read.
Status ReadKindOfGivenFile(const std::filesystem::path& file, GivenFileKind& kind,
                           FileSystem& files = SystemFileSystem());

enum class GivenFileOpening {
  pickWords,   // the dictionary card list holds the dictionary's entries: the word picker runs
  importText,  // the import runs on the file
  notOpened,   // nothing opens (told, or the learner made no user)
};

// Opens `file` as the program does for a file it is given. A dictionary first needs a user, as
// "from Dictionary" does (`askForUser` runs without one); it is read as a chosen dictionary is,
// with the same messages. A card file, a file that cannot be read and a file of another kind
// are told, under the caption "Vocanto".
GivenFileOpening OpenGivenFile(Global& global, const std::filesystem::path& file,
                               Messages& messages, const std::function<void()>& askForUser);

// What is said of a card file that is given: how its cards are reached instead.
std::string GivenCardFileText(const Global& global, const std::filesystem::path& file);

}  // namespace vocanto
