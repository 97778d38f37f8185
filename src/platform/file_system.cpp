// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vocanto {

namespace {

// Wraps the POSIX file calls behind methods that return 0 or an errno value and hand results back
// through reference parameters. Descriptors are plain ints owned by the caller, who passes them to
// Close. Reads, writes and locking retry when a signal interrupts them. Path operations that go
// through std::filesystem use its error_code overloads and return the code's value.
// SystemFileSystem gives out the one shared instance.
int flagsFor(OpenFor purpose) {
  switch (purpose) {
    case OpenFor::reading:
      return O_RDONLY;
    // The old content is gone as soon as the open succeeds.
    case OpenFor::replacing:
      return O_WRONLY | O_CREAT | O_TRUNC;
    // A symbolic link under the name fails with ELOOP, and an existing lock file keeps its
    // content.
    case OpenFor::locking:
      return O_RDWR | O_CREAT | O_NOFOLLOW;
  }
  return O_RDONLY;
}

}  // namespace

int PosixFileSystem::Open(const std::filesystem::path& file, OpenFor purpose, int& fd) {
  const mode_t mode = purpose == OpenFor::locking ? 0600 : 0666;
  // O_NONBLOCK keeps the open from hanging on a pipe with no other end; the flag is cleared again
  // afterwards so that later reads and writes block as usual. O_CLOEXEC keeps the descriptor out
  // of programs started with exec.
  fd = ::open(file.c_str(), flagsFor(purpose) | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return errno;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return 0;
}

// An existing name fails with EEXIST. The file starts out private to its owner and gets `mode`
// only through fchmod, which the umask doesn't reduce; in CreateNew the umask does.
int PosixFileSystem::CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) {
  fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  if (mode != 0600) ::fchmod(fd, mode);
  return 0;
}

int PosixFileSystem::CreateNew(const std::filesystem::path& file, mode_t mode, int& fd) {
  fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  return fd < 0 ? errno : 0;
}

int PosixFileSystem::Close(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

// May deliver fewer bytes than asked for; 0 returned with `got` 0 for a nonzero size means end of
// file.
int PosixFileSystem::Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
  }
}

// Reads at the given offset without moving the descriptor's file position, unlike Read.
int PosixFileSystem::ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                            std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
  }
}

int PosixFileSystem::Seek(int fd, std::uint64_t offset) {
  const auto to = static_cast<off_t>(offset);
  return ::lseek(fd, to, SEEK_SET) == to ? 0 : errno;
}

// One write may take only part of the bytes, so it repeats with the rest. After an error, a first
// part may already be in the file.
int PosixFileSystem::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this, a write that takes nothing would loop forever.
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int PosixFileSystem::Sync(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileSystem::Lock(int fd) {
  int locked;
  do {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which DirectoryLock::Take
    // reports as locked. The lock belongs to the open file, so closing its last descriptor
    // releases it.
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

int PosixFileSystem::FileStatus(int fd, struct stat& info) {
  return ::fstat(fd, &info) == 0 ? 0 : errno;
}

// Fails with EEXIST when `to` exists, whereas Rename replaces an existing file.
int PosixFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Remove(const std::filesystem::path& file) {
  return ::unlink(file.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::SyncDirectory(const std::filesystem::path& directory) {
  // The one open of a directory: a name change is on disk only once its directory is.
  const int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The error is saved before close can overwrite errno.
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

int PosixFileSystem::CreateDirectories(const std::filesystem::path& directory) {
  std::error_code error;
  // Directories that already exist are no error.
  std::filesystem::create_directories(directory, error);
  return error.value();
}

int PosixFileSystem::ListDirectory(const std::filesystem::path& directory,
                                   std::vector<std::string>& names) {
  names.clear();
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  // Names come in no particular order, without "." and ".."; after an error, those read so far
  // remain.
  for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  return error.value();
}

int PosixFileSystem::PathStatus(const std::filesystem::path& file, struct stat& info) {
  return ::stat(file.c_str(), &info) == 0 ? 0 : errno;
}

// Describes a symbolic link itself, where PathStatus follows it to its target.
int PosixFileSystem::LinkStatus(const std::filesystem::path& file, struct stat& info) {
  return ::lstat(file.c_str(), &info) == 0 ? 0 : errno;
}

int PosixFileSystem::ReadLink(const std::filesystem::path& link, std::filesystem::path& target) {
  std::error_code error;
  target = std::filesystem::read_symlink(link, error);
  return error.value();
}

int PosixFileSystem::FullName(const std::filesystem::path& file, std::filesystem::path& full) {
  std::error_code error;
  // Resolves links as far as the path exists and appends the rest, so the file need not exist yet.
  full = std::filesystem::weakly_canonical(file, error);
  return error.value();
}

FileSystem& SystemFileSystem() {
  static PosixFileSystem system;
  return system;
}

}  // namespace vocanto
