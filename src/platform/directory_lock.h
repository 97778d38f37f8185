// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One program at a time per data directory: an exclusive lock on a lock file there, held while
// the program (or a command that saves into the directory) runs. The kernel releases it when the
// process ends, however it ends, so a crash never leaves a directory locked.
#pragma once

#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/status.h"
#include "platform/translation.h"

namespace vocanto {

// The lock file every program that writes into a data directory locks.
inline constexpr const char* kLockFileName = ".vocanto.lock";

inline constexpr const char* kAlreadyRunningMessage =
    N_("Vocanto is already running for this data directory:");

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Tries to lock `directory` without waiting. Ok when this process holds it; `locked` when
  // another program does; otherwise the lock cannot be held and the status says why: no lock
  // file can be made (a read-only directory, ...), or what is there under its name is no
  // regular file of this account (a directory, a pipe, a symbolic link, another's file). A
  // program that writes into the directory does not run without the lock.
  Status Take(const std::filesystem::path& directory, FileSystem& files = SystemFileSystem());
  // Locks the directory where `file` really lives: its symbolic links (and those of the
  // directories above it) resolved, so that a link into a data directory in use is locked
  // there.
  Status TakeFor(const std::filesystem::path& file, FileSystem& files = SystemFileSystem());
  bool Held() const { return fd_ >= 0; }

 private:
  void release();
  FileSystem* files_ = nullptr;
  int fd_ = -1;
};

// The message of a second program for the same directory.
std::string AlreadyRunningText(const std::filesystem::path& directory);
// The message of a program that does not start because the lock cannot be held (`refused`,
// not ok, is what Take said): the lock file and why.
std::string CannotLockText(const Status& refused);

// The directory where `file` really lives (its links resolved as far as the names exist).
std::filesystem::path RealDirectoryOf(const std::filesystem::path& file,
                                      FileSystem& files = SystemFileSystem());

}  // namespace vocanto
