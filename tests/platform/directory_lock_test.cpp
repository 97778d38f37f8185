// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directory_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::TempDir;

TEST(DirectoryLock, OneHolderAtATime) {
  const TempDir dir;
  DirectoryLock first;
  ASSERT_TRUE(first.Take(dir.path()).ok());
  EXPECT_TRUE(first.Held());
  {
    DirectoryLock second;
    EXPECT_EQ(second.Take(dir.path()).kind(), Status::Kind::locked);
    EXPECT_FALSE(second.Held());
  }
  DirectoryLock moved = std::move(first);  // a moved lock is still held
  DirectoryLock again;
  EXPECT_EQ(again.Take(dir.path()).kind(), Status::Kind::locked);
  moved = DirectoryLock();
  EXPECT_TRUE(again.Take(dir.path()).ok());
}

TEST(DirectoryLock, DiesWithItsProcess) {
  const TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DirectoryLock lock;
    const char taken = lock.Take(dir.path()).ok() ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  DirectoryLock lock;
  EXPECT_EQ(lock.Take(dir.path()).kind(), Status::Kind::locked);
  ::kill(child, SIGKILL);  // no chance to unlock: the kernel releases it
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(lock.Take(dir.path()).ok());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DirectoryLock, WhereNoLockFileCanBeMadeNothingIsRefused) {
  const TempDir dir;
  const struct {
    const char* name;
    std::filesystem::path directory;
  } cases[] = {
      {"missing directory", dir / "missing"},
      {"a directory under the lock file's name", dir.path()},
  };
  std::filesystem::create_directory(dir / kLockFileName);
  for (const auto& c : cases) {
    DirectoryLock lock;
    const Status taken = lock.Take(c.directory);
    EXPECT_FALSE(taken.ok()) << c.name;
    EXPECT_NE(taken.kind(), Status::Kind::locked) << c.name;
    EXPECT_FALSE(lock.Held()) << c.name;
    EXPECT_FALSE(taken.message().empty()) << c.name;
  }
}

TEST(DirectoryLock, ALockThatFailsIsNotHeldAndSaysWhy) {
  const TempDir dir;
  const std::string lockFile = "\"" + (dir / kLockFileName).string() + "\": ";
  const struct {
    const char* what;
    FileFault fault;
    Status::Kind kind;
    std::string message;
  } cases[] = {
      {"another program holds it",
       {FileCall::lock, kLockFileName, 0, -1, EWOULDBLOCK},
       Status::Kind::locked,
       lockFile + "another program holds it"},
      {"the lock fails",
       {FileCall::lock, kLockFileName},
       Status::Kind::ioError,
       lockFile + "Input/output error"},
      {"the lock file does not open",
       {FileCall::open, kLockFileName, 0, -1, EACCES},
       Status::Kind::ioError,
       lockFile + "Permission denied"},
      {"the lock file's status cannot be read",
       {FileCall::status, kLockFileName},
       Status::Kind::notAFile,
       lockFile + "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingFileSystem files(c.fault);
    DirectoryLock lock;
    const Status taken = lock.Take(dir.path(), files);
    EXPECT_EQ(taken.kind(), c.kind);
    EXPECT_EQ(taken.message(), c.message);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(files.openFiles(), 0u);
    DirectoryLock after;  // nothing was left locked
    EXPECT_TRUE(after.Take(dir.path()).ok());
  }
}

}  // namespace
}  // namespace vocanto
