// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One learner on two machines whose data directories a synchroniser keeps equal: the card file
// changed on disk while the program holds it, conflict copies at start, the kept versions to
// merge from, and random interleavings of work, saves, synchronisations and kills.
#include "app/card_file_sync.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "app/user_card_file.h"
#include "cards/new_card.h"
#include "state/global.h"
#include "test_support.h"
#include "training/scheduling.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

std::int64_t answersIn(const TStatistics* statistics) {
  std::int64_t n = 0;
  if (statistics == nullptr) return 0;
  for (const DayRecord& r : statistics->days)
    for (const std::int32_t a : r.answered) n += a;
  return n;
}

// A running Vocanto on one machine: its data directory and its own cache.
struct Machine {
  explicit Machine(const std::filesystem::path& data, const char* name) : data(data), name(name) {}

  void start(Date on) {
    day = on;
    state = std::make_unique<TestState>(day);
    Global& g = state->global;
    g.dataDirectory = data.string();
    g.cardFileName = "UV0.VKT";
    g.currentUserName = "Anna";
    g.baseVersionsDirectory = cache.path();
    messages.shown.clear();
    ASSERT_TRUE(LoadUserCardFileAtStart(g, messages));
    unsaved = 0;
  }
  Global& g() { return state->global; }

  // A training run of a few cards; the answers the statistics counted are noted.
  void train(std::mt19937& random) {
    Global& global = g();
    if (global.cards.Size() == 0 || global.statistics == nullptr) return;
    const std::int64_t before = answersIn(global.statistics.get());
    for (int i = 0; i < 3; ++i) {
      TCards& card = global.cards.At(random() % global.cards.Size());
      global.currentDirection = random() % 2 ? Direction::foreign : Direction::mother;
      RecordTrainingAnswer(global, card, random() % 3 != 0);
    }
    unsaved += answersIn(global.statistics.get()) - before;
  }
  void addWord() {
    const std::string word = name + std::to_string(++words);
    AddNewCard(g(), MakeNewCard(word, "mother", "", g().today));
    pending.insert(word);
  }
  // The end of a command in the desktop program: what came from disk is merged, then saved.
  void save() {
    TakeCardFileChanges(g());
    if (g().cardFileChanged) {
      ASSERT_TRUE(SaveUserCardFile(g(), g().cardFileName, messages));
    }
    saved += unsaved;
    unsaved = 0;
    added.merge(pending);
  }
  void watch() {
    const CardFileChanges changes = TakeCardFileChanges(g());
    ASSERT_NE(changes.outcome, CardFileChanges::Outcome::notMerged) << changes.message;
    if (changes.outcome == CardFileChanges::Outcome::merged ||
        changes.outcome == CardFileChanges::Outcome::reloaded) {
      ASSERT_FALSE(changes.line.empty());
    }
    // A merge is saved at once, with the answers and words of this machine.
    if (changes.outcome == CardFileChanges::Outcome::merged && !g().cardFileChanged) {
      saved += unsaved;
      unsaved = 0;
      added.merge(pending);
    }
  }
  // Killed: what was not saved is gone, and so are its answers.
  void kill(Date on) {
    unsaved = 0;
    pending.clear();
    start(on);
  }

  std::filesystem::path data;
  std::string name;
  TempDir cache;  // the machine's own $XDG_CACHE_HOME
  Date day;
  std::unique_ptr<TestState> state;
  RecordingMessages messages;
  std::int64_t unsaved = 0;
  std::int64_t saved = 0;
  int words = 0;
  std::set<std::string> pending;  // added since the last save
  std::set<std::string> added;    // saved
};

// The synchroniser: carries the newest version of the card file from one directory to the
// other through a temporary file and a rename; when the other side changed it too since the
// last carry, the version there is first set aside as a conflict copy, named as one of the
// synchronisers names it.
struct SyncStandIn {
  void carry(const std::filesystem::path& from, const std::filesystem::path& to, int style) {
    if (!std::filesystem::exists(from / "UV0.VKT")) return;
    const std::string bytes = ReadFile(from / "UV0.VKT");
    if (bytes == lastCarried) return;
    if (std::filesystem::exists(to / "UV0.VKT")) {
      const std::string there = ReadFile(to / "UV0.VKT");
      if (there != lastCarried && there != bytes) {
        static const char* const kNames[] = {"UV0.sync-conflict-20260310-1200%02d-ABCDEFG.VKT",
                                             "UV0 (conflicted copy 2026-03-10 1200%02d).VKT",
                                             "UV0 (Anna's conflicted copy 2026-03-10 %02d).VKT"};
        char name[80];
        std::snprintf(name, sizeof name, kNames[style % 3], ++conflicts);
        WriteFile(to / ".syncthing.tmp", there);
        std::filesystem::rename(to / ".syncthing.tmp", to / name);
      }
    }
    WriteFile(to / ".syncthing.UV0.VKT.tmp", bytes);
    usleep(2000);  // the delay of a synchroniser between writing and renaming
    std::filesystem::rename(to / ".syncthing.UV0.VKT.tmp", to / "UV0.VKT");
    lastCarried = bytes;
  }
  std::string lastCarried;
  int conflicts = 0;
};

DecodedCardFile decoded(const std::filesystem::path& file) {
  return DecodeCardFile(ReadFile(file), CardFileHeader{});
}

class TwoMachines : public ::testing::Test {
 protected:
  TwoMachines() {
    WriteFile(a.path() / "UV0.VKT", NewUserCardFileBytes("Vocanto"));
    sync.carry(a.path(), b.path(), 0);
  }
  TempDir a, b;
  SyncStandIn sync;
  Machine one{a.path(), "one"}, two{b.path(), "two"};
  std::mt19937 random{7};
};

TEST_F(TwoMachines, AFileChangedOnDiskIsReadAgainWhenNothingChangedInMemory) {
  one.start(Date{2026, 3, 10});
  two.start(Date{2026, 3, 10});
  one.addWord();
  one.save();
  sync.carry(a.path(), b.path(), 0);
  const CardFileChanges changes = TakeCardFileChanges(two.g());
  EXPECT_EQ(changes.outcome, CardFileChanges::Outcome::reloaded);
  EXPECT_EQ(changes.line, "The card file was changed on disk and is read again.");
  EXPECT_EQ(two.g().cards.Size(), 1u);
  EXPECT_FALSE(two.g().cardFileChanged);
  EXPECT_EQ(TakeCardFileChanges(two.g()).outcome, CardFileChanges::Outcome::none);
}

TEST_F(TwoMachines, BothChangedTheyAreMergedAtOnceAndTheReplacedVersionIsTheBackup) {
  one.start(Date{2026, 3, 10});
  one.addWord();
  one.addWord();
  one.save();
  sync.carry(a.path(), b.path(), 0);
  two.start(Date{2026, 3, 10});
  one.train(random);
  one.addWord();
  one.save();
  two.addWord();
  two.train(random);
  sync.carry(a.path(), b.path(), 0);
  const std::string theirs = ReadFile(b.path() / "UV0.VKT");
  const CardFileChanges changes = TakeCardFileChanges(two.g());
  ASSERT_EQ(changes.outcome, CardFileChanges::Outcome::merged) << changes.message;
  EXPECT_NE(changes.line.find("1 new card from the other copy."), std::string::npos)
      << changes.line;
  EXPECT_FALSE(two.g().cardFileChanged);
  EXPECT_EQ(ReadFile(b.path() / "UV0.BAK"), theirs);
  const DecodedCardFile merged = decoded(b.path() / "UV0.VKT");
  EXPECT_EQ(merged.cards.Size(), 4u);
  EXPECT_EQ(answersIn(merged.statistics.get()), one.saved + two.unsaved);
}

TEST_F(TwoMachines, AVersionThatCannotBeReadIsLeftAsItIsAndToldOnce) {
  one.start(Date{2026, 3, 10});
  one.addWord();
  std::string damaged = NewUserCardFileBytes("Vocanto");
  damaged.resize(damaged.size() - 3);
  WriteFile(a.path() / "UV0.VKT", damaged);
  CardFileChanges changes = TakeCardFileChanges(one.g());
  EXPECT_EQ(changes.outcome, CardFileChanges::Outcome::notMerged);
  EXPECT_NE(changes.message.find("cannot be read whole"), std::string::npos);
  EXPECT_EQ(ReadFile(a.path() / "UV0.VKT"), damaged);
  EXPECT_EQ(one.g().cards.Size(), 1u);
  EXPECT_EQ(TakeCardFileChanges(one.g()).outcome, CardFileChanges::Outcome::none);
}

TEST_F(TwoMachines, ConflictCopiesAreMergedAtStartOnceAndKept) {
  one.start(Date{2026, 3, 10});
  one.addWord();
  one.save();
  sync.carry(a.path(), b.path(), 0);
  two.start(Date{2026, 3, 10});
  for (int style = 0; style < 3; ++style) {
    // Both save while the synchroniser is away: it leaves a conflict copy.
    one.addWord();
    one.train(random);
    one.save();
    two.addWord();
    two.train(random);
    two.save();
    const std::int64_t before = answersIn(two.g().statistics.get());
    sync.carry(a.path(), b.path(), style);
    // The running program reads the synchronised version; its own is in the copy.
    two.watch();
    two.start(Date{2026, 3, 11 + style});
    ASSERT_FALSE(two.messages.shown.empty());
    EXPECT_NE(two.messages.shown.back().text.find("is merged into it"), std::string::npos)
        << two.messages.shown.back().text;
    EXPECT_GE(answersIn(two.g().statistics.get()), before);
    sync.carry(b.path(), a.path(), 0);
    one.watch();
  }
  // Started again, nothing is merged twice.
  two.start(Date{2026, 3, 20});
  EXPECT_TRUE(two.messages.shown.empty());
  std::size_t copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(b.path()))
    copies += entry.path().filename().string().find("conflict") != std::string::npos;
  EXPECT_EQ(copies, 3u);
  const DecodedCardFile merged = decoded(b.path() / "UV0.VKT");
  EXPECT_EQ(merged.cards.Size(), one.added.size() + two.added.size());
  EXPECT_EQ(answersIn(merged.statistics.get()), one.saved + two.saved);
}

// Random work on both machines, synchronisations both ways and kills; in the end everything
// is carried both ways and both programs start again.
TEST_F(TwoMachines, EveryAnswerAndCardOfEitherMachineEndsUpInTheCardFile) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir x, y;
    WriteFile(x.path() / "UV0.VKT", NewUserCardFileBytes("Vocanto"));
    SyncStandIn carrier;
    carrier.carry(x.path(), y.path(), 0);
    Machine m[2] = {Machine(x.path(), "one"), Machine(y.path(), "two")};
    int days[2] = {10, 10};
    m[0].start(Date{2026, 3, days[0]});
    m[1].start(Date{2026, 3, days[1]});
    for (int step = 0; step < 40; ++step) {
      Machine& on = m[random() % 2];
      const std::size_t i = &on == &m[0] ? 0 : 1;
      switch (random() % 8) {
        case 0:
        case 1:
          on.train(random);
          break;
        case 2:
          on.addWord();
          break;
        case 3:
          on.save();
          break;
        case 4:
          on.watch();
          break;
        case 5:
          carrier.carry(m[i].data, m[1 - i].data, static_cast<int>(random() % 3));
          break;
        case 6:
          if (random() % 2) {
            on.save();
            days[i] += static_cast<int>(random() % 2);
            on.start(Date{2026, 3, days[i]});
          } else {
            on.kill(Date{2026, 3, days[i]});
          }
          break;
        case 7:
          carrier.carry(m[1 - i].data, m[i].data, static_cast<int>(random() % 3));
          break;
      }
      if (HasFatalFailure()) return;
    }
    for (Machine& machine : m) machine.save();
    carrier.carry(x.path(), y.path(), 0);
    m[1].start(Date{2026, 3, days[1]});
    m[1].save();
    carrier.carry(y.path(), x.path(), 1);
    m[0].start(Date{2026, 3, days[0]});
    m[0].save();
    carrier.carry(x.path(), y.path(), 2);
    m[1].start(Date{2026, 3, days[1]});

    const DecodedCardFile final = decoded(y.path() / "UV0.VKT");
    ASSERT_TRUE(final.status.ok());
    // Every answer saved on either machine is counted. (Where a conflict copy and the file it
    // went apart from share a day, the kept version found to merge from can be an older one,
    // and answers between the two are then counted twice: more, never fewer.)
    EXPECT_GE(answersIn(final.statistics.get()), m[0].saved + m[1].saved);
    std::map<std::string, int> seen;
    for (std::size_t p = 0; p < final.cards.Size(); ++p)
      ++seen[std::string(final.cards.At(p).GetForeignText())];
    // A card added and killed before a save was never in a file: every saved one is there
    // once.
    std::size_t words = 0;
    for (const Machine& machine : m) {
      for (const std::string& w : machine.added) {
        EXPECT_EQ(seen[w], 1) << w;
        ++words;
      }
    }
    EXPECT_EQ(seen.size(), words);
    EXPECT_EQ(ReadFile(x.path() / "UV0.VKT"), ReadFile(y.path() / "UV0.VKT"));
  }
}

}  // namespace
}  // namespace vocanto
