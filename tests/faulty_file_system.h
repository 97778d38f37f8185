// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file system that fails one step of a safe save, for the tests of what a failed save leaves.
#pragma once

#include <cerrno>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace vocanto::testing {

// The steps a safe save goes through.
enum class SaveStep { createTemporary, write, flush, backup, replace };

class FaultyFileSystem final : public PosixFileSystem {
 public:
  explicit FaultyFileSystem(std::optional<SaveStep> failing = std::nullopt) : failing(failing) {}

  int CreateExclusive(const std::filesystem::path& file, mode_t mode, int& fd) override {
    const SaveStep step = isBackupName(file) ? SaveStep::backup : SaveStep::createTemporary;
    if (failing == step) return step == SaveStep::backup ? EIO : EACCES;
    return PosixFileSystem::CreateExclusive(file, mode, fd);
  }
  int Write(int fd, std::string_view bytes) override {
    return failing == SaveStep::write ? ENOSPC : PosixFileSystem::Write(fd, bytes);
  }
  int Sync(int fd) override { return failing == SaveStep::flush ? EIO : PosixFileSystem::Sync(fd); }
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (failing == SaveStep::backup && isBackupName(to) && !isBackupName(from)) return EIO;
    return PosixFileSystem::Link(from, to);
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (failing == SaveStep::replace && !isBackupName(to)) return EIO;
    return PosixFileSystem::Rename(from, to);
  }

  std::optional<SaveStep> failing;

 private:
  static bool isBackupName(const std::filesystem::path& file) {
    return file.filename().string().find(".BAK") != std::string::npos;
  }
};

}  // namespace vocanto::testing
