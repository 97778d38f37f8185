// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's one way to its files: every open, read, write, flush, link, rename, removal,
// status, listing and lock of the core goes through this interface, so that a test can make
// any of them fail. Every call returns 0 on success or the errno value of its failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

// What an existing file (or one made on the way) is opened for. The open itself never blocks,
// so that a pipe or a device under the name is not waited on; the descriptor blocks once open.
enum class OpenFor {
  reading,    // read only
  replacing,  // write only, created (0666 less the umask) or emptied: written in place
  locking,    // read and write, created (0600) when missing; a symbolic link is not followed
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const std::filesystem::path& file, OpenFor purpose, int& fd) = 0;
  // Creates a new file for writing; fails (EEXIST) when the name exists. The file takes `mode`
  // as it is (the umask does not apply): a save keeps the permissions of the file it replaces.
  virtual int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) = 0;
  // The same, with `mode` less the umask, as every new file of the process.
  virtual int CreateNew(const std::filesystem::path& file, mode_t mode, int& fd) = 0;
  virtual int Close(int fd) = 0;

  // Reads up to `size` bytes; `got` is 0 only at the end of the file.
  virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got) = 0;
  // The same at `offset`, leaving the position for Read as it is. Parts of one file are read
  // this way from several threads at once.
  virtual int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                     std::size_t& got) = 0;
  // Where the next Read begins.
  virtual int Seek(int fd, std::uint64_t offset) = 0;
  // Writes all of `bytes`.
  virtual int Write(int fd, std::string_view bytes) = 0;
  // Flushes a file to disk.
  virtual int Sync(int fd) = 0;
  // Locks an open file for this process alone, without waiting: EWOULDBLOCK when another
  // process holds it. Closing the file, or the process's end, releases it.
  virtual int Lock(int fd) = 0;
  // The status of an open file.
  virtual int FileStatus(int fd, struct stat& info) = 0;

  virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Remove(const std::filesystem::path& file) = 0;
  // Flushes a directory to disk, with the names just changed in it (empty: the current one).
  virtual int SyncDirectory(const std::filesystem::path& directory) = 0;
  // Makes a directory and the directories above it that are missing.
  virtual int CreateDirectories(const std::filesystem::path& directory) = 0;
  // The names in a directory but "." and "..", in no particular order; on a failure, those
  // read before it.
  virtual int ListDirectory(const std::filesystem::path& directory,
                            std::vector<std::string>& names) = 0;

  // The status of what a name leads to (symbolic links followed).
  virtual int PathStatus(const std::filesystem::path& file, struct stat& info) = 0;
  // The status of a name itself (a symbolic link is not followed).
  virtual int LinkStatus(const std::filesystem::path& file, struct stat& info) = 0;
  // What a symbolic link holds.
  virtual int ReadLink(const std::filesystem::path& link, std::filesystem::path& target) = 0;
  // A name spelled out in full: absolute, without "." and "..", its links resolved as far as
  // the names exist.
  virtual int FullName(const std::filesystem::path& file, std::filesystem::path& full) = 0;
};

// The system's own file system.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::filesystem::path& file, OpenFor purpose, int& fd) override;
  int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) override;
  int CreateNew(const std::filesystem::path& file, mode_t mode, int& fd) override;
  int Close(int fd) override;
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override;
  int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
             std::size_t& got) override;
  int Seek(int fd, std::uint64_t offset) override;
  int Write(int fd, std::string_view bytes) override;
  int Sync(int fd) override;
  int Lock(int fd) override;
  int FileStatus(int fd, struct stat& info) override;
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& file) override;
  int SyncDirectory(const std::filesystem::path& directory) override;
  int CreateDirectories(const std::filesystem::path& directory) override;
  int ListDirectory(const std::filesystem::path& directory,
                    std::vector<std::string>& names) override;
  int PathStatus(const std::filesystem::path& file, struct stat& info) override;
  int LinkStatus(const std::filesystem::path& file, struct stat& info) override;
  int ReadLink(const std::filesystem::path& link, std::filesystem::path& target) override;
  int FullName(const std::filesystem::path& file, std::filesystem::path& full) override;
};

// The one system file system of the process.
FileSystem& SystemFileSystem();

// Whether a failed status call says the name is not there (rather than that it could not be
// looked at).
inline bool IsNotThere(int error) {
  return error == ENOENT || error == ENOTDIR;
}

}  // namespace vocanto
