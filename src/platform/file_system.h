// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file system calls a safe save makes, behind an interface so that a test can make any of
// them fail. Every call returns 0 on success or the errno value of its failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace vocanto {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates a new file for writing with `mode`; fails when the name exists.
  virtual int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) = 0;
  // Writes all of `bytes`.
  virtual int Write(int fd, std::string_view bytes) = 0;
  // Flushes a file (or a directory) to disk.
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Remove(const std::filesystem::path& file) = 0;
  // The status of a name itself (a symbolic link is not followed).
  virtual int LinkStatus(const std::filesystem::path& file, struct stat& info) = 0;
};

// The system's own file system.
class PosixFileSystem : public FileSystem {
 public:
  int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) override;
  int Write(int fd, std::string_view bytes) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& file) override;
  int LinkStatus(const std::filesystem::path& file, struct stat& info) override;
};

// The one system file system of the process.
FileSystem& SystemFileSystem();

}  // namespace vocanto
