#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "platform/directory_lock.h"
#include "state/global.h"
#include "store/card_file.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

class ResaveCommand : public ::testing::Test {
 protected:
  ResaveCommand() {
    TestState state;
    state.global.formatWord = 5;
    auto card = std::make_unique<TCards>(state.global.today);
    card->setTexts("la casa", "das Haus", "");
    state.global.cards.AddCard(std::move(card));
    good = SerializeCardFile(state.global);
  }

  int resave(const std::filesystem::path& in, const std::filesystem::path& out) {
    CLI::App app;
    int status = -1;
    cli::AddResaveCommand(app, status);
    // CLI11 takes the arguments last first.
    app.parse(std::vector<std::string>{out.string(), in.string(), "resave"});
    return status;
  }

  TempDir dir;
  std::string good;
};

TEST_F(ResaveCommand, AnotherProgramSavingIntoTheDirectoryIsNotOverwritten) {
  WriteFile(dir / "in.VKT", good);
  WriteFile(dir / "out.VKT", "previous");
  DirectoryLock other;
  ASSERT_EQ(other.Take(dir.path()), DirectoryLock::Result::taken);
  EXPECT_EQ(resave(dir / "in.VKT", dir / "out.VKT"), 1);
  EXPECT_EQ(ReadFile(dir / "out.VKT"), "previous");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.BAK"));

  other = DirectoryLock();
  EXPECT_EQ(resave(dir / "in.VKT", dir / "out.VKT"), 0);
  EXPECT_EQ(ReadFile(dir / "out.BAK"), "previous");
}

}  // namespace
}  // namespace vocanto
