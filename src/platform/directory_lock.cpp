// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vocanto {

namespace {
// Appended piece by piece: g++ 12 at -O3 warns wrongly about `"\"" + std::string`.
std::string describe(const std::filesystem::path& file, const char* why) {
  std::string text(1, '"');
  text += file.string();
  text += "\": ";
  text += why;
  return text;
}
}  // namespace

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

DirectoryLock::Result DirectoryLock::Take(const std::filesystem::path& directory) {
  if (fd_ >= 0) return Result::taken;
  error_.clear();
  const std::filesystem::path file =
      (directory.empty() ? std::filesystem::path(".") : directory) / kLockFileName;
  // Not following a link and not blocking, so that nothing planted under the name is opened.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error_ = describe(file, std::strerror(errno));
    return Result::unavailable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = describe(file, "not a regular file");
    ::close(fd);
    return Result::unavailable;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::heldElsewhere;
    error_ = describe(file, std::strerror(error));
    return Result::unavailable;
  }
  fd_ = fd;
  return Result::taken;
}

std::string AlreadyRunningText(const std::filesystem::path& directory) {
  return std::string(kAlreadyRunningMessage) + "\n" + directory.string() +
         "\n\nOnly one Vocanto at a time can use a data directory, so that neither overwrites "
         "what the other saved.";
}

}  // namespace vocanto
