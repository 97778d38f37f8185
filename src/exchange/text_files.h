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

#include "platform/status.h"

namespace vocanto {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // Up to `size` bytes into `buffer`: the number read, 0 at the end, -1 when reading failed
  // (the reason in status()).
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  // Back to the first byte; false when that failed (the reason in status()).
  virtual bool Rewind() = 0;
  // The size the file had when it was opened.
  virtual std::uint64_t Size() const = 0;
  // Why the last read or rewind failed; ok while none did.
  const Status& status() const { return status_; }

 protected:
  Status status_;
};

// Bytes in memory as a source (tests, benchmarks, the fuzzer).
class TextBytes final : public TextSource {
 public:
  explicit TextBytes(std::string_view bytes) : bytes_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  bool Rewind() override {
    at_ = 0;
    return true;
  }
  std::uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A text file opened for reading: only a regular file, opened without blocking, so that a pipe
// or a device under the chosen name is refused rather than waited on.
class TextFileSource final : public TextSource {
 public:
  // Not ok (notFound, ioError, notAFile) when the file does not open; `source` stays null.
  static Status Open(const std::filesystem::path& file, std::unique_ptr<TextFileSource>& source);
  ~TextFileSource() override;
  TextFileSource(const TextFileSource&) = delete;
  TextFileSource& operator=(const TextFileSource&) = delete;
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  bool Rewind() override;
  std::uint64_t Size() const override { return size_; }

 private:
  TextFileSource(int fd, std::uint64_t size, std::string name)
      : fd_(fd), size_(size), name_(std::move(name)) {}
  int fd_;
  std::uint64_t size_;
  std::string name_;
};

class TextSink {
 public:
  virtual ~TextSink() = default;
  // False when the bytes could not be written (the reason in status()).
  virtual bool Write(std::string_view bytes) = 0;
  // Writes what is still held and closes; false when that failed.
  virtual bool Finish() = 0;
  // Why a write failed; ok while none did.
  const Status& status() const { return status_; }

 protected:
  Status status_;
};

// A sink that keeps the bytes (tests, benchmarks).
class StringSink final : public TextSink {
 public:
  bool Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  bool Finish() override { return true; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A text file created, or emptied, for writing. Written in large blocks; every write and the
// close are checked, so a full disk or a vanished directory is noticed.
class TextFileSink final : public TextSink {
 public:
  // Not ok (notFound, ioError) when the file does not open; `sink` stays null.
  static Status Open(const std::filesystem::path& file, std::unique_ptr<TextFileSink>& sink);
  ~TextFileSink() override;
  TextFileSink(const TextFileSink&) = delete;
  TextFileSink& operator=(const TextFileSink&) = delete;
  bool Write(std::string_view bytes) override;
  bool Finish() override;

 private:
  TextFileSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  bool flush();
  bool fail(int error);
  int fd_;
  std::string name_;
  bool failed_ = false;
  std::string buffer_;
};

}  // namespace vocanto
