#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vocanto {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& what, const fs::path& path, int error) {
  return what + " \"" + path.string() + "\": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const fs::path& path() const { return path_; }
  void keep() { path_.clear(); }  // renamed into place: nothing left to remove

 private:
  fs::path path_;
};

fs::path temporaryName(const fs::path& file, const char* kind) {
  std::string hidden(1, '.');
  hidden.append(file.filename().string());
  hidden.append(kind);
  fs::path name = file;
  name.replace_filename(hidden);
  return name;
}

int createExclusive(const fs::path& path, mode_t mode = 0600) {
  ::unlink(path.c_str());  // a stale one from an interrupted save
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 && mode != 0600) ::fchmod(fd, mode);
  return fd;
}

// The permissions the new file takes: those of the file it replaces, else owner-only.
mode_t modeOf(const fs::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0600;
}

// Writes bytes to a new file and flushes it; -1 with errno set on failure.
bool writeNewFile(const fs::path& path, std::string_view bytes, const SaveFault& fault,
                  std::string& error, mode_t mode = 0600) {
  const int fd = (fault && fault(SaveStep::createTemporary)) ? (errno = EACCES, -1)
                                                             : createExclusive(path, mode);
  if (fd < 0) {
    error = describe("Cannot create", path, errno);
    return false;
  }
  bool ok = (fault && fault(SaveStep::write)) ? (errno = ENOSPC, false) : writeAll(fd, bytes);
  if (!ok) error = describe("Cannot write", path, errno);
  if (ok && ((fault && fault(SaveStep::flush)) ? (errno = EIO, true) : ::fsync(fd) != 0)) {
    error = describe("Cannot flush", path, errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = describe("Cannot close", path, errno);
    ok = false;
  }
  return ok;
}

bool copyToNewFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (!ReadWholeFile(from, bytes)) return false;
  std::string ignored;
  return writeNewFile(to, bytes, {}, ignored);
}

void flushDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path BackupPathOf(const fs::path& file) {
  fs::path backup = file;
  backup.replace_extension(".BAK");
  return backup;
}

bool ReadWholeFile(const fs::path& file, std::string& bytes) {
  // Not blocking on the open, so that a pipe or device under the name is refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string data;
  if (ok) {
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (ok) bytes = std::move(data);
  return ok;
}

SaveResult ReplaceFile(const fs::path& target, std::string_view bytes, const fs::path* backup,
                       const SaveFault& fault) {
  SaveResult result;
  if (target.filename().empty()) {
    result.error = "No file name to save under.";
    return result;
  }
  TemporaryFile fresh(temporaryName(target, ".new"));
  if (!writeNewFile(fresh.path(), bytes, fault, result.error, modeOf(target))) return result;

  // The previous backup is kept aside until the new file is in place, so that a failing last
  // step can put it back.
  std::error_code ec;
  const bool targetExists = fs::exists(fs::symlink_status(target, ec));
  const bool makeBackup = backup != nullptr && targetExists && *backup != target;
  TemporaryFile newBackup(makeBackup ? temporaryName(*backup, ".new") : fs::path());
  TemporaryFile oldBackup(makeBackup ? temporaryName(*backup, ".old") : fs::path());
  bool hadOldBackup = false;
  if (makeBackup) {
    ::unlink(newBackup.path().c_str());
    const bool linked = !(fault && fault(SaveStep::backup)) &&
                        (::link(target.c_str(), newBackup.path().c_str()) == 0 ||
                         copyToNewFile(target, newBackup.path()));
    if (!linked) {
      result.error = describe("Cannot make the backup", *backup, errno ? errno : EIO);
      return result;
    }
    ::unlink(oldBackup.path().c_str());
    hadOldBackup = ::link(backup->c_str(), oldBackup.path().c_str()) == 0;
    if (::rename(newBackup.path().c_str(), backup->c_str()) != 0) {
      result.error = describe("Cannot make the backup", *backup, errno);
      return result;
    }
    newBackup.keep();
  }
  if ((fault && fault(SaveStep::replace)) ? (errno = EIO, true)
                                          : ::rename(fresh.path().c_str(), target.c_str()) != 0) {
    result.error = describe("Cannot replace", target, errno);
    if (makeBackup) {
      if (hadOldBackup) {
        ::rename(oldBackup.path().c_str(), backup->c_str());
        oldBackup.keep();
      } else {
        ::unlink(backup->c_str());
      }
    }
    return result;
  }
  fresh.keep();
  flushDirectory(target.parent_path());
  result.ok = true;
  return result;
}

}  // namespace vocanto
