// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_copies.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/regular_file.h"
#include "platform/translation.h"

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
  // Number 0 gives the plain name: "a.txt" with ".damaged" becomes "a.txt.damaged", then
  // "a.txt.damaged.1" and so on.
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
    struct stat there {};
    if (!IsNotThere(files.LinkStatus(name, there))) continue;
    // Written under a hidden name and linked into place whole, so that a copy cut short (a
    // full disk, a program killed) never stands under the copy's name.
    std::string hidden(1, '.');  // appended: g++ 12 at -O3 warns wrongly about "." + string
    hidden.append(name.filename().string());
    hidden.append(".new");
    fs::path temporary = name;
    temporary.replace_filename(hidden);
    files.Remove(temporary);  // a stale one of a copy that was cut short
    int out = -1;
    // The copy is readable and writable by its owner whatever the original allowed.
    if (const int created = files.CreateNew(temporary, (info.st_mode & 0777) | 0600, out);
        created != 0) {
      status = Status::fromErrno(N_("Cannot create"), name.string(), created);
      break;
    }
    int error = files.Seek(in, 0);
    if (error == 0) error = copyBytes(files, in, out);
    if (error == 0) error = files.Sync(out);
    if (const int closed = files.Close(out); error == 0) error = closed;
    if (error != 0) {
      files.Remove(temporary);
      status = Status::fromErrno(N_("Cannot write"), name.string(), error);
      break;
    }
    int placed = files.Link(temporary, name);
    if (placed == EEXIST) {  // made meanwhile by another program: the next name
      files.Remove(temporary);
      continue;
    }
    // Without hard links the name, not there a moment ago, is taken by a rename.
    if (placed != 0) placed = files.Rename(temporary, name);
    files.Remove(temporary);
    if (placed != 0) {
      status = Status::fromErrno(N_("Cannot create"), name.string(), placed);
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
    std::string names;
    for (std::size_t i = 0; i < copies.size(); ++i)
      names += (i == 0 ? std::string() : Tr(" and ")) + copies[i].filename().string();
    text += FillIn(copies.size() == 1 ? Tr("A copy is kept as %1, which no save changes.")
                                      : Tr("Copies are kept as %1, which no save changes."),
                   {names});
  }
  if (!kept.ok()) text += (text.empty() ? "" : " ") + kept.message() + ".";
  return text;
}

}  // namespace vocanto
