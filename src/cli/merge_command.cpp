// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli merge BASE OURS THEIRS [-o OUT]: two versions of a card file merged, with the
// version both came from, in git's merge-driver convention (%O %A %B).
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "store/card_file.h"
#include "sync/card_file_merge.h"

namespace vocanto::cli {

namespace {

// A version read whole as a card file; false, said on standard error, otherwise.
bool readVersion(Global& g, const std::string& file, DecodedCardFile& decoded) {
  FileBytes bytes;
  Status read = ReadFileBytes(file, bytes, g.files);
  if (read.ok()) {
    decoded = DecodeCardFile(bytes.view(), CardFileHeader{});
    // The status is moved out of decoded, so callers must go by the return value and not by
    // decoded.status.
    read = std::move(decoded.status);
  }
  if (read.ok()) return true;
  std::fprintf(stderr,
               TrUtf8("vocanto-cli: %s cannot be read as a card file, so nothing is merged: %s\n"),
               file.c_str(), ForPerson(read.message()).c_str());
  return false;
}

}  // namespace

// The callback reads and decodes all three versions, merges them in memory, locks for the target
// and only then replaces it. A failure in an earlier step therefore leaves the target as it was,
// and the summary is printed only once the merge has been saved.
void AddMergeCommand(CLI::App& app, int& status) {
  struct Options {
    std::string base;
    std::string ours;
    std::string theirs;
    // Empty means that OURS is the file to write.
    std::string out;
    bool noBackup = false;
    std::optional<Date> today;
  };
  auto options = std::make_shared<Options>();
  CLI::App* merge = app.add_subcommand(
      "merge",
      "merges the card files OURS and THEIRS, both changed from BASE, into OURS (or OUT), as "
      "git's merge driver does (a previous OURS or OUT becomes its .BAK)");
  merge->add_option("BASE", options->base, "the version both came from")->required();
  merge->add_option("OURS", options->ours, "this side's version, replaced by the merge")
      ->required();
  merge->add_option("THEIRS", options->theirs, "the other side's version")->required();
  merge->add_option("-o,--output", options->out, "the file to write instead of OURS")
      ->type_name("OUT");
  merge->add_flag("--no-backup", options->noBackup,
                  "no .BAK of the file replaced (git keeps every version itself)");
  AddTodayOption(*merge, options->today);
  merge->callback([options, &status] {
    Session session(options->today);
    Global& global = session.global();
    DecodedCardFile base, ours, theirs;
    // The chain stops at the first version that cannot be read, so one message is printed and no
    // partly decoded version reaches the merge.
    if (!readVersion(global, options->base, base) || !readVersion(global, options->ours, ours) ||
        !readVersion(global, options->theirs, theirs)) {
      status = 1;
      return;
    }
    // The base is passed by pointer, unlike the two other sides, so it needs a named object that
    // lives through the call.
    const CardFileSide baseSide = SideOf(base);
    MergedCardFile merged =
        MergeCardFiles(&baseSide, SideOf(ours), SideOf(theirs), global.clock.Today());
    // With "-o OUT" the lock, the backup and the save all concern OUT, and OURS is only read.
    const std::string target = options->out.empty() ? options->ours : options->out;
    DirectoryLock lock;
    if (!LockForCommand(lock, target)) {
      status = 1;
      return;
    }
    const DecodedCardFile& file = merged.file;
    const std::filesystem::path backup = BackupPathOf(target);
    // The lambda writes the merged file through the writer it is given and returns the encoder's
    // status to ReplaceFile. With --no-backup a null pointer is passed in place of the backup
    // path.
    const Status saved = ReplaceFile(
        target,
        [&](const FileWriter& write) {
          // The statistics are lent as a plain pointer; merged keeps owning them and must outlive
          // the save.
          return EncodeCardFile(file.header, file.statistics.get(), file.cards, write);
        },
        options->noBackup ? nullptr : &backup, global.files);
    if (!saved.ok()) {
      std::fprintf(stderr, TrUtf8("vocanto-cli: the merge cannot be written as %s: %s\n"),
                   target.c_str(), ForPerson(saved.message()).c_str());
      status = 1;
      return;
    }
    const std::string said = MergeSummaryText(merged.summary);
    std::printf("%s\n", ForPerson(said).c_str());
    // The target is already replaced at this point. A failed flush still gives 1, and git takes a
    // nonzero status from a merge driver as a conflict.
    status = std::fflush(stdout) == 0 ? 0 : 1;
  });
}

}  // namespace vocanto::cli
