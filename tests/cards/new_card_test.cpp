// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/new_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/new_words.h"
#include "app/user_card_file.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Checks what saving a typed card does to the state, and how the entry loop repeats that until the
// user ends it. SaveNewCard works on the global state: it adds the card, raises compartment
// counters and the day's statistics, marks the card file as changed, and reports an incomplete
// entry through the messages object. The loop tests run EnterNewWords on scripted dialogs that
// call the same SaveNewCard, so each outcome decides the mode of the next dialog. Files in a
// temporary directory then show whether a save took place.
constexpr Date kDay{2026, 12, 22};

// g is a reference into s, so s has to stay declared before it: members are initialised in order
// of declaration.
class NewCard : public ::testing::Test {
 protected:
  TestState s{kDay};
  Global& g = s.global;
  RecordingMessages messages;
};

TEST_F(NewCard, ACompleteEntryBecomesANewWordInBothDirections) {
  // A new card starts in compartment 0 for the foreign direction and 6 for the mother one; the
  // counters begin above zero so that a reset to 1 would show.
  g.counters[0] = 4;
  g.counters[6] = 5;
  EXPECT_EQ(SaveNewCard(g, " la maison ", "das Haus", "", messages), CardEntryOutcome::saved);

  ASSERT_EQ(g.cards.Size(), 1u);
  const TCards& card = g.cards.At(0);
  EXPECT_EQ(card.GetForeignText(), " la maison ");  // stored as typed
  EXPECT_EQ(card.GetMotherText(), "das Haus");
  EXPECT_EQ(card.GetNote(), "");
  const DayNumber today = DayNumberOf(kDay);
  EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{today, 0, 0}));
  EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{today, 6, 0}));
  EXPECT_EQ(card.GetReservedText(1), "");
  EXPECT_EQ(g.counters[0], 5);
  EXPECT_EQ(g.counters[6], 6);
  EXPECT_TRUE(g.cardFileChanged);
  EXPECT_EQ(g.statistics->days[0].newToday, 1);
  EXPECT_EQ(g.statistics->days[0].total, 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(g.lastEntry.GetForeignText(), " la maison ");
  EXPECT_EQ(g.lastEntry.GetMotherText(), "das Haus");
}

TEST_F(NewCard, IsDueOnTheDateOfSavingNotOfTheStart) {
  // Only the clock moves on; g.today keeps the starting date. The ASSERT_NE below makes sure that
  // the two differ, as otherwise the due days could come from either.
  s.clock.Set(Date{2026, 12, 23});  // the program has run past midnight
  SaveNewCard(g, "le jour", "der Tag", "", messages);
  const DayNumber tomorrow = DayNumberOf(Date{2026, 12, 23});
  ASSERT_NE(g.today, tomorrow);
  EXPECT_EQ(g.cards.At(0).GetDueDay(Direction::foreign), tomorrow);
  EXPECT_EQ(g.cards.At(0).GetDueDay(Direction::mother), tomorrow);
}

TEST_F(NewCard, AnIncompleteEntryIsReportedOnceAndMakesNoCard) {
  const struct {
    const char* foreign;
    const char* mother;
  } cases[] = {{" , / ", "das Haus"}, {"la maison", "\t\n"}, {"", ""}};
  for (const auto& c : cases) {
    TestState fresh{kDay};
    RecordingMessages shown;
    EXPECT_EQ(SaveNewCard(fresh.global, c.foreign, c.mother, "note", shown),
              CardEntryOutcome::incomplete);
    ASSERT_EQ(shown.shown.size(), 1u) << c.foreign << "|" << c.mother;
    EXPECT_EQ(shown.shown[0].text, "Incomplete card entry");
    EXPECT_EQ(shown.shown[0].caption, "Vocanto");
    EXPECT_EQ(shown.shown[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(shown.shown[0].buttons, MessageButtons::ok);
    EXPECT_TRUE(fresh.global.cards.IsEmpty());
    EXPECT_EQ(fresh.global.counters, CompartmentCounters{});
    EXPECT_FALSE(fresh.global.cardFileChanged);
    EXPECT_EQ(fresh.global.statistics->days[0].newToday, 0);
    // Kept for the reopened dialog, the blank text included.
    EXPECT_EQ(fresh.global.lastEntry.GetForeignText(), c.foreign);
    EXPECT_EQ(fresh.global.lastEntry.GetMotherText(), c.mother);
    EXPECT_EQ(fresh.global.lastEntry.GetNote(), "note");
  }
}

// The carriage return makes the difference: \t\n is refused above, while \r\n is accepted because
// \r is not one of the blanks.
TEST_F(NewCard, ALineBreakAloneIsComplete) {
  EXPECT_EQ(SaveNewCard(g, "\r\n", "x", "", messages), CardEntryOutcome::saved);
}

// Each save puts its card at index 0 and pushes the earlier ones back, so un, deux, trois, trois
// end up as trois, trois, deux, un. The repeated word gets its own card and is counted too, hence
// 4 in both counters and in the statistics.
TEST_F(NewCard, CardsComeFirstInReverseOrderOfEntryAndRepeatsAreKept) {
  for (const char* word : {"un", "deux", "trois", "trois"})
    SaveNewCard(g, word, word, "", messages);
  ASSERT_EQ(g.cards.Size(), 4u);
  EXPECT_EQ(g.cards.At(0).GetForeignText(), "trois");
  EXPECT_EQ(g.cards.At(1).GetForeignText(), "trois");
  EXPECT_EQ(g.cards.At(2).GetForeignText(), "deux");
  EXPECT_EQ(g.cards.At(3).GetForeignText(), "un");
  EXPECT_EQ(g.counters[0], 4);
  EXPECT_EQ(g.counters[6], 4);
  EXPECT_EQ(g.statistics->days[0].newToday, 4);
}

// A saved entry turns refill into empty, an incomplete one turns empty into refill. With no
// outcome the mode stays, and a missing next mode means that the loop ends.
TEST(NextCardInputMode, FollowsTheResult) {
  using M = CardInputMode;
  using O = CardEntryOutcome;
  const struct {
    std::optional<O> outcome;
    M mode;
    std::optional<M> next;
  } cases[] = {
      {O::saved, M::refill, M::empty},      {O::incomplete, M::empty, M::refill},
      {O::ended, M::empty, std::nullopt},   {O::ended, M::refill, std::nullopt},
      {std::nullopt, M::refill, M::refill}, {std::nullopt, M::empty, M::empty},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextCardInputMode(c.outcome, c.mode), c.next)
        << (c.outcome ? static_cast<int>(*c.outcome) : -1);
  }
}

// Entry dialogs played from a script: each step is the three texts typed before "Save card",
// or none for "End".
class ScriptedWindows final : public CardInputWindows {
 public:
  struct Step {
    std::optional<std::vector<std::string>> texts;
  };
  ScriptedWindows(Global& global, Messages& messages, std::vector<Step> steps)
      : global_(global), messages_(messages), steps_(std::move(steps)) {}

  // The mode is recorded before the script is looked at, so the call that ends the loop appears in
  // modes as well. A used-up script also answers ended, which keeps a loop that asks too often
  // from running forever.
  std::optional<CardEntryOutcome> RunCardInput(CardInputMode mode) override {
    modes.push_back(mode);
    if (next_ >= steps_.size()) return CardEntryOutcome::ended;
    const Step& step = steps_[next_++];
    if (!step.texts) return CardEntryOutcome::ended;
    const auto& t = *step.texts;
    return SaveNewCard(global_, t[0], t[1], t[2], messages_);
  }
  void SetWaitCursor(bool on) override { cursor.push_back(on); }
  // Naming the card file is what tells the loop that a user was made; with userMade false the name
  // stays empty, as after a declined dialog.
  void AskForUser() override {
    ++askedForUser;
    if (userMade) global_.cardFileName = "UV0.VKT";
  }

  bool userMade = false;
  int askedForUser = 0;
  std::vector<CardInputMode> modes;
  std::vector<bool> cursor;

 private:
  Global& global_;
  Messages& messages_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

class NewWordsLoop : public NewCard {
 protected:
  // dir and before are declared further down but are initialised before this body runs, so the
  // file can be written here.
  NewWordsLoop() {
    g.dataDirectory = dir.path().string();
    g.cardFileName = "UV0.VKT";
    WriteFile(dir / "UV0.VKT", before);
  }
  TempDir dir;
  const std::string before = NewUserCardFileBytes("banner");
};

TEST_F(NewWordsLoop, WithoutAUserTheNewUserDialogComesFirst) {
  g.cardFileName.clear();
  ScriptedWindows declined(g, messages, {{{{"la maison", "das Haus", ""}}}, {std::nullopt}});
  EnterNewWords(g, declined, messages);
  EXPECT_EQ(declined.askedForUser, 1);
  EXPECT_TRUE(declined.modes.empty());  // the command does not start
  EXPECT_EQ(g.cards.Size(), 0u);

  ScriptedWindows made(g, messages, {{{{"la maison", "das Haus", ""}}}, {std::nullopt}});
  made.userMade = true;
  EnterNewWords(g, made, messages);
  EXPECT_EQ(made.askedForUser, 1);
  EXPECT_EQ(made.modes.size(), 2u);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);  // saved into the new user's file
}

TEST_F(NewWordsLoop, EndRightAwayWritesNothing) {
  ScriptedWindows windows(g, messages, {{std::nullopt}});
  EnterNewWords(g, windows, messages);
  EXPECT_EQ(windows.modes, std::vector<CardInputMode>{CardInputMode::empty});
  EXPECT_TRUE(windows.cursor.empty());
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST_F(NewWordsLoop, EndRightAwaySavesChangesOfEarlierCommands) {
  g.cardFileChanged = true;
  ScriptedWindows windows(g, messages, {{std::nullopt}});
  EnterNewWords(g, windows, messages);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);
  // What is on disk is what is in memory: the next command that changes nothing saves nothing.
  EXPECT_FALSE(g.cardFileChanged);
}

TEST_F(NewWordsLoop, RefillsAfterAnIncompleteEntryAndSavesOnceAtTheEnd) {
  using M = CardInputMode;
  ScriptedWindows windows(g, messages,
                          {{{{"la maison", "das Haus", ""}}},
                           {{{"", "der Tag", "n"}}},
                           {{{"le jour", "der Tag", "n"}}},
                           {std::nullopt}});
  EnterNewWords(g, windows, messages);
  // The first saved card gives empty again, the entry without a foreign text gives refill, the
  // repaired one gives empty, and there the script ends.
  EXPECT_EQ(windows.modes, (std::vector<M>{M::empty, M::empty, M::refill, M::empty}));
  // One true and one false: two cards were entered, but the file is saved a single time, at the
  // end.
  EXPECT_EQ(windows.cursor, (std::vector<bool>{true, false}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), before);

  TestState loaded{kDay};
  ASSERT_EQ(LoadCardFile(loaded.global, dir / "UV0.VKT").status.kind(), Status::Kind::ok);
  ASSERT_EQ(loaded.global.cards.Size(), 2u);
  // A set, as the order of the cards in the file is not under test; the size check above catches a
  // repeat, which a set would swallow.
  std::set<std::string_view> saved;
  for (std::size_t i = 0; i < loaded.global.cards.Size(); ++i)
    saved.insert(loaded.global.cards.At(i).GetForeignText());
  EXPECT_EQ(saved, (std::set<std::string_view>{"la maison", "le jour"}));
}

TEST_F(NewWordsLoop, AFailedSaveIsReportedAndKeepsTheCards) {
  g.dataDirectory = (dir / "missing").string();
  ScriptedWindows windows(g, messages, {{{{"la maison", "das Haus", ""}}}, {std::nullopt}});
  EnterNewWords(g, windows, messages);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(windows.cursor, (std::vector<bool>{true, false}));
  EXPECT_EQ(g.cards.Size(), 1u);
  // The flag stays set, so a later end of the loop tries the save again.
  EXPECT_TRUE(g.cardFileChanged);
}

}  // namespace
}  // namespace vocanto
