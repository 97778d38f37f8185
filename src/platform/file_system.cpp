// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vocanto {

int PosixFileSystem::CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) {
  fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  if (mode != 0600) ::fchmod(fd, mode);
  return 0;
}

int PosixFileSystem::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int PosixFileSystem::Sync(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileSystem::Close(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Remove(const std::filesystem::path& file) {
  return ::unlink(file.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::LinkStatus(const std::filesystem::path& file, struct stat& info) {
  return ::lstat(file.c_str(), &info) == 0 ? 0 : errno;
}

FileSystem& SystemFileSystem() {
  static PosixFileSystem system;
  return system;
}

}  // namespace vocanto
