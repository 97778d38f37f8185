// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directory_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::TempDir;

// Checks the lock that gives a directory to one holder at a time by means of a lock file inside
// it. Take returns without waiting for a holder: the kind locked means that someone else has the
// directory, another failure that the lock file cannot be used, and Held stays false in both
// cases. Ownership moves with the object and ends when the object is overwritten or its process
// dies. TakeFor starts from a file and locks the directory that file really lies in.
TEST(DirectoryLock, OneHolderAtATime) {
  const TempDir dir;
  DirectoryLock first;
  ASSERT_TRUE(first.Take(dir.path()).ok());
  EXPECT_TRUE(first.Held());
  {
    // A second object is refused even within the same process, so the lock belongs to the object
    // and not to the process.
    DirectoryLock second;
    EXPECT_EQ(second.Take(dir.path()).kind(), Status::Kind::locked);
    EXPECT_FALSE(second.Held());
  }
  DirectoryLock moved = std::move(first);  // a moved lock is still held
  DirectoryLock again;
  EXPECT_EQ(again.Take(dir.path()).kind(), Status::Kind::locked);
  // Assigning an empty lock over the holder releases the directory, so the object refused just
  // before can take it.
  moved = DirectoryLock();
  EXPECT_TRUE(again.Take(dir.path()).ok());
}

TEST(DirectoryLock, DiesWithItsProcess) {
  const TempDir dir;
  // The child reports through this pipe once it has tried the lock. Without the blocking read
  // below, the parent could try first and get the lock itself.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DirectoryLock lock;
    const char taken = lock.Take(dir.path()).ok() ? 'y' : 'n';
    // The child leaves by _exit, which runs no exit handlers, so the test framework state copied
    // by fork is not wound up a second time.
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
  // waitpid has returned, so the child has ended and its files are closed; this try cannot run
  // ahead of the release.
  EXPECT_TRUE(lock.Take(dir.path()).ok());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DirectoryLock, WhereNoLockFileCanBeMadeTheLockIsNotHeldAndSaysWhy) {
  const TempDir dir;
  const struct {
    const char* name;
    std::filesystem::path directory;
  } cases[] = {
      {"missing directory", dir / "missing"},
      {"a directory under the lock file's name", dir.path()},
  };
  // Made before the loop for the second case. The first case fails without it, as there is no
  // directory to put a lock file in.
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
    // Only EWOULDBLOCK from the lock call speaks for another holder. A different error there gives
    // ioError, so that nobody looks for a program that does not exist.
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
    // A descriptor left open after a refusal would add up with repeated tries.
    EXPECT_EQ(files.openFiles(), 0u);
    // This try runs without the fault.
    DirectoryLock after;  // nothing was left locked
    EXPECT_TRUE(after.Take(dir.path()).ok());
  }
}

TEST(DirectoryLock, OnlyARegularFileOfThisAccountUnderItsNameLocks) {
  const struct {
    const char* what;
    std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
    const char* why;
  } cases[] = {
      {"a directory", [](const auto& f) { return std::filesystem::create_directory(f); },
       "a directory, not a regular file"},
      {"a named pipe", [](const auto& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
       "not a regular file"},
      {"a symbolic link to a regular file",
       [](const auto& f) {
         testing::WriteFile(f.parent_path() / "elsewhere", "");
         std::filesystem::create_symlink(f.parent_path() / "elsewhere", f);
         return true;
       },
       "a symbolic link, which the lock does not follow"},
      {"a dangling symbolic link",
       [](const auto& f) {
         // Opening this link with O_CREAT would create its target, which the check for "nowhere"
         // below would notice.
         std::filesystem::create_symlink(f.parent_path() / "nowhere", f);
         return true;
       },
       "a symbolic link, which the lock does not follow"},
      {"another account's file",
       [](const auto& f) {
         testing::WriteFile(f, "");
         return ::chown(f.c_str(), ::geteuid() + 1, ::getegid()) == 0;  // as root only
       },
       "it belongs to another account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case puts its own thing under the same name, so each needs a fresh directory.
    const TempDir dir;
    const std::filesystem::path file = dir / kLockFileName;
    if (!c.make(file)) continue;
    DirectoryLock lock;
    const Status taken = lock.Take(dir.path());
    EXPECT_FALSE(taken.ok());
    // None of these has a holder; the kind locked would send the user after another program.
    EXPECT_NE(taken.kind(), Status::Kind::locked);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(taken.message(), "\"" + file.string() + "\": " + c.why);
    // The text made for the user has to carry the full reason with the path, not just the fact.
    EXPECT_NE(CannotLockText(taken).find(taken.message()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));  // a link is never followed
  }
}

TEST(DirectoryLock, AFileIsLockedWhereItReallyLives) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "data");
  std::filesystem::create_directory(dir / "home");
  testing::WriteFile(dir / "data" / "UV0.VKT", "cards");
  std::filesystem::create_symlink(dir / "data" / "UV0.VKT", dir / "home" / "link.VKT");
  std::filesystem::create_symlink(dir / "data", dir / "home" / "data-link");
  // The first name is itself a link, the second goes through a linked directory. Both lead to
  // data/UV0.VKT, so the lock has to be in "data".
  for (const char* name : {"link.VKT", "data-link/UV0.VKT"}) {
    SCOPED_TRACE(name);
    DirectoryLock viaLink;
    ASSERT_TRUE(viaLink.TakeFor(dir / "home" / name).ok());
    DirectoryLock direct;
    EXPECT_EQ(direct.Take(dir / "data").kind(), Status::Kind::locked);
    DirectoryLock home;
    // The directory of the name as given stays free, since the file does not live there.
    EXPECT_TRUE(home.Take(dir / "home").ok());
  }
}

}  // namespace
}  // namespace vocanto
