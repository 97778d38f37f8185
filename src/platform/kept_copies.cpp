// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_copies.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/regular_file.h"

namespace vocanto {

namespace fs = std::filesystem;

namespace {

// Far more copies of one file than damage on one disk ever makes.
constexpr int kMaxCopies = 1000;

// 0, or the errno of the read or write that failed.
int copyBytes(FileSystem& files, int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    std::size_t n = 0;
    if (const int error = files.Read(from, buffer, sizeof buffer, n); error != 0) return error;
    if (n == 0) return 0;
    if (const int error = files.Write(to, std::string_view(buffer, n)); error != 0) return error;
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

Status KeepCopy(const fs::path& file, std::string_view suffix, fs::path& copy, FileSystem& files) {
  int in = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, in, info, files); !opened.ok()) return opened;
  Status status =
      Status::error(Status::Kind::ioError, file.string(),
                    "Cannot copy \"" + file.string() + "\": too many kept copies beside it");
  for (int number = 0; number < kMaxCopies; ++number) {
    const fs::path name = KeptCopyName(file, suffix, number);
    int out = -1;
    // The copy is readable and writable by its owner whatever the original allowed.
    const int created = files.CreateNew(name, (info.st_mode & 0777) | 0600, out);
    if (created == EEXIST) continue;
    if (created != 0) {
      status = Status::fromErrno("Cannot create", name.string(), created);
      break;
    }
    int error = copyBytes(files, in, out);
    if (error == 0) error = files.Sync(out);
    if (const int closed = files.Close(out); error == 0) error = closed;
    if (error != 0) {
      files.Remove(name);
      status = Status::fromErrno("Cannot write", name.string(), error);
      break;
    }
    files.SyncDirectory(name.parent_path());
    copy = name;
    status = Status();
    break;
  }
  files.Close(in);
  return status;
}

Status KeepVersionsOf(const fs::path& file, const fs::path& backup, std::vector<fs::path>& copies,
                      FileSystem& files) {
  copies.clear();
  Status kept;
  const std::pair<const fs::path*, const char*> versions[] = {{&file, ".damaged"},
                                                              {&backup, ".kept"}};
  for (const auto& [version, suffix] : versions) {
    struct stat info {};
    // A backup whose status cannot be read may well be there: it is tried.
    if (version == &backup && IsNotThere(files.LinkStatus(*version, info))) continue;
    fs::path copy;
    const Status status = KeepCopy(*version, suffix, copy, files);
    if (status.ok()) {
      copies.push_back(copy);
    } else if (kept.ok()) {
      kept = status;
    } else {
      kept = Status::error(kept.kind(), kept.subject(), kept.message() + ". " + status.message(),
                           kept.reason());
    }
  }
  return kept;
}

std::string KeptVersionsSentence(const std::vector<fs::path>& copies, const Status& kept) {
  std::string text;
  if (!copies.empty()) {
    text += copies.size() == 1 ? "A copy is kept as " : "Copies are kept as ";
    for (std::size_t i = 0; i < copies.size(); ++i)
      text += (i == 0 ? "" : " and ") + copies[i].filename().string();
    text += ", which no save changes.";
  }
  if (!kept.ok()) text += (text.empty() ? "" : " ") + kept.message() + ".";
  return text;
}

}  // namespace vocanto
