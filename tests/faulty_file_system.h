// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File systems that fail, for the tests of what a failure leaves: one that fails a step of a
// safe save, and one that fails any call of the file interface after a number of calls or on a
// given file.
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vocanto::testing {

// The steps a safe save goes through.
enum class SaveStep { createTemporary, write, flush, backup, replace };

// Sits in front of the real file system: with no step chosen, these overrides pass their calls on,
// so the same object serves for the successful save and the failed one.
class FaultyFileSystem final : public PosixFileSystem {
 public:
  explicit FaultyFileSystem(std::optional<SaveStep> failing = std::nullopt) : failing(failing) {}

  int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) override {
    // The name alone tells the two uses of exclusive creation apart: "UV0.BAK" counts as the
    // backup step, any name without ".BAK" as the temporary file.
    const SaveStep step = isBackupName(file) ? SaveStep::backup : SaveStep::createTemporary;
    if (failing == step) return step == SaveStep::backup ? EIO : EACCES;
    return PosixFileSystem::CreateExclusive(file, mode, fd);
  }
  int Write(int fd, std::string_view bytes) override {
    return failing == SaveStep::write ? ENOSPC : PosixFileSystem::Write(fd, bytes);
  }
  int Sync(int fd) override { return failing == SaveStep::flush ? EIO : PosixFileSystem::Sync(fd); }
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // Fails only a link that makes a backup out of a file that is not one; a link from one backup
    // name to another still works.
    if (failing == SaveStep::backup && isBackupName(to) && !isBackupName(from)) return EIO;
    return PosixFileSystem::Link(from, to);
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (failing == SaveStep::replace && !isBackupName(to)) return EIO;
    return PosixFileSystem::Rename(from, to);
  }

  // Public, so a test can change the step between two saves.
  std::optional<SaveStep> failing;

 private:
  static bool isBackupName(const std::filesystem::path& file) {
    return file.filename().string().find(".BAK") != std::string::npos;
  }
};

// The calls of the file interface, by kind.
enum class FileCall {
  open,  // Open, CreateExclusive, CreateNew
  close,
  read,  // Read, ReadAt
  seek,
  write,
  sync,  // Sync, SyncDirectory
  lock,
  status,  // FileStatus, PathStatus, LinkStatus
  link,
  rename,
  remove,
  listDirectory,
  createDirectories,
  readLink,
  fullName,
};
inline constexpr int kFileCalls = static_cast<int>(FileCall::fullName) + 1;

// One planned failure: the calls of a kind (on one file, when named) that fail with `error`.
struct FileFault {
  FileCall call;
  // The file the call concerns (for a call on an open file: the name it was opened under), as
  // its whole path or its file name; empty for every file.
  std::string file;
  int after = 0;   // calls that still succeed first
  int times = -1;  // calls that fail then; -1: every one from then on
  int error = EIO;
};

// The system's file system, but for the faults planned: as LevelDB's fault-injection Env.
class FailingFileSystem final : public PosixFileSystem {
 public:
  FailingFileSystem() = default;
  explicit FailingFileSystem(FileFault fault) { Fail(fault); }

  FailingFileSystem& Fail(FileFault fault) {
    std::lock_guard<std::mutex> hold(mutex_);
    faults_.push_back({fault, 0});
    return *this;
  }
  // How many calls of a kind were made, failed ones included.
  int calls(FileCall call) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return calls_[static_cast<int>(call)];
  }
  // How many calls were failed.
  int failures() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return failures_;
  }
  // The descriptors opened and not closed yet.
  std::size_t openFiles() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return names_.size();
  }

  int Open(const std::filesystem::path& file, OpenFor purpose, int& fd) override {
    if (const int failed = fault(FileCall::open, file); failed != 0) return failOpen(fd, failed);
    const int error = PosixFileSystem::Open(file, purpose, fd);
    return opened(file, fd, error);
  }
  int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) override {
    if (const int failed = fault(FileCall::open, file); failed != 0) return failOpen(fd, failed);
    const int error = PosixFileSystem::CreateExclusive(file, mode, fd);
    return opened(file, fd, error);
  }
  int CreateNew(const std::filesystem::path& file, mode_t mode, int& fd) override {
    if (const int failed = fault(FileCall::open, file); failed != 0) return failOpen(fd, failed);
    const int error = PosixFileSystem::CreateNew(file, mode, fd);
    return opened(file, fd, error);
  }
  int Close(int fd) override {
    const std::filesystem::path file = nameOf(fd);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      names_.erase(fd);
    }
    const int closed = PosixFileSystem::Close(fd);  // a failed close leaves no descriptor open
    if (const int error = fault(FileCall::close, file); error != 0) return error;
    return closed;
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (const int error = fault(FileCall::read, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::Read(fd, buffer, size, got);
  }
  int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
             std::size_t& got) override {
    got = 0;
    if (const int error = fault(FileCall::read, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::ReadAt(fd, buffer, size, offset, got);
  }
  int Seek(int fd, std::uint64_t offset) override {
    if (const int error = fault(FileCall::seek, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::Seek(fd, offset);
  }
  int Write(int fd, std::string_view bytes) override {
    if (const int error = fault(FileCall::write, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::Write(fd, bytes);
  }
  int Sync(int fd) override {
    if (const int error = fault(FileCall::sync, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::Sync(fd);
  }
  int Lock(int fd) override {
    if (const int error = fault(FileCall::lock, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::Lock(fd);
  }
  int FileStatus(int fd, struct stat& info) override {
    if (const int error = fault(FileCall::status, nameOf(fd)); error != 0) return error;
    return PosixFileSystem::FileStatus(fd, info);
  }
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (const int error = fault(FileCall::link, from, to); error != 0) return error;
    return PosixFileSystem::Link(from, to);
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (const int error = fault(FileCall::rename, from, to); error != 0) return error;
    return PosixFileSystem::Rename(from, to);
  }
  int Remove(const std::filesystem::path& file) override {
    if (const int error = fault(FileCall::remove, file); error != 0) return error;
    return PosixFileSystem::Remove(file);
  }
  int SyncDirectory(const std::filesystem::path& directory) override {
    if (const int error = fault(FileCall::sync, directory); error != 0) return error;
    return PosixFileSystem::SyncDirectory(directory);
  }
  int CreateDirectories(const std::filesystem::path& directory) override {
    if (const int error = fault(FileCall::createDirectories, directory); error != 0) return error;
    return PosixFileSystem::CreateDirectories(directory);
  }
  int ListDirectory(const std::filesystem::path& directory,
                    std::vector<std::string>& names) override {
    names.clear();
    if (const int error = fault(FileCall::listDirectory, directory); error != 0) return error;
    return PosixFileSystem::ListDirectory(directory, names);
  }
  int PathStatus(const std::filesystem::path& file, struct stat& info) override {
    if (const int error = fault(FileCall::status, file); error != 0) return error;
    return PosixFileSystem::PathStatus(file, info);
  }
  int LinkStatus(const std::filesystem::path& file, struct stat& info) override {
    if (const int error = fault(FileCall::status, file); error != 0) return error;
    return PosixFileSystem::LinkStatus(file, info);
  }
  int ReadLink(const std::filesystem::path& link, std::filesystem::path& target) override {
    if (const int error = fault(FileCall::readLink, link); error != 0) return error;
    return PosixFileSystem::ReadLink(link, target);
  }
  int FullName(const std::filesystem::path& file, std::filesystem::path& full) override {
    if (const int error = fault(FileCall::fullName, file); error != 0) return error;
    return PosixFileSystem::FullName(file, full);
  }

 private:
  struct Planned {
    FileFault fault;
    int matched;  // calls that matched it so far
  };

  static bool names(const std::string& wanted, const std::filesystem::path& file) {
    return wanted.empty() || file == wanted || file.filename() == wanted;
  }
  // Counts the call; the error it is to fail with, or 0.
  int fault(FileCall call, const std::filesystem::path& file,
            const std::filesystem::path& other = {}) {
    std::lock_guard<std::mutex> hold(mutex_);
    ++calls_[static_cast<int>(call)];
    for (Planned& planned : faults_) {
      const FileFault& f = planned.fault;
      if (f.call != call || !(names(f.file, file) || (!other.empty() && names(f.file, other))))
        continue;
      const int n = planned.matched++;
      if (n >= f.after && (f.times < 0 || n < f.after + f.times)) {
        ++failures_;
        return f.error;
      }
    }
    return 0;
  }
  static int failOpen(int& fd, int error) {
    fd = -1;
    return error;
  }
  int opened(const std::filesystem::path& file, int fd, int error) {
    if (error == 0) {
      std::lock_guard<std::mutex> hold(mutex_);
      names_[fd] = file;
    }
    return error;
  }
  std::filesystem::path nameOf(int fd) const {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto it = names_.find(fd);
    return it == names_.end() ? std::filesystem::path() : it->second;
  }

  mutable std::mutex mutex_;
  std::vector<Planned> faults_;
  int calls_[kFileCalls] = {};
  int failures_ = 0;
  std::map<int, std::filesystem::path> names_;
};

}  // namespace vocanto::testing
