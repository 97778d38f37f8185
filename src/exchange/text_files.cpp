// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/regular_file.h"

namespace vocanto {

namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

Status TextFileSource::Open(const std::filesystem::path& file,
                            std::unique_ptr<TextFileSource>& source, FileSystem& files) {
  source.reset();
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, fd, info, files); !opened.ok()) return opened;
  source.reset(
      new TextFileSource(files, fd, static_cast<std::uint64_t>(info.st_size), file.string()));
  return Status();
}

TextFileSource::~TextFileSource() {
  files_.Close(fd_);
}

std::ptrdiff_t TextFileSource::Read(char* buffer, std::size_t size) {
  std::size_t got = 0;
  if (const int error = files_.Read(fd_, buffer, size, got); error != 0) {
    status_ = Status::fromErrno("Cannot read", name_, error);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool TextFileSource::Rewind() {
  const int error = files_.Seek(fd_, 0);
  if (error == 0) return true;
  status_ = Status::fromErrno("Cannot read", name_, error);
  return false;
}

Status TextFileSink::Open(const std::filesystem::path& file, std::unique_ptr<TextFileSink>& sink,
                          FileSystem& files) {
  sink.reset();
  // Not blocking on the open: a pipe without a reader is refused rather than waited on.
  int fd = -1;
  if (const int error = files.Open(file, OpenFor::replacing, fd); error != 0)
    return Status::fromErrno("Cannot open", file.string(), error);
  sink.reset(new TextFileSink(files, fd, file.string()));
  return Status();
}

TextFileSink::~TextFileSink() {
  if (fd_ >= 0) files_.Close(fd_);
}

bool TextFileSink::Write(std::string_view bytes) {
  if (failed_) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBlock || flush();
}

bool TextFileSink::flush() {
  if (const int error = files_.Write(fd_, buffer_); error != 0) return fail(error);
  buffer_.clear();
  return true;
}

bool TextFileSink::fail(int error) {
  status_ = Status::fromErrno("Cannot write", name_, error);
  failed_ = true;
  return false;
}

bool TextFileSink::Finish() {
  if (fd_ < 0) return !failed_;
  bool ok = !failed_ && flush();
  const int fd = fd_;
  fd_ = -1;
  // On some file systems a full disk shows only here. Devices that cannot be flushed say EINVAL.
  if (ok) {
    const int error = files_.Sync(fd);
    if (error != 0 && error != EINVAL && error != EROFS) ok = fail(error);
  }
  if (const int error = files_.Close(fd); error != 0 && ok) ok = fail(error);
  failed_ = !ok;
  return ok;
}

}  // namespace vocanto
