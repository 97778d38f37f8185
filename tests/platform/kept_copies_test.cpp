// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(KeepCopy, TakesTheFirstFreeNameAndNeverWritesOverAnEarlierCopy) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.VKT";
  std::filesystem::path copy;
  std::string error;
  const char* versions[] = {"first damage", "second damage", "third damage"};
  const char* names[] = {"UV0.VKT.damaged", "UV0.VKT.damaged.1", "UV0.VKT.damaged.2"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, versions[i]);
    ASSERT_TRUE(KeepCopy(file, ".damaged", copy, error)) << error;
    EXPECT_EQ(copy, dir / names[i]);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(dir / names[i]), versions[i]);
  EXPECT_EQ(ReadFile(file), "third damage");
}

TEST(KeepCopy, TheCopyIsTheOwnersToReadAndWrite) {
  const TempDir dir;
  const std::filesystem::path file = dir / "UV0.BAK";
  WriteFile(file, "cards");
  ::chmod(file.c_str(), 0400);
  std::filesystem::path copy;
  std::string error;
  ASSERT_TRUE(KeepCopy(file, ".kept", copy, error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(KeepCopy, WhatIsNotARegularFileIsRefusedWithoutACopy) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "UV0.VKT");
  std::filesystem::path copy;
  std::string error;
  EXPECT_FALSE(KeepCopy(dir / "UV0.VKT", ".damaged", copy, error));
  EXPECT_NE(error.find("UV0.VKT"), std::string::npos) << error;
  EXPECT_FALSE(KeepCopy(dir / "missing.VKT", ".damaged", copy, error));
  EXPECT_NE(error.find("missing.VKT"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT.damaged"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.VKT.damaged"));
}

}  // namespace
}  // namespace vocanto
