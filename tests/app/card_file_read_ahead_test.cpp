// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card file read ahead at start-up: what it hands on is what the load itself would decode,
// the load goes on as before with it, and a file that is no longer the one read is read again.
#include "app/card_file_read_ahead.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/user_card_file.h"
#include "card_file_of.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::CardFileOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WithClassNameFlipped;
using testing::WriteFile;

// The bytes of a decoded file's header and cards, as a save writes them.
std::string encoded(const DecodedCardFile& file) {
  std::string bytes;
  // ASSERT_TRUE needs a function that returns void, so a failed encoding is only recorded here and
  // the bytes collected so far are still returned.
  EXPECT_TRUE(
      EncodeCardFile(file.header, file.statistics.get(), file.cards, AppendingTo(bytes)).ok());
  return bytes;
}

struct FileCase {
  const char* what;
  std::string bytes;
};

// One intact file of five cards and four unusable in different ways: cut inside its first 40
// bytes, cut 7 bytes before the end, with a class name changed, and with no bytes at all. Two
// tests run over the same set.
std::vector<FileCase> fileCases() {
  const std::string whole = CardFileOf(5);
  return {
      {"whole", whole},
      {"header cut short", whole.substr(0, 40)},
      {"cards cut short", whole.substr(0, whole.size() - 7)},
      {"unregistered class", WithClassNameFlipped(whole)},
      {"empty", ""},
  };
}

TEST(CardFileReadAhead, HandsOnWhatTheLoadWouldDecode) {
  // Texts may change between the start of the reading and the load (the keyboard layout taken
  // once the window system is there); what the file does not give comes from the load's start.
  CardFileHeader before;
  // `before` is what the reading starts with, `start` what the load asks with. They differ in
  // texts only, which must not make Take() refuse.
  CardFileHeader start = before;
  start.banner = "banner before";
  start.userName = "Anna";
  start.motherLayoutName = "00000407";
  start.foreignLayoutName = "00000409";
  start.reservedTexts[2] = "reserved";
  std::vector<FileCase> cases = fileCases();
  // Large enough (16 MiB) to be read in parts side by side.
  const std::string large = CardFileOf(260000);
  // Guards the two large cases: if the cards became smaller than about 65 bytes on average, 260000
  // of them would fall below 16 MiB and the reading in parts would go untested.
  ASSERT_GE(large.size(), std::size_t{16} << 20);
  cases.push_back({"large", large});
  cases.push_back({"large, cut short", large.substr(0, large.size() - 1000)});
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    WriteFile(dir / "UV0.VKT", c.bytes);
    CardFileReadAhead ahead(dir / "UV0.VKT", before);
    std::optional<DecodedCardFile> taken = ahead.Take(dir / "UV0.VKT", start);
    // A damaged or empty file is handed on too; what went wrong is told by its status, compared
    // below.
    ASSERT_TRUE(taken);
    // The reference is decoded in one go from the bytes in memory, with the later start values, as
    // a load without reading ahead would do it.
    const DecodedCardFile decoded = DecodeCardFile(c.bytes, start);
    EXPECT_EQ(taken->status.kind(), decoded.status.kind());
    EXPECT_EQ(taken->status.message(), decoded.status.message());
    EXPECT_EQ(taken->header.formatWord, decoded.header.formatWord);
    EXPECT_EQ(taken->header.cardCount, decoded.header.cardCount);
    EXPECT_EQ(taken->header.banner, decoded.header.banner);
    EXPECT_EQ(taken->header.userName, decoded.header.userName);
    EXPECT_EQ(taken->header.motherLayoutName, decoded.header.motherLayoutName);
    EXPECT_EQ(taken->header.reservedTexts, decoded.header.reservedTexts);
    EXPECT_EQ(taken->spareLayoutName, decoded.spareLayoutName);
    EXPECT_EQ(taken->layoutNamesRead, decoded.layoutNamesRead);
    EXPECT_EQ(taken->cards.Size(), decoded.cards.Size());
    // Encoding both sides again compares the statistics and the content of the cards, which the
    // checks above do not look at.
    EXPECT_EQ(encoded(*taken), encoded(decoded));
    EXPECT_FALSE(ahead.Take(dir / "UV0.VKT", start)) << "handed on twice";
  }
}

// Each case differs from the reading in one thing. UV1.VKT holds the same bytes as UV0.VKT, so
// only the path can cause the refusal; the other two change a start value that is not a text.
TEST(CardFileReadAhead, HandsOnNothingForAnotherFileOrOtherStartValues) {
  const TempDir dir;
  WriteFile(dir / "UV0.VKT", CardFileOf(3));
  WriteFile(dir / "UV1.VKT", CardFileOf(3));
  CardFileHeader otherDelay;
  otherDelay.learningDelay = 3000;
  CardFileHeader otherFont;
  otherFont.motherFont.SetHeight(-20);
  const struct {
    const char* what;
    std::filesystem::path file;
    CardFileHeader start;
  } cases[] = {
      {"another file", dir / "UV1.VKT", {}},
      {"another learning delay", dir / "UV0.VKT", otherDelay},
      {"another font", dir / "UV0.VKT", otherFont},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so that a refusal cannot come from an earlier Take() having used it
    // up.
    CardFileReadAhead ahead(dir / "UV0.VKT", CardFileHeader{});
    EXPECT_FALSE(ahead.Take(c.file, c.start)) << c.what;
  }
  // Made without a file, it has nothing to hand on even for a path that exists.
  CardFileReadAhead none;
  EXPECT_FALSE(none.Take(dir / "UV0.VKT", {}));
}

// Two data directories with the same files: one loaded with the file read ahead, one without.
struct StartLoad {
  explicit StartLoad(const std::string& bytes, const std::string& backup) {
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";
    WriteFile(dir / "UV0.VKT", bytes);
    if (!backup.empty()) WriteFile(dir / "UV0.BAK", backup);
  }
  // The messages with this directory's name taken out.
  std::vector<std::string> told() const {
    std::vector<std::string> texts;
    for (const auto& shown : messages.shown) {
      std::string text = shown.text;
      // Ends because "DIR" does not contain the directory's path. The two loads run in different
      // directories, so their messages could not be compared otherwise.
      for (std::size_t at; (at = text.find(dir.path().string())) != std::string::npos;)
        text.replace(at, dir.path().string().size(), "DIR");
      texts.push_back(text);
    }
    return texts;
  }
  // The order matters: `g` refers into `s` and must come after it, and `dir` comes first so that
  // it outlives the state that works on it.
  TempDir dir;
  TestState s;
  Global& g = s.global;
  RecordingMessages messages;
};

TEST(CardFileReadAhead, TheStartLoadTellsAndKeepsAsWithoutIt) {
  const std::string backup = CardFileOf(4);
  for (const FileCase& c : fileCases()) {
    for (const int answer : {kAnswerYes, kAnswerNo}) {
      SCOPED_TRACE(std::string(c.what) + (answer == kAnswerYes ? ", backup taken" : ""));
      StartLoad with(c.bytes, backup);
      StartLoad without(c.bytes, backup);
      // Both loads get the same answer to a question about the backup, so a difference in the
      // results can only come from the reading ahead.
      with.messages.answers = without.messages.answers = {answer};
      CardFileReadAhead ahead(with.dir / "UV0.VKT", CardFileHeaderOf(with.g));
      // Set after the reading has begun, so the load starts with a layout name the reading did not
      // know.
      with.g.header.motherLayoutName = without.g.header.motherLayoutName = "00000407";
      EXPECT_TRUE(LoadUserCardFileAtStart(with.g, with.messages, &ahead));
      EXPECT_TRUE(LoadUserCardFileAtStart(without.g, without.messages));
      // Without this the comparisons below would also hold if the load had ignored `ahead` and
      // simply read the file itself.
      EXPECT_FALSE(ahead.Take(with.dir / "UV0.VKT", CardFileHeaderOf(with.g)))
          << "the load did not take the file read ahead";
      EXPECT_EQ(with.told(), without.told());
      EXPECT_EQ(with.g.counters, without.g.counters);
      EXPECT_EQ(with.g.header.cardCount, without.g.header.cardCount);
      EXPECT_EQ(with.g.header.motherLayoutName, without.g.header.motherLayoutName);
      EXPECT_EQ(with.g.cardFileChanged, without.g.cardFileChanged);
      EXPECT_EQ(with.g.keepBackupOnNextSave, without.g.keepBackupOnNextSave);
      EXPECT_EQ(SerializeCardFile(with.g), SerializeCardFile(without.g));
      // Only sameness is asked for: whether a damaged file is set aside depends on the case and
      // the answer.
      EXPECT_EQ(std::filesystem::exists(with.dir / "UV0.VKT.damaged"),
                std::filesystem::exists(without.dir / "UV0.VKT.damaged"));
    }
  }
}

// The file read ahead has 3 cards and its replacement 7, so the count after the load tells which
// one was used; a removed file must give 0.
TEST(CardFileReadAhead, AFileChangedSinceItWasReadIsReadAgain) {
  const std::string replaced = CardFileOf(7);
  const struct {
    const char* what;
    void (*change)(const std::filesystem::path& file, const std::string& bytes);
    std::size_t cards;
  } cases[] = {
      {"saved by another program",
       [](const std::filesystem::path& file, const std::string& bytes) {
         WriteFile(file.string() + ".new", bytes);
         // The rename puts a different file under the old name, while the next case writes to the
         // existing path directly.
         std::filesystem::rename(file.string() + ".new", file);
       },
       7},
      {"written in place",
       [](const std::filesystem::path& file, const std::string& bytes) { WriteFile(file, bytes); },
       7},
      {"removed",
       [](const std::filesystem::path& file, const std::string&) { std::filesystem::remove(file); },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartLoad load(CardFileOf(3), "");
    CardFileReadAhead ahead(load.dir / "UV0.VKT", CardFileHeaderOf(load.g));
    // Proves that an unchanged file is handed on under these start values. It uses up `ahead`,
    // hence the second reading for the load itself.
    EXPECT_TRUE(ahead.Take(load.dir / "UV0.VKT", CardFileHeaderOf(load.g)));  // it was read
    CardFileReadAhead again(load.dir / "UV0.VKT", CardFileHeaderOf(load.g));
    // The reading has to be over before the file changes; otherwise it might pick up the new bytes
    // and the case would pass without testing anything.
    again.Wait();
    c.change(load.dir / "UV0.VKT", replaced);
    EXPECT_TRUE(LoadUserCardFileAtStart(load.g, load.messages, &again));
    EXPECT_EQ(load.g.cards.Size(), c.cards);
    // The second reading goes unmentioned to the learner, and so does the removed file.
    EXPECT_TRUE(load.messages.shown.empty());
  }
}

}  // namespace
}  // namespace vocanto
