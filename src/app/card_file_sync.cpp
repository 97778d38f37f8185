// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/card_file_sync.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/user_card_file.h"
#include "platform/fill_in.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "sync/card_file_merge.h"
#include "sync/conflict_copies.h"

namespace vocanto {

namespace {

// A name for a data directory that two directories never share in practice.
std::string folderNameOf(std::string_view fullName) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : fullName) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and flip
    // the high bits too, giving the same directory another folder name.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // Sixteen hexadecimal digits, zero-padded, and the closing NUL. pruneFolders recognises the
  // folders by this length of 16, so the two must change together.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The kept versions of a card file: NAME.00000001, NAME.00000002, ... (the highest the newest).
std::vector<std::pair<std::uint64_t, std::string>> keptVersions(Global& g,
                                                                const std::filesystem::path& folder,
                                                                std::string_view cardName) {
  std::vector<std::string> names;
  g.files.ListDirectory(folder, names);
  std::vector<std::pair<std::uint64_t, std::string>> versions;
  for (const std::string& name : names) {
    // The 9 is the dot and eight digits: for "a.lex", "a.lex.00000012" passes this test, while the
    // record "a.lex.merged" is too short.
    if (name.size() != cardName.size() + 9 || !name.starts_with(cardName) ||
        name[cardName.size()] != '.')
      continue;
    const std::string digits = name.substr(cardName.size() + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // With eight digits the number is at most 99999999, so stoull cannot throw here. The number
    // comes first in the pair, so the sort below goes by it.
    versions.emplace_back(std::stoull(digits), name);
  }
  // Newest first: KeepBaseVersion takes the front as the newest and removes from the back, and
  // BaseVersionsOf passes this order on.
  std::sort(versions.begin(), versions.end(), std::greater<>());
  return versions;
}

// Only the newest folders of kept versions stay, so that data directories long gone do not
// fill the cache.
void pruneFolders(Global& g) {
  std::vector<std::string> names;
  g.files.ListDirectory(g.baseVersionsDirectory, names);
  std::vector<std::pair<std::int64_t, std::string>> folders;
  for (const std::string& name : names) {
    struct stat info {};
    // Only directories with a name as long as those folderNameOf makes are counted, so other
    // things in the cache directory are not removed.
    if (name.size() != 16 || g.files.LinkStatus(g.baseVersionsDirectory / name, info) != 0 ||
        !S_ISDIR(info.st_mode))
      continue;
    folders.emplace_back(StampOf(info).modified, name);
  }
  if (folders.size() <= kKeptBaseDirectories) return;
  // Sorted by time of modification, latest first. Putting a new version into a folder changes the
  // folder's own time, so the folders in use stay at the front.
  std::sort(folders.begin(), folders.end(), std::greater<>());
  for (std::size_t i = kKeptBaseDirectories; i < folders.size(); ++i) {
    const std::filesystem::path folder = g.baseVersionsDirectory / folders[i].second;
    std::vector<std::string> inside;
    g.files.ListDirectory(folder, inside);
    // The folder is emptied before it is removed itself; the versions and the record of merged
    // copies lie directly in it.
    for (const std::string& name : inside) g.files.Remove(folder / name);
    g.files.Remove(folder);
  }
}

// The record of the conflict copies merged: one line each, "name<TAB>size<TAB>modified".
std::filesystem::path mergedRecordOf(Global& g, std::string_view cardName) {
  // An empty folder is handed on as an empty path. Appending the name to it would give a relative
  // path, and the record would land in the working directory.
  const std::filesystem::path folder = BaseVersionsFolder(g);
  return folder.empty() ? folder : folder / (std::string(cardName) + ".merged");
}

std::string copyLine(std::string_view name, const FileStamp& stamp) {
  // Size and time belong to the line so that a copy rewritten later under the same name gives
  // another line, and is merged again.
  return std::string(name) + "\t" + std::to_string(stamp.size) + "\t" +
         std::to_string(stamp.modified);
}

// NAME.changed, NAME.changed.1, ...: the version another program wrote that a save of this
// one kept before replacing it.
bool isKeptChangedCopy(std::string_view cardName, std::string_view name) {
  const std::string copy = std::string(cardName) + ".changed";
  if (name == copy) return true;
  // For "a.lex", the names "a.lex.changed" and "a.lex.changed.2" count. "a.lex.changed." must be
  // refused here, because all_of is true for no digits at all.
  if (!name.starts_with(copy + ".") || name.size() == copy.size() + 1) return false;
  const std::string_view digits = name.substr(copy.size() + 1);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool decodesWhole(std::string_view bytes, DecodedCardFile& decoded) {
  // Decoded from a default header, not from the current user's values, so a version decodes the
  // same whoever is the current user.
  decoded = DecodeCardFile(bytes, CardFileHeader{});
  return decoded.status.ok();
}

// Merges `theirs` into the cards in memory, from the kept version both came from. Kept versions
// that are known not to be one (`notBases`: versions either side is itself, or that a
// synchroniser set aside as going apart from the other) are left out.
MergeSummary mergeIntoMemory(Global& g, const std::filesystem::path& file,
                             const DecodedCardFile& theirs,
                             const std::vector<std::string>& notBases) {
  const CardFileHeader header = CardFileHeaderOf(g);
  const CardFileSide ours{header, g.statistics.get(), g.cards};
  const CardFileSide other = SideOf(theirs);
  std::vector<KeptVersion> kept = BaseVersionsOf(g, file);
  std::vector<CardFileSide> candidates;
  for (const KeptVersion& version : kept) {
    // Whole contents are compared, not names or stamps, since the same version may lie on disk
    // under several names. The candidates stay in the order newest first.
    if (std::find(notBases.begin(), notBases.end(), version.bytes) == notBases.end())
      candidates.push_back(SideOf(version.file));
  }
  // A negative result means that no kept version fits; the null base then makes the merge two-way.
  const int chosen = ChooseBase(candidates, ours, other);
  MergedCardFile merged =
      MergeCardFiles(chosen < 0 ? nullptr : &candidates[static_cast<std::size_t>(chosen)], ours,
                     other, g.clock.Today());
  // The user's own name stays the one the settings give.
  const std::string userName = g.currentUserName;
  LoadDecodedCardFile(g, std::move(merged.file));
  g.currentUserName = userName;
  // The merged cards are on no disk yet. The flag stays set until a save has worked, so a failed
  // one does not lose the merge.
  g.cardFileChanged = true;
  return merged.summary;
}

// A copy beside the card file that is to be merged: a synchroniser's conflict copy, or a version
// another program wrote that a save kept, not merged before.
struct CopyToMerge {
  std::string name;
  bool kept = false;  // NAME.changed
  std::string line;   // its line in the record of the copies merged
  std::string bytes;
};

std::vector<CopyToMerge> copiesToMerge(Global& g, const std::filesystem::path& file,
                                       const std::string& record) {
  std::vector<CopyToMerge> copies;
  std::vector<std::string> names;
  g.files.ListDirectory(file.parent_path(), names);
  // Sorted so that the copies are merged and told in the same order, whatever order the directory
  // gives.
  std::sort(names.begin(), names.end());
  const std::string cardName = file.filename().string();
  for (const std::string& name : names) {
    const bool kept = isKeptChangedCopy(cardName, name);
    if (!kept && !IsConflictCopyOf(cardName, name)) continue;
    FileBytes bytes;
    FileStamp stamp;
    // The stamp comes from the same reading as the bytes, so the line recorded describes the
    // contents that were merged. An unreadable copy gets no line and is looked at again next time.
    if (!ReadFileBytes(file.parent_path() / name, bytes, g.files, kAnyFileSize, &stamp).ok())
      continue;
    std::string line = copyLine(name, stamp);
    // The line breaks on both sides make this a match of a whole line: without the leading one, a
    // copy named "b.lex" would be found in the record line of "ab.lex".
    if (("\n" + record).find("\n" + line + "\n") != std::string::npos) continue;
    copies.push_back(CopyToMerge{name, kept, std::move(line), std::string(bytes.view())});
  }
  return copies;
}

}  // namespace

std::filesystem::path DefaultBaseVersionsDirectory() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only an absolute path is taken; an empty or relative value falls through to HOME, as it would
  // otherwise depend on the working directory.
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache) / "vocanto/bases";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::filesystem::path(home) / ".cache/vocanto/bases";
  return {};
}

std::filesystem::path BaseVersionsFolder(Global& g) {
  if (g.baseVersionsDirectory.empty()) return {};
  std::filesystem::path full;
  // When the full name cannot be had, the name as given is hashed: versions are still kept, but in
  // a folder that depends on how the directory was written.
  if (g.files.FullName(g.dataDirectory, full) != 0) full = g.dataDirectory;
  return g.baseVersionsDirectory / folderNameOf(full.string());
}

void KeepBaseVersion(Global& g, const std::filesystem::path& cardFile, std::string_view bytes) {
  const std::filesystem::path folder = BaseVersionsFolder(g);
  if (folder.empty()) return;
  struct stat info {};
  // Noted before the folder is made, since pruning is needed only when the number of folders has
  // grown.
  const bool newFolder = g.files.PathStatus(folder, info) != 0;
  if (newFolder && g.files.CreateDirectories(folder) != 0) return;
  const std::string cardName = cardFile.filename().string();
  auto versions = keptVersions(g, folder, cardName);
  if (!versions.empty()) {
    std::string newest;
    // Only the newest version is compared. Contents that return after another version are kept
    // again, so the order of the numbers stays the order in which the versions came.
    if (ReadWholeFile(folder / versions.front().second, newest, g.files).ok() && newest == bytes)
      return;
  }
  const std::uint64_t next = versions.empty() ? 1 : versions.front().first + 1;
  char suffix[16];
  // The remainder holds the number to eight digits, the only length keptVersions recognises: after
  // 00000012 comes 00000013.
  std::snprintf(suffix, sizeof suffix, ".%08llu",
                static_cast<unsigned long long>(next % 100000000));
  // Written before the old ones are removed, so a failed write costs no version.
  if (!ReplaceFile(folder / (cardName + suffix), bytes, nullptr, g.files).ok()) return;
  // versions was listed before the new file was written. With 8 to keep, the indexes 0 to 6 stay
  // beside the new one, and those from 7 on go.
  for (std::size_t i = kKeptBaseVersions - 1; i < versions.size(); ++i)
    g.files.Remove(folder / versions[i].second);
  if (newFolder) pruneFolders(g);
}

void KeepCurrentBaseVersion(Global& g) {
  // Cleared first, so that each early return leaves the bytes empty, which TakeCardFileChanges
  // takes as not known. Old bytes left here could be matched with a conflict copy by mistake.
  g.cardFileVersionBytes.clear();
  const CardFileVersion& version = g.cardFileVersion;
  if (version.file.empty() || !version.stamp || BaseVersionsFolder(g).empty()) return;
  FileBytes bytes;
  FileStamp stamp;
  // Another program may have replaced the file since the program read or saved it. Those bytes are
  // not what the cards in memory came from, and as a base they would make the merge take wrong
  // differences for changes.
  if (!ReadFileBytes(version.file, bytes, g.files, kAnyFileSize, &stamp).ok() ||
      !SameContents(stamp, *version.stamp))
    return;
  g.cardFileVersionBytes.assign(bytes.view());
  KeepBaseVersion(g, version.file, bytes.view());
}

std::vector<KeptVersion> BaseVersionsOf(Global& g, const std::filesystem::path& cardFile) {
  std::vector<KeptVersion> versions;
  const std::filesystem::path folder = BaseVersionsFolder(g);
  if (folder.empty()) return versions;
  for (const auto& [number, name] : keptVersions(g, folder, cardFile.filename().string())) {
    KeptVersion version;
    // A version that cannot be read or decoded is passed over without a message: it only leaves
    // fewer bases to choose from.
    if (!ReadWholeFile(folder / name, version.bytes, g.files).ok()) continue;
    if (decodesWhole(version.bytes, version.file)) versions.push_back(std::move(version));
  }
  return versions;
}

CardFileChanges TakeCardFileChanges(Global& g) {
  CardFileChanges changes;
  if (!IsPlainFileName(g.cardFileName) || !g.cardFileNotRead.empty()) return changes;
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  const CardFileVersion known = g.cardFileVersion;
  // Without a stamp there is nothing to compare with, and a version known of another file, such as
  // the previous user's, says nothing about this one.
  if (!known.stamp || !SameCardFile(g, known.file, file)) return changes;
  FileStamp now;
  // A file gone, or one that cannot be looked at now, is looked at again later.
  if (!ReadFileStamp(file, now, g.files) || SameContents(now, *known.stamp)) return changes;
  // This version was already found unreadable and told. Until the file changes again, further
  // looks end here and the message does not come back each time.
  if (g.cardFileVersionNotMerged && SameContents(now, *g.cardFileVersionNotMerged)) return changes;
  FileBytes bytes;
  FileStamp stamp;
  // Read with a stamp of its own, because the file may change again after the look above. The
  // stamp recorded must belong to the bytes decoded, or that later change would go unnoticed.
  if (!ReadFileBytes(file, bytes, g.files, kAnyFileSize, &stamp).ok()) return changes;
  DecodedCardFile theirs;
  if (!decodesWhole(bytes.view(), theirs)) {
    g.cardFileVersionNotMerged = stamp;
    changes.outcome = CardFileChanges::Outcome::notMerged;
    changes.message = FillIn(
        Tr("The card file %1 was changed by another program, and that version cannot be read "
           "whole (%2). It is not merged; Vocanto goes on with the cards it holds, and before they "
           "are saved that version is kept as a copy."),
        {file.string(), theirs.status.message()});
    return changes;
  }
  g.cardFileVersionNotMerged.reset();
  // With no unsaved changes there is nothing to merge, so the version on disk replaces the cards
  // in memory.
  if (!g.cardFileChanged) {
    LoadDecodedCardFile(g, std::move(theirs));
    // Version, flag and bytes are set together: memory now equals the disk, and the next look
    // finds no change. The bytes already read are used, since a second reading could meet a newer
    // file.
    g.cardFileVersion = {file, stamp};
    g.cardFileChanged = false;
    g.cardFileVersionBytes.assign(bytes.view());
    KeepBaseVersion(g, file, bytes.view());
    changes.outcome = CardFileChanges::Outcome::reloaded;
    changes.line = Tr("The card file was changed on disk and is read again.");
    return changes;
  }
  // A synchroniser that found this machine's last version going apart from the other's set it
  // aside as a conflict copy: that version is no base, and the merge takes what it holds.
  std::string record;
  const std::filesystem::path recordFile = mergedRecordOf(g, g.cardFileName);
  if (!recordFile.empty()) ReadWholeFile(recordFile, record, g.files);
  // Their version is one side of the merge. Taken as the base as well, it would make their side
  // look unchanged.
  std::vector<std::string> notBases{std::string(bytes.view())};
  std::string mergedHere;
  for (CopyToMerge& copy : copiesToMerge(g, file, record)) {
    // This copy is the version the cards in memory started from, so they hold its contents already
    // and it needs no merge of its own. Its line is only collected here and goes into the record
    // once the save has worked. The line is used before the bytes are moved away.
    if (!g.cardFileVersionBytes.empty() && copy.bytes == g.cardFileVersionBytes) {
      mergedHere += copy.line + "\n";
      notBases.push_back(std::move(copy.bytes));
    }
  }
  const MergeSummary summary = mergeIntoMemory(g, file, theirs, notBases);
  // The version on disk is the one merged: the save replaces it, keeping it as the ".BAK".
  g.cardFileVersion = {file, stamp};
  BackUpOnNextSave(g, file);
  const CardFileSave save = SaveCardsAs(g, file);
  changes.outcome = CardFileChanges::Outcome::merged;
  changes.line = MergeSummaryText(summary);
  // After a failed save the outcome is still merged, with both texts set. cardFileChanged stays
  // true from mergeIntoMemory, so the cards still count as unsaved, and the record is not written.
  if (!save.status.ok()) {
    changes.message = FillIn(
        Tr("The card file %1 was changed by another program and is merged with your cards, but "
           "the merge could not be saved: %2 The cards stay in memory and are saved again later."),
        {file.string(), save.status.message()});
    return changes;
  }
  g.cardFileChanged = false;
  // The merge just saved is kept as a version, so that the next change from elsewhere can be
  // merged from it.
  KeepCurrentBaseVersion(g);
  // Written last: a copy recorded before the save would be passed over from then on, even if its
  // cards never reached the disk.
  if (!mergedHere.empty()) ReplaceFile(recordFile, record + mergedHere, nullptr, g.files);
  return changes;
}

void MergeConflictCopies(Global& g, Messages& messages) {
  if (!IsPlainFileName(g.cardFileName) || !g.cardFileNotRead.empty() ||
      BaseVersionsFolder(g).empty())
    return;
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  std::string record;
  const std::filesystem::path recordFile = mergedRecordOf(g, g.cardFileName);
  ReadWholeFile(recordFile, record, g.files);
  // Listed once, before the loop, with the bytes in memory: each merge below needs the contents of
  // all the copies, and files that the saves add beside the card file do not join this round.
  const std::vector<CopyToMerge> copies = copiesToMerge(g, file, record);
  for (const CopyToMerge& copy : copies) {
    const std::string& name = copy.name;
    DecodedCardFile theirs;
    // A copy that does not decode is not put into the record, so it is tried and told again next
    // time. The others are still merged.
    if (!decodesWhole(copy.bytes, theirs)) {
      messages.Show(
          FillIn(copy.kept ? Tr("The copy %1 of %2, which another program wrote, cannot "
                                "be read whole (%3). It is not merged and stays as it is.")
                           : Tr("The conflict copy %1, which a file synchroniser left "
                                "beside %2, cannot be read whole (%3). It is not merged "
                                "and stays as it is."),
                 {name, file.filename().string(), theirs.status.message()}),
          kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
      continue;
    }
    // The copy and the card file went apart: neither is the other's base, nor is another copy.
    std::vector<std::string> notBases;
    for (const CopyToMerge& other : copies) notBases.push_back(other.bytes);
    // With nothing changed in memory, these bytes are our own side and so no base. With unsaved
    // changes they are the state before those changes, and may well be what both sides came from.
    if (!g.cardFileChanged) notBases.push_back(g.cardFileVersionBytes);
    const MergeSummary summary = mergeIntoMemory(g, file, theirs, notBases);
    // Ends the whole round: the copy is not in the record yet, and merging more copies would only
    // add to cards that cannot be saved.
    if (!SaveUserCardFile(g, g.cardFileName, messages)) return;  // told; tried again next time
    record += copy.line + "\n";
    // The record is written after each copy, not at the end, so that a save failing at a later
    // copy does not make the earlier ones be merged again.
    ReplaceFile(recordFile, record, nullptr, g.files);
    messages.Show(FillIn(copy.kept ? Tr("The copy %1 of %2, which another program wrote, is merged "
                                        "into it: %3 The copy stays as it is; no save changes it.")
                                   : Tr("The conflict copy %1, which a file synchroniser left "
                                        "beside %2, is merged into it: %3 The copy stays as it "
                                        "is; no save changes it."),
                         {name, file.filename().string(), MergeSummaryText(summary)}),
                  kApplicationName, MessageIcon::information, MessageButtons::ok);
  }
}

}  // namespace vocanto
