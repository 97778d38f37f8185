// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "faulty_file_system.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::TempDir;
using testing::WriteFile;

// Each case injects one fault into the reading of a five-byte file and checks the whole contract
// of a failed read: the kind and text of the error, the path as its subject, the caller's string
// and the count of open files.
TEST(ReadWholeFile, ACallThatFailsIsToldAndLeavesNothingReadOrOpen) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  WriteFile(file, "cards");
  const std::string name = "\"" + file.string() + "\": ";
  const struct {
    const char* what;
    FileFault fault;
    Status::Kind kind;
    // A failed status call is reported as "Cannot open", just like a refused open; from the seek
    // onwards the wording is "Cannot read".
    std::string message;
  } cases[] = {
      {"the open is refused",
       {FileCall::open, "UV0.VKT", 0, -1, EACCES},
       Status::Kind::ioError,
       "Cannot open " + name + "Permission denied"},
      {"its status cannot be read",
       {FileCall::status, "UV0.VKT"},
       Status::Kind::ioError,
       "Cannot open " + name + "Input/output error"},
      {"the start cannot be found",
       {FileCall::seek, "UV0.VKT"},
       Status::Kind::ioError,
       "Cannot read " + name + "Input/output error"},
      {"the first read",
       {FileCall::read, "UV0.VKT", 0, 1},
       Status::Kind::ioError,
       "Cannot read " + name + "Input/output error"},
      {"the read that finds the end",
       {FileCall::read, "UV0.VKT", 1, 1},
       Status::Kind::ioError,
       "Cannot read " + name + "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingFileSystem files(c.fault);
    // A marker rather than an empty string, so that clearing it or half filling it would show. It
    // matters most when the first read succeeds and the second fails.
    std::string bytes = "as it was";
    const Status read = ReadWholeFile(file, bytes, files);
    EXPECT_EQ(read.kind(), c.kind);
    EXPECT_EQ(read.message(), c.message);
    EXPECT_EQ(read.subject(), file.string());
    EXPECT_EQ(bytes, "as it was");
    // Exactly one failure shows that the fault was really reached and that this function does not
    // try again, unlike ReadFileBytes below.
    EXPECT_EQ(files.failures(), 1);
    EXPECT_EQ(files.openFiles(), 0u);
  }
}

TEST(ReadWholeFile, TheSizeLimitRefusesALargerFileOnly) {
  const TempDir dir;
  const std::filesystem::path file = dir / "lexo.ini";
  WriteFile(file, std::string(100, ';'));
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99 further
  // down.
  for (const std::uint64_t limit : {std::uint64_t{100}, std::uint64_t{101}, kAnyFileSize}) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(file, bytes, SystemFileSystem(), limit).ok()) << limit;
    EXPECT_EQ(bytes.size(), 100u) << limit;
  }
  std::string bytes = "as it was";
  const Status read = ReadWholeFile(file, bytes, SystemFileSystem(), 99);
  EXPECT_EQ(read.kind(), Status::Kind::tooLarge);
  EXPECT_EQ(read.message(), "Cannot read \"" + file.string() + "\": it holds more than 99 bytes");
  EXPECT_EQ(bytes, "as it was");
}

TEST(ReadFileBytes, APartThatFailsIsReadAgainInOrder) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  std::string large(std::size_t{5} << 20, '\0');
  // i * 7 alone repeats every 256 bytes; the slow term i / 4099 makes distant stretches differ, so
  // a part put in the wrong place shows. Byte 0 is 0, while byte 1048576 is 0xFF.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4099);
  WriteFile(file, large);

  FailingFileSystem once({FileCall::read, "UV0.VKT", 0, 1});  // the read of one of the parts
  FileBytes bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes, once).ok());
  EXPECT_TRUE(bytes.view() == large);
  // The fault did strike, so the success above came from reading the part a second time.
  EXPECT_EQ(once.failures(), 1);

  FailingFileSystem always({FileCall::read, "UV0.VKT"});
  EXPECT_EQ(ReadFileBytes(file, bytes, always).kind(), Status::Kind::ioError);
  EXPECT_TRUE(bytes.view() == large);  // what an earlier read gave is kept
  EXPECT_EQ(always.openFiles(), 0u);
}

}  // namespace
}  // namespace vocanto
