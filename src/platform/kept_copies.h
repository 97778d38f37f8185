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

#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

// The names a copy of `file` may take: `file` + suffix, then + suffix + ".1", ".2", ...
std::filesystem::path KeptCopyName(const std::filesystem::path& file, std::string_view suffix,
                                   int number);

// Copies `file` byte for byte to the first of its kept copy names that does not exist (an
// earlier copy is never written over), flushed to disk with its directory. The copy is written
// beside it under a hidden name and only then linked into place, so a copy under its name is
// always whole. On success `copy` names the copy; otherwise the status says why, for the
// learner, and no copy is left behind.
Status KeepCopy(const std::filesystem::path& file, std::string_view suffix,
                std::filesystem::path& copy, FileSystem& files = SystemFileSystem());

// Keeps the versions of a card file on disk after a load that was not whole: the file itself
// (suffix ".damaged") and its ".BAK" when there is one (suffix ".kept"). `copies` gets the
// copies made; not ok when a version could not be copied (the message says why, for each).
Status KeepVersionsOf(const std::filesystem::path& file, const std::filesystem::path& backup,
                      std::vector<std::filesystem::path>& copies,
                      FileSystem& files = SystemFileSystem());

// "A copy is kept as NAME, which no save changes." and why a version could not be copied, for
// the learner.
std::string KeptVersionsSentence(const std::vector<std::filesystem::path>& copies,
                                 const Status& kept);

}  // namespace vocanto
