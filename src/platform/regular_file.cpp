// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vocanto {

Status OpenRegularFile(const std::filesystem::path& file, int& fd, struct stat& info) {
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Status::FromErrno("Cannot open", file.string(), errno);
  Status status;
  if (::fstat(fd, &info) != 0) {
    status = Status::FromErrno("Cannot open", file.string(), errno);
  } else if (!S_ISREG(info.st_mode)) {
    status = Status::Error(Status::Kind::notAFile, file.string(),
                           "Cannot open \"" + file.string() + "\": not a regular file");
  }
  if (!status.ok()) {
    ::close(fd);
    fd = -1;
    return status;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return status;
}

FileStamp StampOf(const struct stat& info) {
  constexpr std::int64_t kNano = 1'000'000'000;
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNano + info.st_mtim.tv_nsec;
  stamp.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNano + info.st_ctim.tv_nsec;
  return stamp;
}

bool ReadFileStamp(const std::filesystem::path& file, FileStamp& stamp) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return false;
  stamp = StampOf(info);
  return true;
}

}  // namespace vocanto
