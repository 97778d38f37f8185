// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/safe_save.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/regular_file.h"
#include "platform/translation.h"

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

// Writes bytes to a new file as they are produced and flushes it; `written`, when given, gets
// its stamp once flushed (reset when its status cannot be read).
Status writeNewFile(FileSystem& files, const fs::path& path, const FileContents& contents,
                    mode_t mode = 0600, std::optional<FileStamp>* written = nullptr) {
  files.Remove(path);  // a stale one from an interrupted save
  int fd = -1;
  if (const int error = files.CreateExclusive(path, mode, fd); error != 0)
    return Status::fromErrno(N_("Cannot create"), path.string(), error);
  Status status;
  const Status produced = contents([&](std::string_view block) {
    if (!status.ok()) return false;
    if (const int error = files.Write(fd, block); error != 0)
      status = Status::fromErrno(N_("Cannot write"), path.string(), error);
    return status.ok();
  });
  if (status.ok() && !produced.ok()) status = produced;
  if (status.ok()) {
    if (const int error = files.Sync(fd); error != 0)
      status = Status::fromErrno(N_("Cannot flush"), path.string(), error);
  }
  if (status.ok() && written != nullptr) {
    struct stat info {};
    if (files.FileStatus(fd, info) == 0)
      *written = StampOf(info);
    else
      written->reset();
  }
  if (const int error = files.Close(fd); error != 0 && status.ok())
    status = Status::fromErrno(N_("Cannot close"), path.string(), error);
  return status;
}

FileContents bytesOf(std::string_view bytes) {
  return [bytes](const FileWriter& write) {
    write(bytes);
    return Status();
  };
}

// Links the target to a new name, or copies it there where the file system has no links.
int linkOrCopy(FileSystem& files, const fs::path& from, const fs::path& to) {
  const int linkError = files.Link(from, to);
  if (linkError == 0) return 0;
  std::string bytes;
  const Status read = ReadWholeFile(from, bytes, files);
  if (!read.ok()) return linkError;
  const Status copied = writeNewFile(files, to, bytesOf(bytes));
  return copied.ok() ? 0 : linkError;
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

int ResolveLinks(FileSystem& files, fs::path& target, struct stat& info, bool& exists) {
  for (int depth = 0; depth < 40; ++depth) {
    const int error = files.LinkStatus(target, info);
    exists = error == 0;
    if (error == ENOENT) return 0;
    if (error != 0) return error;
    if (!S_ISLNK(info.st_mode)) return 0;
    fs::path pointsTo;
    if (const int error = files.ReadLink(target, pointsTo); error != 0) return error;
    target = pointsTo.is_absolute() ? pointsTo : target.parent_path() / pointsTo;
  }
  return ELOOP;
}

fs::path BackupPathOf(const fs::path& file) {
  fs::path backup = file;
  backup.replace_extension(".BAK");
  return backup;
}

Status ReplaceFile(const fs::path& requested, std::string_view bytes, const fs::path* backup,
                   FileSystem& files, std::optional<FileStamp>* written) {
  return ReplaceFile(requested, bytesOf(bytes), backup, files, written);
}

Status ReplaceFile(const fs::path& requested, const FileContents& contents, const fs::path* backup,
                   FileSystem& files, std::optional<FileStamp>* written) {
  if (requested.filename().empty()) {
    return Status::error(Status::Kind::invalidArgument, requested.string(),
                         "No file name to save under.");
  }
  // A link is saved through: the file it names is replaced, the link stays.
  fs::path target = requested;
  struct stat info {};
  bool targetExists = false;
  // A name that cannot be checked is no missing file: saving on would skip the backup.
  if (const int error = ResolveLinks(files, target, info, targetExists); error != 0)
    return Status::fromErrno(N_("Cannot check"), requested.string(), error);

  TemporaryFile fresh(temporaryName(target, ".new"), files);
  if (Status made = writeNewFile(files, fresh.path(), contents,
                                 modeOf(targetExists ? &info : nullptr), written);
      !made.ok())
    return made;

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
      return Status::fromErrno(N_("Cannot make the backup"), backup->string(), error);
    files.Remove(oldBackup.path());
    struct stat previous {};
    const int backupError = files.LinkStatus(*backup, previous);
    if (backupError != 0 && backupError != ENOENT)
      return Status::fromErrno(N_("Cannot check"), backup->string(), backupError);
    if (backupError == 0) {
      // Without it a failing last step could not put the backup back (no hard links: copied).
      if (const int error = linkOrCopy(files, *backup, oldBackup.path()); error != 0)
        return Status::fromErrno(N_("Cannot keep the backup"), backup->string(), error);
      hadOldBackup = true;
    }
    if (const int error = files.Rename(newBackup.path(), *backup); error != 0)
      return Status::fromErrno(N_("Cannot make the backup"), backup->string(), error);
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
    Status failed = Status::fromErrno(N_("Cannot replace"), target.string(), error);
    if (kept.empty()) return failed;
    return Status::error(failed.kind(), failed.subject(), failed.message() + kept, failed.reason());
  }
  fresh.keep();
  if (const int error = files.SyncDirectory(target.parent_path()); error != 0) {
    // Not on disk for certain: the save failed, and what was there before is put back.
    std::string kept;
    if (makeBackup) {
      if (files.Rename(*backup, target) == 0) kept = undoBackup();
    } else if (!targetExists) {
      files.Remove(target);
    }
    files.SyncDirectory(target.parent_path());
    Status failed = Status::fromErrno(N_("Cannot flush the directory of"), target.string(), error);
    if (kept.empty()) return failed;
    return Status::error(failed.kind(), failed.subject(), failed.message() + kept, failed.reason());
  }
  return Status();
}

}  // namespace vocanto
