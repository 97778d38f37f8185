// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/translation.h"

namespace vocanto {

namespace fs = std::filesystem;

Status OpenRegularFile(const fs::path& file, int& fd, struct stat& info, FileSystem& files) {
  if (const int error = files.Open(file, OpenFor::reading, fd); error != 0) {
    fd = -1;
    return Status::fromErrno(N_("Cannot open"), file.string(), error);
  }
  Status status;
  if (const int error = files.FileStatus(fd, info); error != 0) {
    status = Status::fromErrno(N_("Cannot open"), file.string(), error);
  } else if (!S_ISREG(info.st_mode)) {
    status = Status::error(Status::Kind::notAFile, file.string(),
                           "Cannot open \"" + file.string() + "\": not a regular file");
  }
  if (!status.ok()) {
    files.Close(fd);
    fd = -1;
  }
  return status;
}

FileStamp StampOf(const struct stat& info) {
  constexpr std::int64_t kNano = 1'000'000'000;
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNano + info.st_mtim.tv_nsec;
  // This time also moves when the mode or the link count changes, so two stamps can differ
  // although the bytes are the same.
  stamp.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNano + info.st_ctim.tv_nsec;
  return stamp;
}

bool SameContents(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
}

bool ReadFileStamp(const fs::path& file, FileStamp& stamp, FileSystem& files) {
  struct stat info {};
  if (files.PathStatus(file, info) != 0) return false;
  stamp = StampOf(info);
  return true;
}

namespace {

// Reads up to `room` bytes at `at`; `got` tells how many came (fewer only at the file's end).
Status readUpTo(FileSystem& files, int fd, const fs::path& file, char* at, std::size_t room,
                std::size_t& got) {
  got = 0;
  while (got < room) {
    std::size_t n = 0;
    if (const int error = files.Read(fd, at + got, room - got, n); error != 0)
      return Status::fromErrno(N_("Cannot read"), file.string(), error);
    if (n == 0) break;
    got += n;
  }
  return Status();
}

// Reads the first `size` bytes of a file in four parts side by side, from a size on at which
// filling the memory is worth sharing, and leaves the file's position after them; false when
// the file is smaller than that or a part did not come whole.
bool readInParts(FileSystem& files, int fd, char* data, std::size_t size) {
  constexpr std::size_t kSideBySide = std::size_t{4} << 20;
  const std::size_t parts = size >= kSideBySide ? 4 : 1;
  if (parts == 1) return false;
  const std::size_t part = size / parts;
  std::vector<char> whole(parts, 0);  // one flag a part: each thread writes its own
  const auto readPart = [&](std::size_t k) {
    std::size_t at = k * part;
    const std::size_t to = k + 1 == parts ? size : at + part;
    while (at < to) {
      std::size_t n = 0;
      if (files.ReadAt(fd, data + at, to - at, at, n) != 0 || n == 0) return;
      at += n;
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
  return std::find(whole.begin(), whole.end(), 0) == whole.end() && files.Seek(fd, size) == 0;
}

Status tooLarge(const fs::path& file, std::uint64_t sizeLimit) {
  return Status::error(Status::Kind::tooLarge, file.string(),
                       "Cannot read \"" + file.string() + "\": it holds more than " +
                           std::to_string(sizeLimit) + " bytes");
}

}  // namespace

Status ReadFileBytes(const fs::path& file, FileBytes& bytes, FileSystem& files,
                     std::uint64_t sizeLimit, FileStamp* stamp) {
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, fd, info, files); !opened.ok()) return opened;
  if (stamp != nullptr) *stamp = StampOf(info);
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > sizeLimit) {
    files.Close(fd);
    return tooLarge(file, sizeLimit);
  }
  // One byte more than the size, to see a file that grew since; it is then read on in steps.
  std::size_t capacity = size + 1;
  LargeBlock<char> data = MakeLargeBlock<char>(capacity);
  // A part that did not come whole (a file cut short meanwhile) is read again in order.
  std::size_t used = readInParts(files, fd, data.get(), size) ? size : 0;
  Status status;
  if (used == 0) {
    if (const int error = files.Seek(fd, 0); error != 0)
      status = Status::fromErrno(N_("Cannot read"), file.string(), error);
  }
  while (status.ok()) {
    std::size_t got = 0;
    status = readUpTo(files, fd, file, data.get() + used, capacity - used, got);
    used += got;
    if (!status.ok() || used < capacity) break;
    if (used > sizeLimit) {
      status = tooLarge(file, sizeLimit);
      break;
    }
    LargeBlock<char> larger = MakeLargeBlock<char>(capacity * 2);
    std::memcpy(larger.get(), data.get(), used);
    data = std::move(larger);
    capacity *= 2;
  }
  files.Close(fd);
  if (!status.ok()) return status;
  bytes.data_ = std::move(data);
  bytes.size_ = used;
  return status;
}

Status ReadWholeFile(const fs::path& file, std::string& bytes, FileSystem& files,
                     std::uint64_t sizeLimit) {
  FileBytes read;
  Status status = ReadFileBytes(file, read, files, sizeLimit);
  if (status.ok()) bytes.assign(read.view());
  return status;
}

}  // namespace vocanto
