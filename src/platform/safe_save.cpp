#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// The permissions the new file takes: those of the file it replaces, else owner-only.
mode_t modeOf(const fs::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0600;
}

// Writes bytes to a new file and flushes it.
Status writeNewFile(FileSystem& files, const fs::path& path, std::string_view bytes,
                    mode_t mode = 0600) {
  files.Remove(path);  // a stale one from an interrupted save
  int fd = -1;
  if (const int error = files.CreateExclusive(path, mode, fd); error != 0)
    return Status::FromErrno("Cannot create", path.string(), error);
  Status status;
  if (const int error = files.Write(fd, bytes); error != 0)
    status = Status::FromErrno("Cannot write", path.string(), error);
  if (status.ok()) {
    if (const int error = files.Sync(fd); error != 0)
      status = Status::FromErrno("Cannot flush", path.string(), error);
  }
  if (const int error = files.Close(fd); error != 0 && status.ok())
    status = Status::FromErrno("Cannot close", path.string(), error);
  return status;
}

// Links the target to a new name, or copies it there where the file system has no links.
int linkOrCopy(FileSystem& files, const fs::path& from, const fs::path& to) {
  const int linkError = files.Link(from, to);
  if (linkError == 0) return 0;
  std::string bytes;
  const Status read = ReadWholeFile(from, bytes);
  if (!read.ok()) return linkError;
  const Status copied = writeNewFile(files, to, bytes);
  return copied.ok() ? 0 : linkError;
}

void flushDirectory(FileSystem& files, const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  files.Sync(fd);
  files.Close(fd);
}

}  // namespace

fs::path BackupPathOf(const fs::path& file) {
  fs::path backup = file;
  backup.replace_extension(".BAK");
  return backup;
}

Status ReadWholeFile(const fs::path& file, std::string& bytes) {
  // Not blocking on the open, so that a pipe or device under the name is refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Status::FromErrno("Cannot open", file.string(), errno);
  struct stat info {};
  Status status;
  if (::fstat(fd, &info) != 0) {
    status = Status::FromErrno("Cannot open", file.string(), errno);
  } else if (!S_ISREG(info.st_mode)) {
    status = Status::Error(Status::Kind::notAFile, file.string(),
                           "Cannot open \"" + file.string() + "\": not a regular file");
  }
  std::string data;
  if (status.ok()) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) status = Status::FromErrno("Cannot read", file.string(), errno);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (status.ok()) bytes = std::move(data);
  return status;
}

Status ReplaceFile(const fs::path& target, std::string_view bytes, const fs::path* backup,
                   FileSystem& files) {
  if (target.filename().empty()) {
    return Status::Error(Status::Kind::invalidArgument, target.string(),
                         "No file name to save under.");
  }
  TemporaryFile fresh(temporaryName(target, ".new"), files);
  if (Status written = writeNewFile(files, fresh.path(), bytes, modeOf(target)); !written.ok())
    return written;

  // The previous backup is kept aside until the new file is in place, so that a failing last
  // step can put it back.
  std::error_code ec;
  const bool targetExists = fs::exists(fs::symlink_status(target, ec));
  const bool makeBackup = backup != nullptr && targetExists && *backup != target;
  TemporaryFile newBackup(makeBackup ? temporaryName(*backup, ".new") : fs::path(), files);
  TemporaryFile oldBackup(makeBackup ? temporaryName(*backup, ".old") : fs::path(), files);
  bool hadOldBackup = false;
  if (makeBackup) {
    files.Remove(newBackup.path());
    if (const int error = linkOrCopy(files, target, newBackup.path()); error != 0)
      return Status::FromErrno("Cannot make the backup", backup->string(), error);
    files.Remove(oldBackup.path());
    hadOldBackup = files.Link(*backup, oldBackup.path()) == 0;
    if (const int error = files.Rename(newBackup.path(), *backup); error != 0)
      return Status::FromErrno("Cannot make the backup", backup->string(), error);
    newBackup.keep();
  }
  if (const int error = files.Rename(fresh.path(), target); error != 0) {
    if (makeBackup) {
      if (hadOldBackup) {
        files.Rename(oldBackup.path(), *backup);
        oldBackup.keep();
      } else {
        files.Remove(*backup);
      }
    }
    return Status::FromErrno("Cannot replace", target.string(), error);
  }
  fresh.keep();
  flushDirectory(files, target.parent_path());
  return Status::Ok();
}

}  // namespace vocanto
