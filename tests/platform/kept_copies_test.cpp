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
  const char* versions[] = {"first damage", "second damage", "third damage"};
  const char* names[] = {"UV0.VKT.damaged", "UV0.VKT.damaged.1", "UV0.VKT.damaged.2"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, versions[i]);
    const Status kept = KeepCopy(file, ".damaged", copy);
    ASSERT_TRUE(kept.ok()) << kept.message();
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
  const Status kept = KeepCopy(file, ".kept", copy);
  ASSERT_TRUE(kept.ok()) << kept.message();
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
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
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.VKT.damaged"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.VKT.damaged"));
}

}  // namespace
}  // namespace vocanto
