// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the current user's card file ahead: while the desktop program builds its windows, a
// thread of its own reads and decodes the file the settings name for the current user. The load
// at start-up takes what it decoded when it is the file that load is for, still as it was read;
// otherwise (another file, one changed since, one that did not read) that load reads the file
// itself. Either way the learner is told and asked the same things in the same order: only the
// time of the reading moves. The thread touches nothing but the file and its own result.
#pragma once

#include <filesystem>
#include <optional>
#include <thread>

#include "platform/file_system.h"
#include "platform/regular_file.h"
#include "store/card_file.h"

namespace vocanto {

class CardFileReadAhead {
 public:
  // Reads nothing; Take gives nothing.
  CardFileReadAhead() = default;
  // Starts reading `file` (a full path; an empty one reads nothing). `start` are the header
  // values the load will decode from; only its texts may still change before Take.
  CardFileReadAhead(std::filesystem::path file, const CardFileHeader& start,
                    FileSystem& files = SystemFileSystem());
  // Waits for the reading.
  ~CardFileReadAhead();
  CardFileReadAhead(const CardFileReadAhead&) = delete;
  CardFileReadAhead& operator=(const CardFileReadAhead&) = delete;

  // Waits until the reading has ended.
  void Wait();
  // Waits for the reading and hands on, once, the file as DecodeCardFile(bytes, start) decodes
  // it: when it was read from `file`, the file there is still the one read, and `start` has the
  // header values the reading started from, but for its texts. Nothing otherwise.
  std::optional<DecodedCardFile> Take(const std::filesystem::path& file,
                                      const CardFileHeader& start);
  // The file as it was read: after a Take that handed it on, also as it is now.
  const FileStamp& stamp() const { return stamp_; }

 private:
  void read();

  std::filesystem::path file_;
  FileSystem* files_ = nullptr;
  CardFileHeader start_;  // as given, its texts marked
  std::thread thread_;
  // Written by the thread, read after it has ended.
  std::optional<DecodedCardFile> decoded_;
  FileStamp stamp_;
};

}  // namespace vocanto
