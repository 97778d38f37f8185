// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FaultyFileSystem;
using testing::ReadFile;
using testing::SaveStep;
using testing::TempDir;
using testing::WriteFile;

// Only the last extension of the file name counts: "a.b.VKT" keeps its ".b", and the dot in the
// directory "/d.x" is not taken for one, so "file" just gets ".BAK" added.
TEST(BackupPathOf, ReplacesTheExtension) {
  const struct {
    const char* file;
    const char* backup;
  } cases[] = {
      {"/d/UV0.VKT", "/d/UV0.BAK"}, {"/d/words.vkt", "/d/words.BAK"}, {"/d/a.b.VKT", "/d/a.b.BAK"},
      {"/d/noext", "/d/noext.BAK"}, {"/d.x/file", "/d.x/file.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupPathOf(c.file).string(), c.backup);
}

// The temporary files are hidden ones beside the target, named "." + name + ".new". Leftovers of
// an interrupted save must neither stop the next one nor end up as its content.
TEST(ReplaceFile, RemovesStaleTemporaryFiles) {
  const TempDir dir;
  WriteFile(dir / ".UV0.VKT.new", "stale");
  WriteFile(dir / ".UV0.BAK.new", "stale");
  WriteFile(dir / "UV0.VKT", "old");
  const auto backup = dir / "UV0.BAK";
  ASSERT_TRUE(ReplaceFile(dir / "UV0.VKT", "new", &backup));
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), "new");
  EXPECT_EQ(ReadFile(backup), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / ".UV0.VKT.new"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".UV0.BAK.new"));
}

TEST(ReplaceFile, ReportsWhatCannotBeDone) {
  const TempDir dir;
  const auto backup = dir / "x.BAK";
  // No such directory.
  EXPECT_FALSE(ReplaceFile(dir / "missing" / "x.VKT", "new", &backup));
  // A directory stands where the file should go: nothing is changed.
  std::filesystem::create_directory(dir / "x.VKT");
  // The refusal has to come without a backup appearing, since the directory could not be replaced
  // anyway.
  const Status saved = ReplaceFile(dir / "x.VKT", "new", &backup);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "x.VKT"));
  EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(ReplaceFile, FailedLastStepPutsTheOldBackupBack) {
  const TempDir dir;
  WriteFile(dir / "x.VKT", "current");
  const auto backup = dir / "x.BAK";
  // The fault hits the step that puts the new file in place. With no backup beforehand, restoring
  // the old state means that none may remain, not that one with "current" is kept.
  FaultyFileSystem failing(SaveStep::replace);
  ASSERT_FALSE(ReplaceFile(dir / "x.VKT", "new", &backup, failing));
  EXPECT_EQ(ReadFile(dir / "x.VKT"), "current");
  EXPECT_FALSE(std::filesystem::exists(backup));  // there was none before
}

// A file system with the corners of real ones: no hard links, a name whose status cannot be
// read, a directory that cannot be flushed, a last rename that fails.
class CornerFileSystem final : public PosixFileSystem {
 public:
  // Link answers EPERM, which forces the backup to be made by copying.
  bool noLinks = false;
  bool statusFails = false;
  // Fails a rename onto any name that does not end in ".BAK"; the overrides return the error
  // number itself instead of setting errno.
  bool replaceFails = false;
  bool directoryFlushFails = false;

  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return noLinks ? EPERM : PosixFileSystem::Link(from, to);
  }
  int LinkStatus(const std::filesystem::path& file, struct stat& info) override {
    return statusFails ? EIO : PosixFileSystem::LinkStatus(file, info);
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // A rename onto x.BAK still goes through, so the failure can strike when the backup has
    // already been changed and has to be put back.
    if (replaceFails && to.extension() != ".BAK") return EIO;
    return PosixFileSystem::Rename(from, to);
  }
  int SyncDirectory(const std::filesystem::path& directory) override {
    return directoryFlushFails ? EIO : PosixFileSystem::SyncDirectory(directory);
  }
};

// Sorted, because a directory is listed in no particular order. Hidden names are included, which
// is how a forgotten ".x.VKT.new" would be noticed.
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, EveryCornerThatFailsLeavesTheFileAndItsBackupAsTheyWere) {
  const struct {
    const char* what;
    // The rows below fill these by position, so their order must match the columns.
    bool noLinks, statusFails, replaceFails, directoryFlushFails;
  } cases[] = {
      {"the file's status cannot be read", false, true, false, false},
      {"no hard links, the last rename fails", true, false, true, false},
      {"the last rename fails", false, false, true, false},
      {"the directory cannot be flushed", false, false, false, true},
      {"no hard links, the directory cannot be flushed", true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each case, so that what one leaves behind cannot affect the next.
    const TempDir dir;
    WriteFile(dir / "x.VKT", "current");
    WriteFile(dir / "x.BAK", "older");
    const auto backup = dir / "x.BAK";
    CornerFileSystem files;
    files.noLinks = c.noLinks;
    files.statusFails = c.statusFails;
    files.replaceFails = c.replaceFails;
    files.directoryFlushFails = c.directoryFlushFails;
    // An error from here must mean that nothing changed, even when only the directory flush
    // failed: a new file already in place would have to be taken back.
    const Status saved = ReplaceFile(dir / "x.VKT", "new", &backup, files);
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("x.VKT"), std::string::npos) << saved.message();
    EXPECT_EQ(ReadFile(dir / "x.VKT"), "current");
    // "older" and "current" tell the two possible faults apart: a lost backup, or one already
    // overwritten with the present content.
    EXPECT_EQ(ReadFile(backup), "older");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"x.BAK", "x.VKT"}));
  }
}

// A refused link is no reason to fail the save: the copy gives the same result as a link would,
// and "older" gives way to "current".
TEST(ReplaceFile, WithoutHardLinksTheBackupIsACopy) {
  const TempDir dir;
  WriteFile(dir / "x.VKT", "current");
  WriteFile(dir / "x.BAK", "older");
  const auto backup = dir / "x.BAK";
  CornerFileSystem files;
  files.noLinks = true;
  ASSERT_TRUE(ReplaceFile(dir / "x.VKT", "new", &backup, files));
  EXPECT_EQ(ReadFile(dir / "x.VKT"), "new");
  EXPECT_EQ(ReadFile(backup), "current");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"x.BAK", "x.VKT"}));
}

TEST(ReplaceFile, AFileThatIsItsOwnBackupLeavesNoHiddenLinkBehind) {
  const TempDir dir;
  WriteFile(dir / "x.VKT", "current");
  // Both names now stand for one file. POSIX rename does nothing, yet reports success, when source
  // and target are links to the same file, so a hidden link renamed onto x.BAK would stay behind
  // unless it is removed separately.
  std::filesystem::create_hard_link(dir / "x.VKT", dir / "x.BAK");
  const auto backup = dir / "x.BAK";
  ASSERT_TRUE(ReplaceFile(dir / "x.VKT", "new", &backup));
  EXPECT_EQ(ReadFile(dir / "x.VKT"), "new");
  // This holds only if the new content goes into a file of its own; writing into the existing one
  // would change it under both names.
  EXPECT_EQ(ReadFile(backup), "current");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"x.BAK", "x.VKT"}));
}

TEST(ReplaceFile, ALinkIsSavedThroughAndStaysALink) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "elsewhere");
  WriteFile(dir / "elsewhere/cards.VKT", "current");
  // The target is relative to the directory of the link, not to the working directory. The save
  // has to replace the file the link leads to, while the backup is made at the path given, beside
  // the link.
  std::filesystem::create_symlink("elsewhere/cards.VKT", dir / "x.VKT");
  const auto backup = dir / "x.BAK";
  ASSERT_TRUE(ReplaceFile(dir / "x.VKT", "new", &backup));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "x.VKT"));
  EXPECT_EQ(ReadFile(dir / "elsewhere/cards.VKT"), "new");
  EXPECT_EQ(ReadFile(backup), "current");
  // The temporary file must not remain in the target's directory either.
  EXPECT_EQ(namesIn(dir / "elsewhere"), (std::vector<std::string>{"cards.VKT"}));
}

TEST(ReplaceFile, TheNewFileIsAlwaysTheOwnersToReadAndWrite) {
  const TempDir dir;
  WriteFile(dir / "x.VKT", "current");
  ::chmod((dir / "x.VKT").c_str(), 0040);
  // A null backup path asks for no backup.
  ASSERT_TRUE(ReplaceFile(dir / "x.VKT", "new", nullptr));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "x.VKT").c_str(), &info), 0);
  // The owner's read and write bits are added to the old mode and the group's bit is kept: 0040 |
  // 0600 = 0640. The mask drops the file type bits of st_mode.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace vocanto
