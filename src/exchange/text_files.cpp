// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/regular_file.h"

namespace vocanto {

namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

std::ptrdiff_t TextBytes::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - at_);
  std::memcpy(buffer, bytes_.data() + at_, n);
  at_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

Status TextFileSource::Open(const std::filesystem::path& file,
                            std::unique_ptr<TextFileSource>& source) {
  source.reset();
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, fd, info); !opened.ok()) return opened;
  source.reset(new TextFileSource(fd, static_cast<std::uint64_t>(info.st_size), file.string()));
  return Status::Ok();
}

TextFileSource::~TextFileSource() {
  ::close(fd_);
}

std::ptrdiff_t TextFileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) status_ = Status::FromErrno("Cannot read", name_, errno);
    return n;
  }
}

bool TextFileSource::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
  status_ = Status::FromErrno("Cannot read", name_, errno);
  return false;
}

Status TextFileSink::Open(const std::filesystem::path& file, std::unique_ptr<TextFileSink>& sink) {
  sink.reset();
  // Not blocking on the open: a pipe without a reader is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return Status::FromErrno("Cannot open", file.string(), errno);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  sink.reset(new TextFileSink(fd, file.string()));
  return Status::Ok();
}

TextFileSink::~TextFileSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextFileSink::Write(std::string_view bytes) {
  if (failed_) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBlock || flush();
}

bool TextFileSink::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool TextFileSink::fail(int error) {
  status_ = Status::FromErrno("Cannot write", name_, error);
  failed_ = true;
  return false;
}

bool TextFileSink::Finish() {
  if (fd_ < 0) return !failed_;
  bool ok = !failed_ && flush();
  const int fd = fd_;
  fd_ = -1;
  // On some file systems a full disk shows only here. Devices that cannot be flushed say EINVAL.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ok = fail(errno);
  if (::close(fd) != 0 && ok) ok = fail(errno);
  failed_ = !ok;
  return ok;
}

}  // namespace vocanto
