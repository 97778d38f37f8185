// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file without ever destroying the last good one, keeping the previous contents
// as a backup:
//   1. write the new bytes to a temporary file beside the target (exclusive create), flush it
//      to disk and close it, checking every step;
//   2. link (or copy and flush) the current file to a temporary backup name and rename that
//      over the backup, so that a backup exists at every moment;
//   3. rename the temporary file over the target and flush the directory.
// On any failure the temporary files are removed and the target and its backup stay as they
// were. Stale temporary files of an earlier, interrupted save are removed first.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/regular_file.h"
#include "platform/status.h"

namespace vocanto {

// The backup name of a file: the same directory and base name with the extension ".BAK".
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

// Writes `bytes` as `target`, keeping its previous contents as `backup` (when given and the
// target exists). The status message says what could not be done, for the learner. `written`,
// when given, gets the stamp of the file written (its status-change time aside, which the
// rename moves), or is reset when that cannot be told.
Status ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                   const std::filesystem::path* backup, FileSystem& files = SystemFileSystem(),
                   std::optional<FileStamp>* written = nullptr);

// The bytes of a file being written, produced block by block: `write` takes a block and says
// whether it was written; the producer stops at the first refusal. Its status is the save's
// when every block was written.
using FileWriter = std::function<bool(std::string_view block)>;
using FileContents = std::function<Status(const FileWriter& write)>;

// ReplaceFile for bytes written as they are produced, with every step as above.
Status ReplaceFile(const std::filesystem::path& target, const FileContents& contents,
                   const std::filesystem::path* backup, FileSystem& files = SystemFileSystem(),
                   std::optional<FileStamp>* written = nullptr);

// Where `file` finally points when it is a symbolic link (the name itself when it is none), with
// the status of that file and whether it is there; 0, or the errno of a name that cannot be
// checked.
int ResolveLinks(FileSystem& files, std::filesystem::path& file, struct stat& info, bool& exists);

}  // namespace vocanto
