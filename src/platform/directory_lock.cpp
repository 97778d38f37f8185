// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directory_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/translation.h"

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

Status unavailable(Status::Kind kind, const std::filesystem::path& file, const char* why,
                   const char* reason) {
  return Status::error(kind, file.string(), describe(file, why), reason);
}

Status systemError(const std::filesystem::path& file, int error) {
  // A link under the lock file's name is never followed: opening it says ELOOP.
  const char* why = error == ELOOP    ? "a symbolic link, which the lock does not follow"
                    : error == EISDIR ? "a directory, not a regular file"
                                      : std::strerror(error);
  return unavailable(error == ENOENT ? Status::Kind::notFound : Status::Kind::ioError, file, why,
                     std::strerror(error));
}
}  // namespace

DirectoryLock::~DirectoryLock() {
  release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    release();
    files_ = other.files_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void DirectoryLock::release() {
  if (fd_ >= 0) files_->Close(fd_);
  fd_ = -1;
}

Status DirectoryLock::Take(const std::filesystem::path& directory, FileSystem& files) {
  if (fd_ >= 0) return Status();
  const std::filesystem::path file =
      (directory.empty() ? std::filesystem::path(".") : directory) / kLockFileName;
  // Not following a link and not blocking, so that nothing planted under the name is opened.
  int fd = -1;
  if (const int error = files.Open(file, OpenFor::locking, fd); error != 0)
    return systemError(file, error);
  struct stat info {};
  if (files.FileStatus(fd, info) != 0 || !S_ISREG(info.st_mode)) {
    files.Close(fd);
    return unavailable(Status::Kind::notAFile, file, "not a regular file", "");
  }
  // Kept safe: a lock file of another account could be taken away or held by its owner at any
  // time; only a file of this account locks the directory for this program.
  if (info.st_uid != ::geteuid()) {
    files.Close(fd);
    return unavailable(Status::Kind::ioError, file, "it belongs to another account", "");
  }
  if (const int error = files.Lock(fd); error != 0) {
    files.Close(fd);
    if (error == EWOULDBLOCK)
      return unavailable(Status::Kind::locked, file, "another program holds it", "");
    return systemError(file, error);
  }
  files_ = &files;
  fd_ = fd;
  return Status();
}

Status DirectoryLock::TakeFor(const std::filesystem::path& file, FileSystem& files) {
  return Take(RealDirectoryOf(file, files), files);
}

std::filesystem::path RealDirectoryOf(const std::filesystem::path& file, FileSystem& files) {
  std::filesystem::path full;
  if (files.FullName(file, full) != 0) full = file;
  return full.parent_path();
}

std::string CannotLockText(const Status& refused) {
  return Tr("Vocanto cannot lock its data directory, so it does not start: without the lock "
            "another Vocanto could save over what this one saves there.") +
         "\n\n" + refused.message();
}

std::string AlreadyRunningText(const std::filesystem::path& directory) {
  return Tr(kAlreadyRunningMessage) + "\n" + directory.string() + "\n\n" +
         Tr("Only one Vocanto at a time can use a data directory, so that neither overwrites "
            "what the other saved.");
}

}  // namespace vocanto
