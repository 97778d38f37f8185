// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The current user's card file when a call of the file system fails: every open, read, status,
// write, flush, link, rename, removal and close of a load and the save after it, one at a time
// and from then on. The learner is told, and the card file and its ".BAK" are either the new
// versions or as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

#include "app/user_card_file.h"
#include "card_file_of.h"
#include "faulty_file_system.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::kFileCalls;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WithClassNameFlipped;
using testing::WriteFile;

// Loads and saves a small card file through a file system that fails at a chosen call, then
// compares the files on disk with known bytes. The sweep first makes a run without faults, which
// counts the calls of each kind and records what a good save writes, and then repeats the same
// work with one fault setting per run. The other tests aim a fault at one file name, for a card
// file that cannot be read and for a damaged one whose copy cannot be written; in both the later
// save must be refused.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A sorted set, so that comparisons do not depend on the order in which the directory is listed.
// Temporary files left behind show up in it too.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

class FailingFiles : public ::testing::Test {
 protected:
  // The two files hold 3 cards and 1 card, so their bytes differ and a test can tell whether
  // UV0.BAK was replaced by the former card file or left alone.
  const std::string cards = CardFileOf(3);
  const std::string older = CardFileOf(1);

  // The current user's card file loaded, changed and saved through `files`, in a directory of
  // its own holding the card file and its backup; true when the save was made.
  bool loadAndSave(FileSystem& files, const TempDir& dir, RecordingMessages& messages) {
    // Written directly and not through `files`, so that the preparation is neither counted nor hit
    // by the fault.
    WriteFile(dir / "UV0.VKT", cards);
    WriteFile(dir / "UV0.BAK", older);
    TestState s(files);
    Global& g = s.global;
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";
    // A fault may turn the load into a damaged one that offers the backup; No keeps the older card
    // file from being taken in its place.
    messages.answers = {kAnswerNo, kAnswerNo, kAnswerNo};
    LoadUserCardFile(g, messages);
    // No card was edited, so the flag is set by hand to give the save something to do.
    g.cardFileChanged = true;
    return SaveUserCardFile(g, "UV0.VKT", messages);
  }
};

TEST_F(FailingFiles, ACallThatFailsDuringALoadAndASaveLosesNothing) {
  FailingFileSystem counting;
  std::string saved;
  {
    const TempDir dir;
    RecordingMessages messages;
    ASSERT_TRUE(loadAndSave(counting, dir, messages));
    ASSERT_TRUE(messages.shown.empty());
    // The yardstick for the sweep: every later run that reports a save must produce exactly these
    // bytes, so saving the same cards has to give the same file each time.
    saved = ReadFile(dir / "UV0.VKT");
    ASSERT_TRUE(ReadFile(dir / "UV0.BAK") == cards);
  }
  int runs = 0;
  for (int kind = 0; kind < kFileCalls; ++kind) {
    const auto call = static_cast<FileCall>(kind);
    // n counts from 0. A kind called 3 times in the clean run gets n = 0, 1 and 2, each with both
    // values of `times`, which makes 6 runs. Up to its fault a run does the same as the clean one,
    // so the call numbered n is reached.
    for (int n = 0; n < counting.calls(call); ++n) {
      // With 1 the calls after the fault work again, so cleaning up can succeed; with -1 they keep
      // failing, and the files must hold up without it.
      for (const int times : {1, -1}) {
        SCOPED_TRACE("call kind " + std::to_string(kind) + ", from call " + std::to_string(n) +
                     (times < 0 ? " on" : " once"));
        const TempDir dir;
        FailingFileSystem files({call, "", n, times});
        RecordingMessages messages;
        const bool made = loadAndSave(files, dir, messages);
        ++runs;
        // Without this a fault that was never reached would pass as a harmless one.
        ASSERT_GE(files.failures(), 1);
        // A failed call does not have to stop the save, so either result is accepted, but the two
        // files must agree with it. A new UV0.VKT beside the older UV0.BAK, for example, fails in
        // both branches.
        if (made) {
          EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == saved) << "UV0.VKT";
          EXPECT_TRUE(ReadFile(dir / "UV0.BAK") == cards) << "UV0.BAK";
        } else {
          EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == cards) << "UV0.VKT";
          EXPECT_TRUE(ReadFile(dir / "UV0.BAK") == older) << "UV0.BAK";
        }
        // Told when, and only when, the cards were not saved.
        EXPECT_EQ(messages.shown.empty(), made);
        std::set<std::string> allowed = {"UV0.VKT", "UV0.BAK"};
        // Temporary files may stay only where removing is the call that fails. After any other
        // fault they must have been cleared away.
        if (call == FileCall::remove)
          allowed.insert({".UV0.VKT.new", ".UV0.BAK.new", ".UV0.BAK.old"});
        for (const std::string& name : namesIn(dir.path()))
          EXPECT_TRUE(allowed.count(name)) << name;
      }
    }
  }
  // If the clean run had counted no calls, the loops would check nothing and still pass.
  EXPECT_GT(runs, 20);
}

TEST_F(FailingFiles, ACardFileWhoseReadingFailsIsToldAndNeverSavedOver) {
  const struct {
    const char* what;
    // The entries without an error number expect "Input/output error"; the refused open passes
    // EACCES and expects the text for that.
    FileFault fault;
    const char* reason;
  } cases[] = {
      {"the open is refused", {FileCall::open, "UV0.VKT", 0, -1, EACCES}, "Permission denied"},
      {"its status cannot be read", {FileCall::status, "UV0.VKT"}, "Input/output error"},
      {"the read fails", {FileCall::read, "UV0.VKT"}, "Input/output error"},
      {"the start cannot be found", {FileCall::seek, "UV0.VKT"}, "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    FailingFileSystem files(c.fault);
    RecordingMessages messages;
    EXPECT_FALSE(loadAndSave(files, dir, messages));
    // The first message comes from the load, the second from the refused save.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "The card file " + (dir / "UV0.VKT").string() +
                                          " is there but cannot be read (" + c.reason +
                                          "). Vocanto does not save over it, so that its cards "
                                          "stay as they are on disk.");
    EXPECT_TRUE(has(messages.shown[1].text, "saving would replace what it holds"))
        << messages.shown[1].text;
    EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == cards) << "UV0.VKT";
    EXPECT_TRUE(ReadFile(dir / "UV0.BAK") == older) << "UV0.BAK";
    // Unlike a damaged file, one that cannot be read leaves no .damaged or .kept copy behind.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"UV0.BAK", "UV0.VKT"}));
    // In the cases after the open the file is already open when the fault comes, so the failing
    // path has to close it.
    EXPECT_EQ(files.openFiles(), 0u);
  }
}

TEST_F(FailingFiles, ADamagedCardFileThatCannotBeCopiedIsNeverSavedOver) {
  const TempDir dir;
  // Aimed at the temporary name under which the .damaged copy is written. Other writes go through,
  // which is why UV0.BAK.kept can still be made.
  FailingFileSystem files({FileCall::write, ".UV0.VKT.damaged.new", 0, -1, ENOSPC});
  TestState s(files);
  Global& g = s.global;
  g.dataDirectory = dir.path().string();
  g.cardFileName = "UV0.VKT";
  const std::string damaged = WithClassNameFlipped(cards);
  WriteFile(dir / "UV0.VKT", damaged);
  WriteFile(dir / "UV0.BAK", older);
  RecordingMessages messages;
  messages.answers = {kAnswerNo};  // not the backup
  LoadUserCardFile(g, messages);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_TRUE(has(text, "A copy is kept as UV0.BAK.kept, which no save changes. Cannot write \"" +
                            (dir / "UV0.VKT.damaged").string() +
                            "\": No space left on device. The card file is not saved over until "
                            "it can be copied."))
      << text;
  EXPECT_TRUE(ReadFile(dir / "UV0.BAK.kept") == older) << "UV0.BAK.kept";
  g.cardFileChanged = true;
  // With no copy made, UV0.VKT is the only place that holds the damaged bytes, so the save must be
  // refused even though the file could be opened and read.
  EXPECT_FALSE(SaveUserCardFile(g, "UV0.VKT", messages));
  EXPECT_TRUE(ReadFile(dir / "UV0.VKT") == damaged) << "UV0.VKT";
  EXPECT_TRUE(ReadFile(dir / "UV0.BAK") == older) << "UV0.BAK";
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"UV0.BAK", "UV0.BAK.kept", "UV0.VKT"}));
}

}  // namespace
}  // namespace vocanto
