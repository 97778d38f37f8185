// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/train.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/user_card_file.h"
#include "platform/directory_lock.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Keeps a data directory with one user and runs the training on it, with the answers coming from a
// string and the output going to string streams.
class TrainCommand : public ::testing::Test {
 protected:
  TrainCommand() {
    // LastUser=0 selects the section User0, and its Voc entry names the card file that cards()
    // writes.
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  }

  // Cards from the front of the list: foreign text, mother text, foreign and mother values.
  void cards(const std::vector<std::tuple<std::string, std::string, int, int>>& list,
             std::int32_t language = 1) {
    TestState state;
    state.global.header.formatWord = 5;
    state.global.header.trainingLanguage = static_cast<TrainingLanguage>(language);
    // AddCard puts a card at the front, so going through the list from its end leaves the first
    // one listed at the front.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      auto card = std::make_unique<TCards>(state.global.today);
      card->SetTexts(std::get<0>(*it), std::get<1>(*it), "");
      // The foreign direction counts its compartments from 0 and the mother direction from 6: the
      // values 2 and 7 are compartment 2 and compartment 1.
      card->SetCompartment(Direction::foreign, std::get<2>(*it));
      card->SetCompartment(Direction::mother, std::get<3>(*it));
      state.global.cards.AddCard(std::move(card));
    }
    // Saved, then loaded in reverse: write them reversed so the program sees this order.
    std::string bytes = SerializeCardFile(state.global);
    TestState reverse;
    LoadCardFileBytes(reverse.global, bytes);
    WriteFile(dir / "UV0.VKT", SerializeCardFile(reverse.global));
  }

  // 0 is the written training and 1 the oral one, as the kind saved in the card file after the
  // runs below shows.
  static TrainOptions kind(std::int32_t k) {
    TrainOptions options;
    options.kind = static_cast<TrainingKind>(k);
    return options;
  }

  int run(const std::string& input, TrainOptions options = {}) {
    // The directory, the day and the porcelain output are set here whatever the caller passed; of
    // `options`, the kind and the language are what the tests vary.
    options.dataDirectory = dir.path().string();
    options.today = Date{2026, 12, 22};
    options.porcelain = true;
    std::istringstream in(input);
    // The streams are members and live through the whole test, so they are emptied to hold the
    // output of the latest run alone.
    out.str("");
    err.str("");
    // The lookup passed in finds no value for any name, so the settings of the machine cannot
    // reach the test through it.
    return RunTraining(
        options, [](const std::string&) { return std::nullopt; }, in, out, err);
  }

  TempDir dir;
  std::ostringstream out, err;
};

// "la casa" is a new card and answered right, so it goes to compartment 2. "(to) go" comes from
// compartment 2 and gets the wrong answer "to gone", so it falls back to 1.
TEST_F(TrainCommand, WrittenRunAsksJudgesAndSaves) {
  cards({{"la casa", "das Haus", 0, 6}, {"(to) go", "gehen", 2, 6}});
  EXPECT_EQ(run("la casa\nto gone\n", kind(0)), 0);
  // An "ask" line has the direction, the compartment, the question and the punctuation of the
  // answer as a hint; that last field is empty when the answer has none.
  EXPECT_EQ(out.str(),
            "ask\tF\tNew card\tdas Haus\t\n"
            "right\tla casa\n"
            "ask\tF\tComp. 2\tgehen\t (  ) \n"
            "wrong\t(to) go\n"
            "end\tNo further cards !!\n");
  TestState after;
  LoadCardFile(after.global, dir / "UV0.VKT");
  EXPECT_EQ(after.global.counters[2], 1);  // la casa: new, right: compartment 2
  EXPECT_EQ(after.global.counters[1], 1);  // (to) go: wrong: compartment 1
  EXPECT_EQ(after.global.header.lastTrainingKind, TrainingKind::written);
  EXPECT_TRUE(std::filesystem::exists(dir / "UV0.BAK"));
}

// A typed answer the cards' code page cannot hold cannot match, not even a "?" card.
TEST_F(TrainCommand, AnAnswerTheCodePageCannotHoldIsWrong) {
  cards({{"?", "die Frage", 0, 6}, {"la casa", "das Haus", 0, 6}});
  // Set up by hand because run() turns on the porcelain output, while this test looks for the
  // wording meant for people.
  TrainOptions options = kind(0);
  options.terminalCharset = "UTF-8";
  options.dataDirectory = dir.path().string();
  options.today = Date{2026, 12, 22};
  // If the letter were turned into a "?" for want of a place in the code page, it would equal the
  // text of the first card and count as right.
  std::istringstream in("\xD0\xB2\nla casa\n");  // the first answer: в
  ASSERT_EQ(RunTraining(
                options, [](const std::string&) { return std::nullopt; }, in, out, err),
            0);
  // The right answer is shown after a wrong one, so it must appear for "?" and must not for "la
  // casa".
  EXPECT_NE(out.str().find("Right answer: ?"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("Right answer: la casa"), std::string::npos) << out.str();
  TestState after;
  LoadCardFile(after.global, dir / "UV0.VKT");
  EXPECT_EQ(after.global.counters[2], 1);  // la casa: right
  EXPECT_EQ(after.global.counters[1], 1);  // ?: wrong
}

// A card typed with a line break (Ctrl+Enter in the card form) is right when its words are typed.
TEST_F(TrainCommand, ALineBreakInTheCardIsTypedAsABlank) {
  cards({{"to go\r\nwent, gone", "gehen", 0, 6}, {"der\nHund", "the dog", 0, 6}});
  // The line break counts as one blank, and the comma may be left out, so the first answer is
  // right. "derHund" has no blank where the card has its break and is wrong.
  EXPECT_EQ(run("to go went gone\nderHund\n", kind(0)), 0);
  // Breaks inside a card are written as \r and \n with a backslash, so that each message stays on
  // one line.
  EXPECT_EQ(out.str(),
            "ask\tF\tNew card\tgehen\t , \n"
            "right\tto go\\r\\nwent, gone\n"
            "ask\tF\tNew card\tthe dog\t\n"
            "wrong\tder\\nHund\n"
            "end\tNo further cards !!\n");
}

TEST_F(TrainCommand, OralRunEndsWhenTheInputEnds) {
  cards({{"uno", "eins", 1, 6}, {"dos", "zwei", 1, 6}});
  // "maybe" judges nothing, so the first card waits for the "y" after it. The input ends at the
  // second card; that is a normal end with status 0, and what was judged is saved.
  EXPECT_EQ(run("maybe\ny\n", kind(1)), 0);
  EXPECT_EQ(out.str(),
            "ask\tF\tComp. 1\teins\t\n"
            "right\tuno\n"
            "ask\tF\tComp. 1\tzwei\t\n"
            "end\tstopped\n");
  TestState after;
  LoadCardFile(after.global, dir / "UV0.VKT");
  EXPECT_EQ(after.global.header.lastTrainingKind, TrainingKind::oral);
  EXPECT_EQ(after.global.counters[1], 1);  // "dos" was on display, not judged
}

TEST_F(TrainCommand, BothLanguagesAskEachDirection) {
  // 1 and 7 are compartment 1 in both directions, so the single card is asked twice. "M" shows the
  // foreign text and wants the mother tongue, "F" the reverse.
  cards({{"uno", "eins", 1, 7}});
  TrainOptions options;
  options.kind = TrainingKind::oral;
  options.language = TrainingLanguage::both;
  EXPECT_EQ(run("y\ny\n", options), 0);
  EXPECT_EQ(out.str(),
            "ask\tM\tComp. 1\tuno\t\n"
            "right\teins\n"
            "ask\tF\tComp. 1\teins\t\n"
            "right\tuno\n"
            "end\tNo further cards !!\n");
}

TEST_F(TrainCommand, NothingDueChangesNothing) {
  // 5 and 11 are compartment 5 in both directions, and there is nothing to ask.
  cards({{"uno", "eins", 5, 11}});
  const std::string before = ReadFile(dir / "UV0.VKT");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(out.str(), "end\tNo further cards !!\n");
  // A training without a question is not saved: the file keeps its bytes and there is no backup.
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "UV0.BAK"));
}

TEST_F(TrainCommand, NoUserOrNoInstallationIsAnError) {
  // Empty settings name no user, although the data directory itself is there.
  WriteFile(dir / "lexo.ini", "");
  EXPECT_EQ(run(""), 1);
  EXPECT_NE(err.str().find("no current user"), std::string::npos);
  std::istringstream in;
  TrainOptions options;
  // These options have no data directory and the lookup finds none either, so there is no
  // installation to work on.
  EXPECT_EQ(RunTraining(
                options, [](const std::string&) { return std::nullopt; }, in, out, err),
            1);
}

TEST_F(TrainCommand, AnotherProgramOnTheDataDirectoryIsNotOverwritten) {
  cards({{"la casa", "das Haus", 0, 6}});
  const std::string before = ReadFile(dir / "UV0.VKT");
  DirectoryLock desktop;
  // Held by the test itself for as long as `desktop` lives, which covers the run below.
  ASSERT_TRUE(desktop.Take(dir.path()).ok());
  EXPECT_EQ(run("la casa\n", kind(0)), 1);
  // The refusal comes before the first question, so no answer is given that could not be saved.
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("Vocanto is already running for this data directory"), std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), before);
}

TEST_F(TrainCommand, ACardFileNotWholeIsKeptAndTrainedOn) {
  cards({{"la casa", "das Haus", 0, 6}, {"(to) go", "gehen", 2, 6}});
  const std::string whole = ReadFile(dir / "UV0.VKT");
  // Both cards are readable and the surplus follows them. The message therefore says 2 of 2 cards,
  // and the file still counts as not whole.
  WriteFile(dir / "UV0.VKT", whole + "junk");
  WriteFile(dir / "UV0.BAK", whole);
  EXPECT_EQ(run("la casa\nto go\n"), 0);
  EXPECT_NE(err.str().find((dir / "UV0.VKT").string() + " could not be read whole: 2 of 2 cards"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("Copies are kept as UV0.VKT.damaged and UV0.BAK.kept"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFile(dir / "UV0.VKT.damaged"), whole + "junk");
  EXPECT_EQ(ReadFile(dir / "UV0.BAK"), whole);  // the save after the damaged load keeps it
}

// A card file that exists but cannot be read must not be treated like one that is not there: the
// run ends with an error and leaves what it found in place.
TEST_F(TrainCommand, ACardFileThatCannotBeReadEndsWithStatus1) {
  std::filesystem::create_directory(dir / "UV0.VKT");
  EXPECT_EQ(run("la casa\n"), 1);
  EXPECT_NE(err.str().find("is there but cannot be read"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "UV0.VKT"));
}

// Unreadable settings must be reported as such. The "no current user" of empty settings would send
// the reader looking for the wrong cause.
TEST_F(TrainCommand, ASettingsFileThatCannotBeReadIsNoMissingUser) {
  // A directory cannot be created while a file of that name stands there, so the one from the
  // fixture goes first.
  std::filesystem::remove(dir / "lexo.ini");
  std::filesystem::create_directory(dir / "lexo.ini");
  EXPECT_EQ(run(""), 1);
  EXPECT_NE(err.str().find((dir / "lexo.ini").string() + " cannot be read"), std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("no current user"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vocanto
