// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

namespace vocanto {

namespace fs = std::filesystem;

namespace {

// Far more copies of one file than damage on one disk ever makes.
constexpr int kMaxCopies = 1000;

std::string describe(const char* what, const fs::path& path, int error) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(error);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool copyBytes(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      const ssize_t written = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        if (written == 0) errno = EIO;
        return false;
      }
      done += written;
    }
  }
}

}  // namespace

fs::path KeptCopyName(const fs::path& file, std::string_view suffix, int number) {
  std::string name = file.filename().string();
  name.append(suffix);
  if (number > 0) {
    name += '.';
    name += std::to_string(number);
  }
  fs::path copy = file;
  copy.replace_filename(name);
  return copy;
}

bool KeepCopy(const fs::path& file, std::string_view suffix, fs::path& copy, std::string& error) {
  int opened = -1;
  struct stat info {};
  if (const Status status = OpenRegularFile(file, opened, info); !status.ok()) {
    error = status.message();
    return false;
  }
  Descriptor in(opened);
  for (int number = 0; number < kMaxCopies; ++number) {
    const fs::path name = KeptCopyName(file, suffix, number);
    // The copy is readable and writable by its owner whatever the original allowed.
    Descriptor out(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          (info.st_mode & 0777) | 0600));
    if (out.get() < 0 && errno == EEXIST) continue;
    if (out.get() < 0) {
      error = describe("Cannot create", name, errno);
      return false;
    }
    const bool ok = copyBytes(in.get(), out.get()) && ::fsync(out.get()) == 0;
    const int copyError = errno;
    const bool closed = ::close(out.release()) == 0;
    if (!ok || !closed) {
      ::unlink(name.c_str());
      error = describe("Cannot write", name, ok ? errno : copyError);
      return false;
    }
    const fs::path dir = name.parent_path();
    Descriptor directory(
        ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
    copy = name;
    return true;
  }
  error = "Cannot copy \"" + file.string() + "\": too many kept copies beside it";
  return false;
}

KeptVersions KeepVersionsOf(const fs::path& file, const fs::path& backup) {
  KeptVersions kept;
  const std::pair<const fs::path*, const char*> versions[] = {{&file, ".damaged"},
                                                              {&backup, ".kept"}};
  for (const auto& [version, suffix] : versions) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(*version, ec);
    // A backup whose status cannot be read may well be there: it is tried.
    if (version == &backup && status.type() == fs::file_type::not_found) continue;
    fs::path copy;
    std::string error;
    if (KeepCopy(*version, suffix, copy, error))
      kept.copies.push_back(copy);
    else
      kept.errors.push_back(error);
  }
  return kept;
}

std::string KeptVersions::Sentence() const {
  std::string text;
  if (!copies.empty()) {
    text += copies.size() == 1 ? "A copy is kept as " : "Copies are kept as ";
    for (std::size_t i = 0; i < copies.size(); ++i)
      text += (i == 0 ? "" : " and ") + copies[i].filename().string();
    text += ", which no save changes.";
  }
  for (const std::string& error : errors) text += (text.empty() ? "" : " ") + error + ".";
  return text;
}

}  // namespace vocanto
