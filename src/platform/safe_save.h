// Replacing a file without ever destroying the last good one, keeping the previous contents
// as a backup:
//   1. write the new bytes to a temporary file beside the target (exclusive create), flush it
//      to disk and close it, checking every step;
//   2. link (or copy and flush) the current file to a temporary backup name and rename that
//      over the backup, so that a backup exists at every moment;
//   3. rename the temporary file over the target and flush the directory.
// On any failure the temporary files are removed and the target and its backup stay as they
// were. Stale temporary files of an earlier, interrupted save are removed first.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vocanto {

struct SaveResult {
  bool ok = false;
  std::string error;  // what went wrong, for the learner
  explicit operator bool() const { return ok; }
};

// The steps a save goes through; a test can make any of them fail.
enum class SaveStep { createTemporary, write, flush, backup, replace };
using SaveFault = std::function<bool(SaveStep)>;

// The backup name of a file: the same directory and base name with the extension ".BAK".
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

// Writes `bytes` as `target`, keeping its previous contents as `backup` (when given and the
// target exists).
SaveResult ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                       const std::filesystem::path* backup, const SaveFault& fault = {});

// Reads a whole file. False when it does not open or cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace vocanto
