#include "platform/safe_save.h"

#include <gtest/gtest.h>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FaultyFileSystem;
using testing::ReadFile;
using testing::SaveStep;
using testing::TempDir;
using testing::WriteFile;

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
  const Status saved = ReplaceFile(dir / "x.VKT", "new", &backup);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "x.VKT"));
  EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(ReplaceFile, FailedLastStepPutsTheOldBackupBack) {
  const TempDir dir;
  WriteFile(dir / "x.VKT", "current");
  const auto backup = dir / "x.BAK";
  FaultyFileSystem failing(SaveStep::replace);
  ASSERT_FALSE(ReplaceFile(dir / "x.VKT", "new", &backup, failing));
  EXPECT_EQ(ReadFile(dir / "x.VKT"), "current");
  EXPECT_FALSE(std::filesystem::exists(backup));  // there was none before
}

}  // namespace
}  // namespace vocanto
