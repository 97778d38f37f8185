// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies of files that a load could not read whole, kept where no later save reaches them: a
// save replaces the card file and rotates its ".BAK", so the versions on disk at the moment of a
// damaged load would otherwise be gone after one or two saves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

// The names a copy of `file` may take: `file` + suffix, then + suffix + ".1", ".2", ...
std::filesystem::path KeptCopyName(const std::filesystem::path& file, std::string_view suffix,
                                   int number);

// Copies `file` byte for byte to the first of its kept copy names that does not exist (created
// exclusively, so an earlier copy is never written over), flushed to disk with its directory.
// On success `copy` names the copy; otherwise `error` says why, for the learner, and no copy is
// left behind.
bool KeepCopy(const std::filesystem::path& file, std::string_view suffix,
              std::filesystem::path& copy, std::string& error);

// The versions of a card file on disk kept after a load that was not whole: the file itself
// (suffix ".damaged") and its ".BAK" when there is one (suffix ".kept").
struct KeptVersions {
  std::vector<std::filesystem::path> copies;
  std::vector<std::string> errors;  // a version that could not be copied
  bool ok() const { return errors.empty(); }
  // "A copy is kept as NAME, which no save changes." and the errors, for the learner.
  std::string Sentence() const;
};
KeptVersions KeepVersionsOf(const std::filesystem::path& file, const std::filesystem::path& backup);

}  // namespace vocanto
