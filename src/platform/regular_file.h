// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a file that is read whole or streamed, and reading one whole: only a regular file is
// read, and the open never waits, so that a pipe or a device under the name cannot hang the
// program. Every reader of a file of the program (card files, settings, days off, dictionaries,
// text files) opens it here.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/large_block.h"
#include "platform/status.h"

namespace vocanto {

// Opens `file` for reading and fills `info`. Not ok when it does not open (notFound, ioError)
// or is no regular file (notAFile, with no system reason); then `fd` is -1 and nothing is left
// open.
Status OpenRegularFile(const std::filesystem::path& file, int& fd, struct stat& info,
                       FileSystem& files = SystemFileSystem());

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
// Whether two stamps are of the same version of a file's contents: the same file, size and
// modification time. The status-change time is left aside: a rename or a hard link moves it
// without changing a byte.
bool SameContents(const FileStamp& a, const FileStamp& b);
// The stamp of the file `file` names now; false when it cannot be told.
bool ReadFileStamp(const std::filesystem::path& file, FileStamp& stamp,
                   FileSystem& files = SystemFileSystem());

// A whole file's bytes in one block of their own.
class FileBytes {
 public:
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  friend Status ReadFileBytes(const std::filesystem::path& file, FileBytes& bytes,
                              FileSystem& files, std::uint64_t sizeLimit, FileStamp* stamp);
  LargeBlock<char> data_;
  std::size_t size_ = 0;
};

inline constexpr std::uint64_t kAnyFileSize = std::numeric_limits<std::uint64_t>::max();

// Reads a whole regular file straight into one block; a large file is read in parts side by
// side, and one that grew since it was opened is read to its end. Not ok when it does not open
// (see OpenRegularFile), cannot be read (ioError) or holds more than `sizeLimit` bytes
// (tooLarge); `bytes` is then left as it was. `stamp`, when given, is the file as it was
// opened.
Status ReadFileBytes(const std::filesystem::path& file, FileBytes& bytes,
                     FileSystem& files = SystemFileSystem(), std::uint64_t sizeLimit = kAnyFileSize,
                     FileStamp* stamp = nullptr);

// ReadFileBytes into a string.
Status ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                     FileSystem& files = SystemFileSystem(),
                     std::uint64_t sizeLimit = kAnyFileSize);

}  // namespace vocanto
