// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a file that is read whole or streamed: only a regular file is read.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "platform/status.h"

namespace vocanto {

// Opens `file` for reading and fills `info`. The open does not block, so that a pipe or a
// device under the name is refused rather than waited on; the descriptor blocks again once it
// is known to be a regular file. On failure `fd` is -1 and nothing is left open.
Status OpenRegularFile(const std::filesystem::path& file, int& fd, struct stat& info);

// What tells one version of a file from another: the file itself (device and inode), its size
// and the times of its last changes. A file replaced by a rename is another file; one written
// in place has other times.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct stat& info);
// The stamp of the file `file` names now; false when it cannot be told.
bool ReadFileStamp(const std::filesystem::path& file, FileStamp& stamp);

}  // namespace vocanto
