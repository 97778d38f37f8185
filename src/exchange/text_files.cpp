// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"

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
    status_ = Status::fromErrno(N_("Cannot read"), name_, error);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool TextFileSource::Rewind() {
  const int error = files_.Seek(fd_, 0);
  if (error == 0) return true;
  status_ = Status::fromErrno(N_("Cannot read"), name_, error);
  return false;
}

Status TextFileSink::Open(const std::filesystem::path& file, std::unique_ptr<TextFileSink>& sink,
                          FileSystem& files) {
  sink.reset();
  std::filesystem::path target = file;
  struct stat info {};
  bool exists = false;
  if (const int error = ResolveLinks(files, target, info, exists); error != 0)
    return Status::fromErrno(N_("Cannot open"), file.string(), error);
  int fd = -1;
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe has no contents to keep. Not blocking on the open: a pipe without a
    // reader is refused rather than waited on.
    if (const int error = files.Open(target, OpenFor::replacing, fd); error != 0)
      return Status::fromErrno(N_("Cannot open"), file.string(), error);
    sink.reset(new TextFileSink(files, fd, file.string(), target, {}));
    return Status();
  }
  // Kept safe: the previous file is replaced only by a whole new one, never emptied first.
  std::string hidden(1, '.');  // appended: g++ 12 at -O3 warns wrongly about "." + string
  hidden.append(target.filename().string());
  hidden.append(".new");
  std::filesystem::path temporary = target;
  temporary.replace_filename(hidden);
  files.Remove(temporary);  // a stale one of an export that was cut short
  const int error = exists ? files.CreateExclusive(temporary, info.st_mode & 07777, fd)
                           : files.CreateNew(temporary, 0666, fd);
  if (error != 0) return Status::fromErrno(N_("Cannot open"), file.string(), error);
  sink.reset(new TextFileSink(files, fd, file.string(), target, temporary));
  return Status();
}

TextFileSink::~TextFileSink() {
  if (fd_ >= 0) files_.Close(fd_);
  if (!temporary_.empty()) files_.Remove(temporary_);
}

bool TextFileSink::Write(std::string_view bytes) {
  if (failed_) return false;
  buffer_.append(bytes);
  // Below a block nothing reaches the file, so a write error may show only in a later call or in
  // Finish.
  return buffer_.size() < kBlock || flush();
}

bool TextFileSink::flush() {
  if (const int error = files_.Write(fd_, buffer_); error != 0) return fail(error);
  buffer_.clear();
  return true;
}

bool TextFileSink::fail(int error) {
  status_ = Status::fromErrno(N_("Cannot write"), name_, error);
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
  if (ok && !temporary_.empty()) {
    if (const int error = files_.Rename(temporary_, target_); error != 0) {
      ok = fail(error);
    } else {
      temporary_.clear();
      files_.SyncDirectory(target_.parent_path());
    }
  }
  failed_ = !ok;
  return ok;
}

}  // namespace vocanto
