// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One program at a time per data directory: an exclusive lock on a lock file there, held while
// the program (or a command that saves into the directory) runs. The kernel releases it when the
// process ends, however it ends, so a crash never leaves a directory locked.
#pragma once

#include <filesystem>
#include <string>

namespace vocanto {

// The lock file every program that writes into a data directory locks.
inline constexpr const char* kLockFileName = ".vocanto.lock";

inline constexpr const char* kAlreadyRunningMessage =
    "Vocanto is already running for this data directory:";

class DirectoryLock {
 public:
  enum class Result {
    taken,          // this process holds the directory
    heldElsewhere,  // another program holds it
    unavailable,    // no lock file can be made (read-only directory, ...): not held, not refused
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Tries to lock `directory` without waiting.
  Result Take(const std::filesystem::path& directory);
  bool held() const { return fd_ >= 0; }
  // Why the lock is unavailable, for a message.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

// The message of a second program for the same directory.
std::string AlreadyRunningText(const std::filesystem::path& directory);

}  // namespace vocanto
