// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Checks the copies of card files that later saves leave alone. KeepCopy copies one file under its
// name plus a suffix, and KeepVersionsOf does so for a file and its backup. The bytes first go
// into a hidden file ending in .new, and the final name appears only when writing, flushing and
// closing have worked. The copy's path comes back through a parameter, and KeptVersionsSentence
// makes the user's message from the paths and the Status.
TEST(KeepCopy, TakesTheFirstFreeNameAndNeverWritesOverAnEarlierCopy) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  std::filesystem::path copy;
  const char* versions[] = {"first damage", "second damage", "third damage"};
  // The plain suffix is tried first, then a number from 1 up: the third copy finds two names taken
  // and gets .damaged.2.
  const char* names[] = {"UV0.VKT.damaged", "UV0.VKT.damaged.1", "UV0.VKT.damaged.2"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, versions[i]);
    const Status kept = KeepCopy(file, ".damaged", copy);
    ASSERT_TRUE(kept.ok()) << kept.message();
    EXPECT_EQ(copy, dir / names[i]);
  }
  // Read back only after the third copy, so that a later copy written over an earlier one would
  // show.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(dir / names[i]), versions[i]);
  // The original is copied, not moved, and stays in place.
  EXPECT_EQ(ReadFile(file), "third damage");
}

TEST(KeepCopy, TheCopyIsTheOwnersToReadAndWrite) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.BAK";
  WriteFile(file, "cards");
  ::chmod(file.c_str(), 0400);
  std::filesystem::path copy;
  const Status kept = KeepCopy(file, ".kept", copy);
  ASSERT_TRUE(kept.ok()) << kept.message();
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  // The original's mode 0400 is not taken over: the copy is 0600, so its owner can change it and
  // other accounts cannot read it. The mask drops the bits for the file type.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(KeepCopy, WhatIsNotARegularFileIsRefusedWithoutACopy) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "UV0.VKT");
  std::filesystem::path copy;
  Status kept = KeepCopy(dir / "UV0.VKT", ".damaged", copy);
  EXPECT_FALSE(kept.ok());
  EXPECT_NE(kept.message().find("UV0.VKT"), std::string::npos) << kept.message();
  kept = KeepCopy(dir / "missing.VKT", ".damaged", copy);
  EXPECT_FALSE(kept.ok());
  EXPECT_NE(kept.message().find("missing.VKT"), std::string::npos) << kept.message();
  // Looked up on the disk too, because a copy begun before the original was examined would leave
  // an empty file here.
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT.damaged"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.VKT.damaged"));
}

TEST(KeepCopy, ACopyThatFailsIsToldAndLeavesNoPartOfItBehind) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  const std::string cards(200000, 'c');  // more than one block of the copy
  WriteFile(file, cards);
  const std::string copyName = "\"" + (dir / "UV0.VKT.damaged").string() + "\": ";
  const struct {
    const char* what;
    // The read and write faults that strike at the second block let the first one through, so part
    // of the copy is already written when the failure comes.
    FileFault fault;
    // A read that fails midway is reported as a copy that cannot be written, under the copy's
    // name. Only an original that does not open is named itself.
    std::string message;
  } cases[] = {
      {"the copy cannot be made",
       {FileCall::open, ".UV0.VKT.damaged.new", 0, -1, EACCES},
       "Cannot create " + copyName + "Permission denied"},
      {"the original's second block cannot be read",
       {FileCall::read, "UV0.VKT", 1, 1},
       "Cannot write " + copyName + "Input/output error"},
      {"the disk is full",
       {FileCall::write, ".UV0.VKT.damaged.new", 1, -1, ENOSPC},
       "Cannot write " + copyName + "No space left on device"},
      {"the copy cannot be flushed",
       {FileCall::sync, ".UV0.VKT.damaged.new"},
       "Cannot write " + copyName + "Input/output error"},
      {"the copy cannot be closed",
       {FileCall::close, ".UV0.VKT.damaged.new"},
       "Cannot write " + copyName + "Input/output error"},
      {"the original does not open",
       {FileCall::open, "UV0.VKT", 0, -1, EACCES},
       "Cannot open \"" + file.string() + "\": Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingFileSystem files(c.fault);
    std::filesystem::path copy;
    const Status kept = KeepCopy(file, ".damaged", copy, files);
    EXPECT_FALSE(kept.ok());
    EXPECT_EQ(kept.message(), c.message);
    // The path stays empty on failure, so a caller cannot point the user to a copy that is not
    // there.
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT.damaged"));
    // Covers the original and the copy, and also the case in which closing itself reports an
    // error.
    EXPECT_EQ(files.openFiles(), 0u);
    EXPECT_EQ(ReadFile(file), cards);
  }
}

TEST(KeepVersionsOf, SaysWhichVersionsAreKeptAndWhichCouldNotBe) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  const std::filesystem::path backup = dir / "UV0.BAK";
  WriteFile(file, "damaged");
  const std::string full = ": No space left on device";
  const struct {
    const char* what;
    bool backupThere;
    // An empty list also says that the result has to be ok, which the loop relies on.
    std::vector<FileFault> faults;
    std::string sentence;
  } cases[] = {
      {"both kept",
       true,
       {},
       "Copies are kept as UV0.VKT.damaged and UV0.BAK.kept, which no save changes."},
      {"no backup", false, {}, "A copy is kept as UV0.VKT.damaged, which no save changes."},
      {"the backup's copy fails",
       true,
       {{FileCall::write, ".UV0.BAK.kept.new", 0, -1, ENOSPC}},
       "A copy is kept as UV0.VKT.damaged, which no save changes. Cannot write \"" +
           (dir / "UV0.BAK.kept").string() + "\"" + full + "."},
      {"both fail",
       true,
       {{FileCall::write, "", 0, -1, ENOSPC}},
       "Cannot write \"" + (dir / "UV0.VKT.damaged").string() + "\"" + full + ". Cannot write \"" +
           (dir / "UV0.BAK.kept").string() + "\"" + full + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With the copies of the row before still there, the next would be called .damaged.1 and the
    // sentence would not match.
    std::filesystem::remove(dir / "UV0.VKT.damaged");
    std::filesystem::remove(dir / "UV0.BAK.kept");
    std::filesystem::remove(backup);
    // A missing backup is no failure here, although KeepCopy refuses a missing file: the result is
    // ok with one copy.
    if (c.backupThere) WriteFile(backup, "older");
    FailingFileSystem files;
    for (const FileFault& fault : c.faults) files.Fail(fault);
    std::vector<std::filesystem::path> copies;
    const Status kept = KeepVersionsOf(file, backup, copies, files);
    EXPECT_EQ(kept.ok(), c.faults.empty());
    // One failed copy does not stop the other. The sentence names the copies made and then adds
    // the message of each failure.
    EXPECT_EQ(KeptVersionsSentence(copies, kept), c.sentence);
    for (const std::filesystem::path& copy : copies)
      EXPECT_EQ(ReadFile(copy), copy.filename() == "UV0.BAK.kept" ? "older" : "damaged");
  }
}

}  // namespace
}  // namespace vocanto
