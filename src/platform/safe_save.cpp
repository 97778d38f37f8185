// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/regular_file.h"

namespace vocanto {

namespace fs = std::filesystem;

namespace {

class TemporaryFile {
 public:
  TemporaryFile(fs::path path, FileSystem& files) : path_(std::move(path)), files_(files) {}
  ~TemporaryFile() {
    if (!path_.empty()) files_.Remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const fs::path& path() const { return path_; }
  void keep() { path_.clear(); }  // renamed into place: nothing left to remove

 private:
  fs::path path_;
  FileSystem& files_;
};

fs::path temporaryName(const fs::path& file, const char* kind) {
  std::string hidden(1, '.');
  hidden.append(file.filename().string());
  hidden.append(kind);
  fs::path name = file;
  name.replace_filename(hidden);
  return name;
}

// The permissions the new file takes: those of the file it replaces, else owner-only; the owner
// can always read and write it, or the next start could not load the cards just saved.
mode_t modeOf(const struct stat* replaced) {
  if (replaced != nullptr && S_ISREG(replaced->st_mode)) return (replaced->st_mode & 07777) | 0600;
  return 0600;
}

// Where a symbolic link finally points (the name itself when it is none); the link stays a
// link and the file it names is replaced. 0, or the errno of a name that cannot be checked.
int resolveLinks(FileSystem& files, fs::path& target, struct stat& info, bool& exists) {
  for (int depth = 0; depth < 40; ++depth) {
    const int error = files.LinkStatus(target, info);
    exists = error == 0;
    if (error == ENOENT) return 0;
    if (error != 0) return error;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::error_code ec;
    const fs::path pointsTo = fs::read_symlink(target, ec);
    if (ec) return ec.value();
    target = pointsTo.is_absolute() ? pointsTo : target.parent_path() / pointsTo;
  }
  return ELOOP;
}

// Writes bytes to a new file as they are produced and flushes it.
Status writeNewFile(FileSystem& files, const fs::path& path, const FileContents& contents,
                    mode_t mode = 0600) {
  files.Remove(path);  // a stale one from an interrupted save
  int fd = -1;
  if (const int error = files.CreateExclusive(path, mode, fd); error != 0)
    return Status::FromErrno("Cannot create", path.string(), error);
  Status status;
  const Status produced = contents([&](std::string_view block) {
    if (!status.ok()) return false;
    if (const int error = files.Write(fd, block); error != 0)
      status = Status::FromErrno("Cannot write", path.string(), error);
    return status.ok();
  });
  if (status.ok() && !produced.ok()) status = produced;
  if (status.ok()) {
    if (const int error = files.Sync(fd); error != 0)
      status = Status::FromErrno("Cannot flush", path.string(), error);
  }
  if (const int error = files.Close(fd); error != 0 && status.ok())
    status = Status::FromErrno("Cannot close", path.string(), error);
  return status;
}

FileContents bytesOf(std::string_view bytes) {
  return [bytes](const FileWriter& write) {
    write(bytes);
    return Status::Ok();
  };
}

// Reads up to `room` bytes at `at`; `got` tells how many came (fewer only at the file's end).
Status readUpTo(int fd, const fs::path& file, char* at, std::size_t room, std::size_t& got) {
  got = 0;
  while (got < room) {
    const ssize_t n = ::read(fd, at + got, room - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::FromErrno("Cannot read", file.string(), errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return Status::Ok();
}

// Links the target to a new name, or copies it there where the file system has no links.
int linkOrCopy(FileSystem& files, const fs::path& from, const fs::path& to) {
  const int linkError = files.Link(from, to);
  if (linkError == 0) return 0;
  std::string bytes;
  const Status read = ReadWholeFile(from, bytes);
  if (!read.ok()) return linkError;
  const Status copied = writeNewFile(files, to, bytesOf(bytes));
  return copied.ok() ? 0 : linkError;
}

// 0, or the errno of what failed.
int flushDirectory(FileSystem& files, const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = files.Sync(fd);
  files.Close(fd);
  return error;
}

// Puts the backup kept aside back under the backup's name. False when that cannot be done:
// the kept one then stays where it is.
bool putBackupBack(FileSystem& files, const fs::path& kept, const fs::path& backup) {
  if (files.Rename(kept, backup) == 0) return true;
  // Without a rename: the name freed, then linked again (the kept one is there meanwhile).
  files.Remove(backup);
  return files.Link(kept, backup) == 0;
}

}  // namespace

fs::path BackupPathOf(const fs::path& file) {
  fs::path backup = file;
  backup.replace_extension(".BAK");
  return backup;
}

namespace {

// Reads the first `size` bytes of a file in four parts side by side, from a size on at which
// filling the memory is worth sharing, and leaves the file's offset after them; false when the
// file is smaller than that or a part did not come whole.
bool readInParts(int fd, char* data, std::size_t size) {
  constexpr std::size_t kSideBySide = std::size_t{4} << 20;
  const std::size_t parts = size >= kSideBySide ? 4 : 1;
  if (parts == 1) return false;
  const std::size_t part = size / parts;
  std::vector<char> whole(parts, 0);  // one flag a part: each thread writes its own
  const auto readPart = [&](std::size_t k) {
    std::size_t at = k * part;
    const std::size_t to = k + 1 == parts ? size : at + part;
    while (at < to) {
      const ssize_t n = ::pread(fd, data + at, to - at, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
    whole[k] = 1;
  };
  std::vector<std::thread> helpers;
  helpers.reserve(parts - 1);
  std::size_t k = 1;
  try {
    for (; k < parts; ++k) helpers.emplace_back(readPart, k);
  } catch (...) {
    // fewer helpers (no thread or no memory for one): the rest is read here
  }
  readPart(0);
  for (std::size_t rest = k; rest < parts; ++rest) readPart(rest);
  for (std::thread& helper : helpers) helper.join();
  return std::find(whole.begin(), whole.end(), 0) == whole.end() &&
         ::lseek(fd, static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size);
}

}  // namespace

Status ReadFileBytes(const fs::path& file, FileBytes& bytes, FileStamp* stamp) {
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, fd, info); !opened.ok()) return opened;
  if (stamp != nullptr) *stamp = StampOf(info);
  const auto size = static_cast<std::size_t>(info.st_size);
  // One byte more than the size, to see a file that grew since; it is then read on in steps.
  std::size_t capacity = size + 1;
  LargeBlock<char> data = MakeLargeBlock<char>(capacity);
  // A part that did not come whole (a file cut short meanwhile) is read again in order.
  std::size_t used = readInParts(fd, data.get(), size) ? size : 0;
  if (used == 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(fd);
    return Status::FromErrno("Cannot read", file.string(), error);
  }
  Status status;
  for (;;) {
    std::size_t got = 0;
    status = readUpTo(fd, file, data.get() + used, capacity - used, got);
    used += got;
    if (!status.ok() || used < capacity) break;
    LargeBlock<char> larger = MakeLargeBlock<char>(capacity * 2);
    std::memcpy(larger.get(), data.get(), used);
    data = std::move(larger);
    capacity *= 2;
  }
  ::close(fd);
  if (!status.ok()) return status;
  bytes.data_ = std::move(data);
  bytes.size_ = used;
  return status;
}

Status ReadWholeFile(const fs::path& file, std::string& bytes) {
  FileBytes read;
  Status status = ReadFileBytes(file, read);
  if (status.ok()) bytes.assign(read.view());
  return status;
}

Status ReplaceFile(const fs::path& requested, std::string_view bytes, const fs::path* backup,
                   FileSystem& files) {
  return ReplaceFile(requested, bytesOf(bytes), backup, files);
}

Status ReplaceFile(const fs::path& requested, const FileContents& contents, const fs::path* backup,
                   FileSystem& files) {
  if (requested.filename().empty()) {
    return Status::Error(Status::Kind::invalidArgument, requested.string(),
                         "No file name to save under.");
  }
  // A link is saved through: the file it names is replaced, the link stays.
  fs::path target = requested;
  struct stat info {};
  bool targetExists = false;
  // A name that cannot be checked is no missing file: saving on would skip the backup.
  if (const int error = resolveLinks(files, target, info, targetExists); error != 0)
    return Status::FromErrno("Cannot check", requested.string(), error);

  TemporaryFile fresh(temporaryName(target, ".new"), files);
  if (Status written =
          writeNewFile(files, fresh.path(), contents, modeOf(targetExists ? &info : nullptr));
      !written.ok())
    return written;

  // The previous backup is kept aside until the new file is in place, so that a failing last
  // step can put it back.
  const bool makeBackup =
      backup != nullptr && targetExists && *backup != requested && *backup != target;
  TemporaryFile newBackup(makeBackup ? temporaryName(*backup, ".new") : fs::path(), files);
  TemporaryFile oldBackup(makeBackup ? temporaryName(*backup, ".old") : fs::path(), files);
  bool hadOldBackup = false;
  if (makeBackup) {
    files.Remove(newBackup.path());
    if (const int error = linkOrCopy(files, target, newBackup.path()); error != 0)
      return Status::FromErrno("Cannot make the backup", backup->string(), error);
    files.Remove(oldBackup.path());
    struct stat previous {};
    const int backupError = files.LinkStatus(*backup, previous);
    if (backupError != 0 && backupError != ENOENT)
      return Status::FromErrno("Cannot check", backup->string(), backupError);
    if (backupError == 0) {
      // Without it a failing last step could not put the backup back (no hard links: copied).
      if (const int error = linkOrCopy(files, *backup, oldBackup.path()); error != 0)
        return Status::FromErrno("Cannot keep the backup", backup->string(), error);
      hadOldBackup = true;
    }
    if (const int error = files.Rename(newBackup.path(), *backup); error != 0)
      return Status::FromErrno("Cannot make the backup", backup->string(), error);
    // Renaming one of two links of the same file over the other does nothing: the temporary
    // name would stay. The destructor removes it in every case.
  }
  const auto undoBackup = [&]() -> std::string {
    if (!makeBackup) return {};
    if (!hadOldBackup) {
      files.Remove(*backup);
      return {};
    }
    if (putBackupBack(files, oldBackup.path(), *backup)) return {};
    oldBackup.keep();
    return " The previous backup is kept as " + oldBackup.path().string() + ".";
  };
  if (const int error = files.Rename(fresh.path(), target); error != 0) {
    const std::string kept = undoBackup();
    Status failed = Status::FromErrno("Cannot replace", target.string(), error);
    if (kept.empty()) return failed;
    return Status::Error(failed.kind(), failed.subject(), failed.message() + kept, failed.reason());
  }
  fresh.keep();
  if (const int error = flushDirectory(files, target.parent_path()); error != 0) {
    // Not on disk for certain: the save failed, and what was there before is put back.
    std::string kept;
    if (makeBackup) {
      if (files.Rename(*backup, target) == 0) kept = undoBackup();
    } else if (!targetExists) {
      files.Remove(target);
    }
    flushDirectory(files, target.parent_path());
    Status failed = Status::FromErrno("Cannot flush the directory of", target.string(), error);
    if (kept.empty()) return failed;
    return Status::Error(failed.kind(), failed.subject(), failed.message() + kept, failed.reason());
  }
  return Status::Ok();
}

}  // namespace vocanto
