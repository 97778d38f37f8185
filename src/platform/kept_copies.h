// Copies of files that a load could not read whole, kept where no later save reaches them: a
// save replaces the card file and rotates its ".BAK", so the versions on disk at the moment of a
// damaged load would otherwise be gone after one or two saves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

}  // namespace vocanto
