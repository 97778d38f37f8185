// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text files of import and export, read and written in blocks: a source that can be read
// twice (once to learn the encoding, once to import) and a sink that checks every write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // Up to `size` bytes into `buffer`: the number read, 0 at the end, -1 when reading failed
  // (the reason in GetStatus()).
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  // Back to the first byte; false when that failed (the reason in GetStatus()).
  virtual bool Rewind() = 0;
  // The size the file had when it was opened.
  virtual std::uint64_t Size() const = 0;
  // Why the last read or rewind failed; ok while none did.
  const Status& GetStatus() const { return status_; }

 protected:
  Status status_;
};

// A text file opened for reading: only a regular file, opened without blocking, so that a pipe
// or a device under the chosen name is refused rather than waited on.
class TextFileSource final : public TextSource {
 public:
  // Not ok (notFound, ioError, notAFile) when the file does not open; `source` stays null.
  static Status Open(const std::filesystem::path& file, std::unique_ptr<TextFileSource>& source,
                     FileSystem& files = SystemFileSystem());
  ~TextFileSource() override;
  TextFileSource(const TextFileSource&) = delete;
  TextFileSource& operator=(const TextFileSource&) = delete;
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  bool Rewind() override;
  std::uint64_t Size() const override { return size_; }

 private:
  TextFileSource(FileSystem& files, int fd, std::uint64_t size, std::string name)
      : files_(files), fd_(fd), size_(size), name_(std::move(name)) {}
  FileSystem& files_;
  int fd_;
  std::uint64_t size_;
  std::string name_;
};

class TextSink {
 public:
  virtual ~TextSink() = default;
  // False when the bytes could not be written (the reason in GetStatus()).
  virtual bool Write(std::string_view bytes) = 0;
  // Writes what is still held and closes; false when that failed.
  virtual bool Finish() = 0;
  // Why a write failed; ok while none did.
  const Status& GetStatus() const { return status_; }

 protected:
  Status status_;
};

// A text file written anew. Written in large blocks; every write and the close are checked, so
// a full disk or a vanished directory is noticed. The text goes to a new file beside the file
// (".NAME.new", with the permissions of the file it replaces), which takes the file's place
// only once it is whole and on disk: a failed write leaves the previous file as it was. A name
// that is a symbolic link is written where it points; one that is no regular file (a device,
// a pipe) is written to itself.
class TextFileSink final : public TextSink {
 public:
  // Not ok (notFound, ioError) when the file cannot be made; `sink` stays null.
  static Status Open(const std::filesystem::path& file, std::unique_ptr<TextFileSink>& sink,
                     FileSystem& files = SystemFileSystem());
  // Without Finish the new file is removed and the previous one stays.
  ~TextFileSink() override;
  TextFileSink(const TextFileSink&) = delete;
  TextFileSink& operator=(const TextFileSink&) = delete;
  bool Write(std::string_view bytes) override;
  bool Finish() override;

 private:
  TextFileSink(FileSystem& files, int fd, std::string name, std::filesystem::path target,
               std::filesystem::path temporary)
      : files_(files),
        fd_(fd),
        name_(std::move(name)),
        target_(std::move(target)),
        temporary_(std::move(temporary)) {}
  bool flush();
  bool fail(int error);
  FileSystem& files_;
  int fd_;
  std::string name_;
  std::filesystem::path target_;     // what the text replaces
  std::filesystem::path temporary_;  // where it is written first; empty: written in place
  bool failed_ = false;
  std::string buffer_;
};

}  // namespace vocanto
