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

namespace vocanto {

// The lock file every program that writes into a data directory locks.
inline constexpr const char* kLockFileName = ".vocanto.lock";

inline constexpr const char* kAlreadyRunningMessage =
    "Vocanto is already running for this data directory:";

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Tries to lock `directory` without waiting. Ok when this process holds it; `locked` when
  // another program does; otherwise no lock file can be made (a read-only directory, ...) and
  // the status says why: the directory is neither held nor refused.
  Status Take(const std::filesystem::path& directory, FileSystem& files = SystemFileSystem());
  bool Held() const { return fd_ >= 0; }

 private:
  void release();
  FileSystem* files_ = nullptr;
  int fd_ = -1;
};

// The message of a second program for the same directory.
std::string AlreadyRunningText(const std::filesystem::path& directory);

}  // namespace vocanto
