// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/word_picker.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "state/global.h"
#include "store/statistics.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::TestState;

// The lesson is stored as the compartment of the card's foreign set, which is where the picker
// tests look it up.
struct Word {
  std::string foreign;
  std::string mother;
  std::int32_t lesson;
};

// Fills the dictionary card list as a read leaves it: entries last-first.
void setDictionary(Global& g, const std::vector<Word>& words) {
  g.dictionaryCards.ClearCards();
  // The bounds start as a read of an empty dictionary leaves them, so the first word sets both.
  g.lowestLesson = 32000;
  g.highestLesson = 0;
  for (const Word& w : words) {
    auto card = std::make_unique<TCards>(0);
    card->SetTexts(w.foreign, w.mother, "note of " + w.foreign);
    // The day 123 and the last value 4 are there to be noticed: an accepted card must get a set of
    // its own, {day, 0, 0}, and carry neither of them over.
    card->SetForeignSet(ScheduleSet{123, w.lesson, 4});
    // AddCard puts the card at the front, so the last word given ends at position 0.
    g.dictionaryCards.AddCard(std::move(card));
    g.lowestLesson = std::min(g.lowestLesson, w.lesson);
    g.highestLesson = std::max(g.highestLesson, w.lesson);
  }
}

// A user card at the front of the card list, counted as loading counts it.
TCards& addUserCard(Global& g, std::string_view foreign, std::int32_t value = 3) {
  auto card = std::make_unique<TCards>(g.today);
  card->SetTexts(foreign, "m:" + std::string(foreign), "");
  // Compartments 0 to 5 belong to the foreign direction and 6 to 11 to the mother-tongue one. The
  // default 3 therefore raises counters 3 and 9, which must match the cards for later counter
  // checks to hold.
  card->SetCompartment(Direction::foreign, value);
  card->SetCompartment(Direction::mother, 6 + value);
  ++g.counters[static_cast<std::size_t>(value)];
  ++g.counters[static_cast<std::size_t>(6 + value)];
  return g.cards.AddCard(std::move(card));
}

// Collects the texts as the cards hold them, in the code page's bytes; ItemDisplayText gives the
// UTF-8 form.
std::vector<std::string> shownTexts(const WordPicker& p) {
  std::vector<std::string> out;
  for (std::size_t row = 0; row < p.Size(); ++row) out.emplace_back(p.ItemText(row));
  return out;
}

class Picker : public ::testing::Test {
 protected:
  TestState s;
  Global& g = s.global;
};

TEST_F(Picker, StepsSkipLessonsWithoutEntriesInTheDirectionMoved) {
  setDictionary(g, {{"a1", "", 1}, {"b3", "", 3}, {"c7", "", 7}, {"d1", "", 1}, {"e3", "", 3}});
  WordPicker p(g);
  EXPECT_EQ(p.spin.Text(), "All");
  EXPECT_EQ(p.Displayed(), 5);
  using K = SpinValue::Key;
  // The lessons in use are 1, 3 and 7, and "All" is 0. Going up from 1 meets the empty lesson 2
  // and moves on to 3; going down from 7 passes 6, 5 and 4 and also stops at 3. The skipping keeps
  // the direction of the step, and each step here starts from the result of the one before.
  const struct {
    K key;
    const char* shown;
  } steps[] = {
      {K::up, "1"},       {K::up, "3"},       {K::down, "1"}, {K::up, "3"},     {K::home, "7"},
      {K::up, "All"},     {K::down, "7"},     {K::down, "3"}, {K::end, "1"},    {K::pageUp, "7"},
      {K::pageUp, "All"}, {K::pageDown, "7"}, {K::end, "1"},  {K::down, "All"},
  };
  for (const auto& step : steps) {
    p.spin.Press(step.key);
    // Press changes only the spin value; Tick notices the change, moves past empty lessons and
    // lists again. Passing the side already in use makes the spin value the only possible reason
    // for a change.
    EXPECT_TRUE(p.Tick(g.listSide));
    EXPECT_EQ(p.spin.Text(), step.shown);
    EXPECT_EQ(p.ShownLesson(), p.spin.value);
    EXPECT_EQ(p.Displayed(), static_cast<std::int32_t>(p.Size()));
    for (std::size_t row = 0; row < p.Size(); ++row) {
      // Position turns a row of the sorted list into an index in g.dictionaryCards; the two orders
      // differ, so a row must not be used as an index there.
      const std::int32_t lesson = g.dictionaryCards.At(p.Position(row)).GetForeignSet().compartment;
      if (!p.spin.IsAll()) {
        EXPECT_EQ(lesson, p.spin.value) << step.shown;
      }
    }
    if (p.spin.IsAll()) {
      EXPECT_EQ(p.Size(), 5u);
    }
    EXPECT_FALSE(p.Tick(g.listSide)) << "nothing changed since";
  }
}

TEST_F(Picker, LessonZeroMakesAllTheValueMinusOne) {
  setDictionary(g, {{"a", "", 0}, {"b", "", 2}});
  WordPicker p(g);
  // The lowest lesson is 0, so "All" moves to -1 and 0 becomes an ordinary lesson. Code that asks
  // for "All" has to use IsAll and not compare with 0.
  EXPECT_EQ(p.spin.value, -1);
  EXPECT_EQ(p.Size(), 2u);
  p.spin.Press(SpinValue::Key::up);
  p.Tick(Direction::foreign);
  EXPECT_EQ(p.spin.Text(), "0");
  EXPECT_EQ(shownTexts(p), (std::vector<std::string>{"a"}));
  // Lesson 1 has no entry, so one step up from 0 arrives at 2.
  p.spin.Press(SpinValue::Key::up);
  p.Tick(Direction::foreign);
  EXPECT_EQ(p.spin.Text(), "2");
}

TEST_F(Picker, ListsBySideInReadingOrderAndFollowsTheSelectedSide) {
  setDictionary(g, {{"zebra", "\xC4pfel", 1},
                    {"Apfel", "apple", 1},
                    {"\xE9t\xE9", "summer", 1},
                    {"apfel", "Zz", 1},
                    {"Ende", "end", 1}});
  // The side is set before the picker is built, because the constructor already sorts by it.
  g.listSide = Direction::foreign;
  WordPicker p(g);
  // The repeat test is on once a picker exists, so a test that wants it off has to switch it off
  // after building the picker.
  EXPECT_TRUE(g.repeatTestOn);
  // Case and accents count after the letters; equal keys keep the walk's order (front first).
  EXPECT_EQ(shownTexts(p),
            (std::vector<std::string>{"apfel", "Apfel", "Ende", "\xE9t\xE9", "zebra"}));
  // The card holds é as the single byte E9; for display it becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(p.ItemDisplayText(3), "\xC3\xA9t\xC3\xA9");
  // With no side selected the present one stays, and choosing the present side again is no change
  // either. Neither causes a new listing.
  EXPECT_FALSE(p.Tick(std::nullopt));
  EXPECT_FALSE(p.Tick(Direction::foreign));
  EXPECT_TRUE(p.Tick(Direction::mother));
  // Tick also stores the new side in the global state. The expected order below shows Ä sorted as
  // A: "Äpfel" comes before "apple" because f comes before p.
  EXPECT_EQ(g.listSide, Direction::mother);
  EXPECT_EQ(shownTexts(p), (std::vector<std::string>{"\xC4pfel", "apple", "end", "summer", "Zz"}));
}

// The end of a text takes up a position too. 254 equal letters end at position 255 and match; 255
// letters would end at position 256, outside the compared range, and so count as different even
// when both texts are equal.
TEST(RepeatTest, ComparesOverTheFirst255Positions) {
  const std::string a254(254, 'a'), a255(255, 'a');
  const std::optional<RepeatResult> none;
  // An entry replaces a card when it equals the card's text followed by "(" or by one space and
  // "(". Two spaces, other words or another case make it a different word. The rule is one-sided:
  // a shorter entry "house" does not match the card "house (building)".
  const struct {
    std::string entry, card;
    std::optional<RepeatResult> result;
  } cases[] = {
      {"house", "house", RepeatResult::repeat},
      {"house (building)", "house", RepeatResult::replace},
      {"house(building)", "house", RepeatResult::replace},
      {"house (", "house", RepeatResult::replace},
      {"house  (building)", "house", none},
      {"house building", "house", none},
      {"House", "house", none},
      {"house", "house (building)", none},
      {"hous", "house", none},
      {"h", "h", RepeatResult::repeat},
      {"(a)", "", none},
      {"", "", none},
      {"", "x", none},
      {a254, a254, RepeatResult::repeat},
      {a255, a255, none},
      {a255 + "b", a255 + "c", none},
      {a254 + "(x)", a254, RepeatResult::replace},
      {a255 + "(x)", a255, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareForRepeat(c.entry, c.card), c.result) << c.entry << " / " << c.card;
    TestState s;
    // No card is added for an empty card text, so those cases search an empty list and must answer
    // that the entry is new.
    if (!c.card.empty() || c.result) addUserCard(s.global, c.card);
    const RepeatFinding walk = FindRepeat(c.entry, s.global.cards, Direction::foreign);
    // The index must agree with the plain walk in the result and in the very card found, as a
    // replacement is written into that card.
    const RepeatFinding indexed = RepeatIndex(s.global.cards, Direction::foreign).Find(c.entry);
    // The comparison of two texts says nothing when they do not match; the search over a list
    // turns that into newCard.
    EXPECT_EQ(walk.result, c.result.value_or(RepeatResult::newCard)) << c.entry;
    EXPECT_EQ(indexed.result, walk.result) << c.entry;
    EXPECT_EQ(indexed.card, walk.card) << c.entry;
  }
}

TEST(RepeatTest, TheIndexAnswersAsTheWalkWhileTheListChanges) {
  // The fixed seed repeats the same sequence in every run with the same standard library, so a
  // difference can be reproduced.
  std::mt19937 rng(7);
  // Few and short pieces make equal texts and texts that go on with " (" frequent, and "A" brings
  // in case. Zero pieces give the empty text, which the index has to handle like the walk.
  const std::string pieces[] = {"a", "b", "(", " ", "A"};
  const auto text = [&] {
    std::string t;
    for (int n = std::uniform_int_distribution<int>(0, 5)(rng); n > 0; --n)
      t += pieces[std::uniform_int_distribution<int>(0, 4)(rng)];
    return t;
  };
  for (int round = 0; round < 20; ++round) {
    TestState s;
    for (int i = 0; i < 40; ++i) addUserCard(s.global, text());
    // The index is built once per round and then only told of changes, so a missed update shows up
    // in one of the later steps.
    RepeatIndex index(s.global.cards, Direction::foreign);
    for (int step = 0; step < 200; ++step) {
      const std::string entry = text();
      const RepeatFinding walk = FindRepeat(entry, s.global.cards, Direction::foreign);
      const RepeatFinding indexed = index.Find(entry);
      // Assertions, not expectations: the following steps change the list according to this
      // answer, so there is no use in going on after a difference.
      ASSERT_EQ(indexed.result, walk.result) << entry;
      ASSERT_EQ(indexed.card, walk.card) << entry;
      if (walk.result == RepeatResult::replace) {
        // The old text is copied before the card is changed, because TextReplaced needs it to find
        // what the index still holds under that text.
        const std::string previous(walk.card->GetForeignText());
        walk.card->SetForeignText(entry);
        index.TextReplaced(*walk.card, previous);
      } else if (walk.result == RepeatResult::newCard) {
        // The argument is evaluated first, so the card is already at the front of the list when
        // the index hears of it. A repeat changes neither the list nor the index.
        index.CardAddedAtFront(addUserCard(s.global, entry));
      }
    }
  }
}

class Acceptance : public Picker {
 protected:
  // Gives the index of the first card with this text, counted from the front, or SIZE_MAX if there
  // is none; SIZE_MAX is no position to pass on to AcceptEntries.
  std::size_t positionOf(std::string_view foreign) {
    for (std::size_t i = 0; i < g.dictionaryCards.Size(); ++i)
      if (g.dictionaryCards.At(i).GetForeignText() == foreign) return i;
    return SIZE_MAX;
  }
  std::vector<std::string> userTexts() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < g.cards.Size(); ++i)
      out.emplace_back(g.cards.At(i).GetForeignText());
    return out;
  }
};

TEST_F(Acceptance, TheRepeatTestAddsReplacesOrLeavesAlone) {
  const std::vector<RepeatResult> N = {RepeatResult::newCard}, R = {RepeatResult::replace},
                                  S = {RepeatResult::repeat};
  // The first match from the front decides. With "house" before "house (building)", the entry
  // "house (building)" replaces "house" and two equal cards remain; in the opposite order the
  // exact match is met first and nothing changes. With the test off, an equal word is simply
  // added.
  const struct {
    std::vector<std::string> userCards;  // front first
    std::string entry;
    bool testOn;
    std::vector<RepeatResult> results;
    std::vector<std::string> after;
  } cases[] = {
      {{"house"}, "house (building)", true, R, {"house (building)"}},
      {{"house"}, "house", true, S, {"house"}},
      {{"house"}, "House", true, N, {"House", "house"}},
      {{"house"}, "house", false, N, {"house", "house"}},
      {{"house", "house (building)"},
       "house (building)",
       true,
       R,
       {"house (building)", "house (building)"}},
      {{"house (building)", "house"}, "house (building)", true, S, {"house (building)", "house"}},
      {{}, "", true, N, {""}},
  };
  for (const auto& c : cases) {
    TestState t;
    Global& u = t.global;
    // Every card goes to the front, so adding from the last to the first leaves the list in the
    // order written in the case.
    for (auto it = c.userCards.rbegin(); it != c.userCards.rend(); ++it) addUserCard(u, *it);
    setDictionary(u, {{c.entry, "mother", 2}});
    u.repeatTestOn = c.testOn;
    std::vector<RepeatResult> results;
    for (const AcceptedEntry& a : AcceptEntries(u, {0})) results.push_back(a.result);
    EXPECT_EQ(results, c.results) << c.entry;
    std::vector<std::string> after;
    for (std::size_t i = 0; i < u.cards.Size(); ++i)
      after.emplace_back(u.cards.At(i).GetForeignText());
    EXPECT_EQ(after, c.after) << c.entry;
    // Only a repeat leaves the card file unchanged; an added or replaced card marks it as changed.
    EXPECT_EQ(u.cardFileChanged, c.results != S) << c.entry;
  }
}

TEST_F(Acceptance, NewAndReplacedCardsAreNewWordsDueTodayAndCounted) {
  TCards& house = addUserCard(g, "house", 3);
  // The replaced card starts in compartment 3 with its wrong flag set, so the comparison with
  // {day, 0, 0} below shows that its progress begins anew.
  house.SetWrongFlag(Direction::foreign, 1);
  setDictionary(g, {{"house (building)", "Haus", 5}, {"tree", "Baum", 5}});
  s.clock.Set(Date{2026, 12, 23});  // the program has run past midnight
  // The due day must be that of the clock at the moment of acceptance.
  const DayNumber day = DayNumberOf(Date{2026, 12, 23});
  g.repeatTestOn = true;
  const CompartmentCounters before = g.counters;
  // Results come back in the order of the positions passed, here "tree" before "house (building)".
  const std::vector<AcceptedEntry> accepted =
      AcceptEntries(g, {positionOf("tree"), positionOf("house (building)")});
  ASSERT_EQ(accepted.size(), 2u);
  EXPECT_EQ(accepted[0].result, RepeatResult::newCard);
  EXPECT_EQ(accepted[1].result, RepeatResult::replace);
  EXPECT_EQ(userTexts(), (std::vector<std::string>{"tree", "house (building)"}));
  for (std::size_t i = 0; i < 2; ++i) {
    const TCards& card = g.cards.At(i);
    EXPECT_EQ(card.GetForeignSet(), (ScheduleSet{day, 0, 0}));
    EXPECT_EQ(card.GetMotherSet(), (ScheduleSet{day, 6, 0}));
    EXPECT_EQ(card.GetNote(), "note of " + std::string(card.GetForeignText()));
  }
  // Replacing rewrites the card in place: the object and its position stay the same, and only
  // "tree" is added in front of it.
  EXPECT_EQ(&g.cards.At(1), &house);
  EXPECT_EQ(house.GetMotherText(), "Haus");
  // The old card leaves compartments 3 and 9, and both words enter 0 and 6. A replacement thus
  // moves a card between counters, while a new card only adds.
  CompartmentCounters expected = before;
  expected[3] -= 1;
  expected[9] -= 1;
  expected[0] += 2;
  expected[6] += 2;
  EXPECT_EQ(g.counters, expected);
  // The replaced card counts as a new word of the day just like the added one.
  EXPECT_EQ(g.statistics->days[0].newToday, 2);
  EXPECT_TRUE(g.cardFileChanged);
}

TEST_F(Acceptance, SelectedRowsOrAllInListOrderAndTheSameWordOnce) {
  setDictionary(g, {{"b", "", 1}, {"a", "", 2}, {"c", "", 1}, {"a", "", 1}});
  WordPicker p(g);  // "All": a a b c
  ASSERT_EQ(shownTexts(p), (std::vector<std::string>{"a", "a", "b", "c"}));
  // The flags go by row: rows 0, 1 and 3 are taken. The second "a" is a repeat because the first
  // one is already in the user's list by then, so each accepted card must be visible to the search
  // for the next.
  const std::vector<AcceptedEntry> some = p.Accept({true, true, false, true});
  ASSERT_EQ(some.size(), 3u);
  EXPECT_EQ(some[0].result, RepeatResult::newCard);
  EXPECT_EQ(some[1].result, RepeatResult::repeat);
  // An accepted entry names its place in the dictionary's card list, not its row.
  EXPECT_EQ(some[2].position, p.Position(3));
  EXPECT_EQ(userTexts(), (std::vector<std::string>{"c", "a"}));
  EXPECT_TRUE(p.Accept({}).empty());

  TestState t;
  setDictionary(t.global, {{"b", "", 1}, {"a", "", 2}});
  WordPicker all(t.global);
  // Switched off after the picker is built, for the constructor leaves it on.
  t.global.repeatTestOn = false;
  EXPECT_EQ(all.AcceptAll().size(), 2u);
  EXPECT_EQ(t.global.cards.Size(), 2u);
}

}  // namespace
}  // namespace vocanto
