// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The merge of two versions of a card file: cards by their texts, each direction by the side
// that changed it, statistics by date, header items, the choice of the base, the names of
// synchronisers' conflict copies.
#include "sync/card_file_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/day_number.h"
#include "sync/conflict_copies.h"

namespace vocanto {
namespace {

// A fixed day keeps the results independent of the clock; due days are written as offsets from
// kDay.
constexpr Date kToday{2026, 3, 10};
const DayNumber kDay = DayNumberOf(kToday);

// A card as the tests write it: texts, then the foreign-language and mother-tongue sets.
struct Card {
  std::string foreign;
  std::string mother;
  // fc and fd are the compartment and due day of the foreign direction, mc and md those of the
  // mother tongue, ff the foreign wrong flag. The defaults are the sets of a card new on kDay.
  std::int32_t fc = 0;
  DayNumber fd = kDay;
  std::int32_t mc = 6;
  DayNumber md = kDay;
  std::string note;
  std::int32_t ff = 0;
};

// Turns a card into one comparable line, with days counted from kDay: kA gives dog|Hund|2/3/0|8/1|
// with its empty note at the end. The wrong flag of the mother-tongue direction does not appear.
std::string show(const Card& c) {
  return c.foreign + "|" + c.mother + "|" + std::to_string(c.fc) + "/" +
         std::to_string(c.fd - kDay) + "/" + std::to_string(c.ff) + "|" + std::to_string(c.mc) +
         "/" + std::to_string(c.md - kDay) + "|" + c.note;
}

// One version of a card file.
struct Version {
  explicit Version(const std::vector<Card>& cards = {}) {
    // The list's front is its first card.
    for (auto c = cards.rbegin(); c != cards.rend(); ++c) {
      // Each blank card goes to the front, so the list is filled from the last card to the first:
      // {kA, kB} adds kB, then kA, and kA stands first.
      TCards& card = list.AddBlankCard();
      card.SetTexts(c->foreign, c->mother, c->note);
      card.SetSets(ScheduleSet{c->md, c->mc, 0}, ScheduleSet{c->fd, c->fc, c->ff});
    }
    statistics = std::make_unique<TStatistics>();
  }
  // Gives the record of the day that lies back days before kDay and makes a zeroed one when there
  // is none. A new record takes the front slot, so calls from the oldest day to the newest leave
  // the days newest first. The reference names a slot, not a day: once a later call has added a
  // day, that slot holds another record, so the reference must be used at once.
  DayRecord& day(int back) {
    const Date date = DateOf(kDay - static_cast<DayNumber>(back));
    for (DayRecord& r : statistics->days)
      if (r.day == date.day && r.month == date.month && r.year == date.year) return r;
    // Shifts the days one slot towards the end to free the first; the record in the last slot is
    // overwritten. The ranges overlap, so the move has to run from the back.
    std::move_backward(statistics->days.begin(), statistics->days.end() - 1,
                       statistics->days.end());
    statistics->days[0] = DayRecord{};
    statistics->days[0].day = date.day;
    statistics->days[0].month = date.month;
    statistics->days[0].year = date.year;
    return statistics->days[0];
  }
  CardFileSide side() const { return CardFileSide{header, statistics.get(), list}; }

  CardFileHeader header;
  std::unique_ptr<TStatistics> statistics;
  TList list;
};

// Sorting takes the list order out of the comparison, while duplicates stay in it as separate
// lines.
std::vector<std::string> cardsOf(const TList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const TCards& c = list.At(i);
    out.push_back(show(Card{std::string(c.GetForeignText()), std::string(c.GetMotherText()),
                            c.GetCompartment(Direction::foreign), c.GetDueDay(Direction::foreign),
                            c.GetCompartment(Direction::mother), c.GetDueDay(Direction::mother),
                            std::string(c.GetNote()), c.GetWrongFlag(Direction::foreign)}));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> shown(std::vector<Card> cards) {
  std::vector<std::string> out;
  for (const Card& c : cards) out.push_back(show(c));
  std::sort(out.begin(), out.end());
  return out;
}

struct CardCase {
  const char* what;
  std::vector<Card> base, ours, theirs, merged;
};

class CardRules : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardRules, FollowTheRule) {
  const CardCase& c = GetParam();
  const Version base(c.base), ours(c.ours), theirs(c.theirs);
  const CardFileSide b = base.side();
  const MergedCardFile merged = MergeCardFiles(&b, ours.side(), theirs.side(), kToday);
  EXPECT_EQ(cardsOf(merged.file.cards), shown(c.merged));
  // The other way round only the ties differ, and these cases hold none.
  const MergedCardFile mirrored = MergeCardFiles(&b, theirs.side(), ours.side(), kToday);
  EXPECT_EQ(cardsOf(mirrored.file.cards), shown(c.merged));
}

Card card(std::string foreign, std::string mother, std::int32_t fc = 0, DayNumber fd = kDay,
          std::int32_t mc = 6, DayNumber md = kDay) {
  Card c;
  c.foreign = std::move(foreign);
  c.mother = std::move(mother);
  c.fc = fc;
  c.fd = fd;
  c.mc = mc;
  c.md = md;
  return c;
}

const Card kA = card("dog", "Hund", 2, kDay + 3, 8, kDay + 1);
const Card kB = card("cat", "Katze", 1, kDay, 6, kDay);

// A negative mc leaves the mother-tongue set alone and md is then ignored; with mc given, both
// sets are replaced. Texts, note and wrong flag are kept, so the result is still the same card to
// the merge.
Card with(Card c, std::int32_t fc, DayNumber fd, std::int32_t mc = -1, DayNumber md = 0) {
  c.fc = fc;
  c.fd = fd;
  if (mc >= 0) {
    c.mc = mc;
    c.md = md;
  }
  return c;
}

// A card is known by its two texts, and each direction is compared with the base on its own. kA
// starts at 2/+3 and 8/+1: one side moves the first to 3/+9, the other the second to 7/+2, and the
// result has both. When both sides moved the same direction, the lower compartment wins, 1 over 3,
// and at equal compartments the earlier day, +7 over +9. A removal holds only if the other side
// left the card as it was in the base.
INSTANTIATE_TEST_SUITE_P(
    Merge, CardRules,
    ::testing::Values(
        CardCase{"trained on one side: that side's",
                 {kA, kB},
                 {kA, kB},
                 {with(kA, 3, kDay + 9), kB},
                 {with(kA, 3, kDay + 9), kB}},
        CardCase{"each direction from the side that changed it",
                 {kA},
                 {with(kA, 3, kDay + 9)},
                 {with(kA, 2, kDay + 3, 7, kDay + 2)},
                 {with(kA, 3, kDay + 9, 7, kDay + 2)}},
        CardCase{"trained on both: the lower compartment",
                 {kA},
                 {with(kA, 3, kDay + 9)},
                 {with(kA, 1, kDay + 1)},
                 {with(kA, 1, kDay + 1)}},
        CardCase{"the same compartment: the earlier due day",
                 {kA},
                 {with(kA, 3, kDay + 9)},
                 {with(kA, 3, kDay + 7)},
                 {with(kA, 3, kDay + 7)}},
        CardCase{
            "removed on one side and left on the other: removed", {kA, kB}, {kA, kB}, {kB}, {kB}},
        CardCase{"removed on one side and trained on the other: kept",
                 {kA, kB},
                 {with(kA, 3, kDay + 9), kB},
                 {kB},
                 {with(kA, 3, kDay + 9), kB}},
        CardCase{"removed on one side, its note edited on the other: kept",
                 {kA, kB},
                 {[] {
                    // Only the note differs from the base, with both schedules untouched; that
                    // already counts as a change and outweighs the removal on the other side.
                    Card c = kA;
                    c.note = "a pet";
                    return c;
                  }(),
                  kB},
                 {kB},
                 {[] {
                    Card c = kA;
                    c.note = "a pet";
                    return c;
                  }(),
                  kB}},
        CardCase{"added on both sides: once", {kB}, {kB, kA}, {kA, kB}, {kA, kB}},
        CardCase{"added on one side", {kB}, {kB}, {kB, kA}, {kA, kB}},
        CardCase{"removed on both sides", {kA, kB}, {kB}, {kB}, {kB}},
        CardCase{"new texts: a removal and an addition",
                 {kA, kB},
                 {kA, kB},
                 {[] {
                    // With another foreign text this is a different card to the merge: "dog" is
                    // missing here and unchanged on the other side, so it goes, and "hound" comes
                    // in as new with the schedule it carries.
                    Card c = kA;
                    c.foreign = "hound";
                    return c;
                  }(),
                  kB},
                 {[] {
                    Card c = kA;
                    c.foreign = "hound";
                    return c;
                  }(),
                  kB}},
        CardCase{"new texts on one side, trained on the other: both",
                 {kA},
                 {with(kA, 3, kDay + 9)},
                 {[] {
                   Card c = kA;
                   c.foreign = "hound";
                   return c;
                 }()},
                 {with(kA, 3, kDay + 9),
                  [] {
                    Card c = kA;
                    c.foreign = "hound";
                    return c;
                  }()}},
        CardCase{"duplicates matched in order",
                 {kA, with(kA, 1, kDay)},
                 {kA, with(kA, 1, kDay)},
                 {kA, with(kA, 4, kDay + 20)},
                 {kA, with(kA, 4, kDay + 20)}},
        CardCase{"a second duplicate added on one side",
                 {kA},
                 {kA, with(kA, 0, kDay)},
                 {kA},
                 {kA, with(kA, 0, kDay)}}),
    [](const ::testing::TestParamInfo<CardCase>& info) {
      std::string name = info.param.what;
      // googletest allows only letters, digits and underscores here, so "added on both sides:
      // once" becomes added_on_both_sides__once. Descriptions that differ in punctuation alone
      // would collide. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Merge, AWrongAnswerMarkTravelsWithItsDirection) {
  Card wrong = with(kA, 1, kDay + 1);
  wrong.ff = 1;
  const Version base({kA}), ours({kA}), theirs({wrong});
  const CardFileSide b = base.side();
  const MergedCardFile merged = MergeCardFiles(&b, ours.side(), theirs.side(), kToday);
  EXPECT_EQ(merged.file.cards.At(0).GetWrongFlag(Direction::foreign), 1);
  EXPECT_EQ(merged.summary.changedCards, 1u);
}

TEST(Merge, AnswersAndNewCardsOfBothSidesAddUpDayByDay) {
  Version base({kA}), ours({kA}), theirs({kA, kB});
  base.day(2).answered = {5, 1, 0, 0};
  ours.day(2).answered = {8, 1, 0, 0};    // 3 more on that day
  theirs.day(2).answered = {7, 1, 0, 0};  // 2 more
  ours.day(0).answered = {0, 4, 0, 0};
  theirs.day(1).answered = {0, 0, 6, 0};
  theirs.day(1).newToday = 1;
  theirs.day(1).right = {0, 0, 5, 0};
  const CardFileSide b = base.side();
  const MergedCardFile merged = MergeCardFiles(&b, ours.side(), theirs.side(), kToday);
  const TStatistics& s = *merged.file.statistics;
  // Newest first, by date.
  EXPECT_EQ(s.days[0].answered, (std::array<std::int32_t, 4>{0, 4, 0, 0}));
  EXPECT_EQ(s.days[1].answered, (std::array<std::int32_t, 4>{0, 0, 6, 0}));
  EXPECT_EQ(s.days[1].right, (std::array<std::int32_t, 4>{0, 0, 5, 0}));
  EXPECT_EQ(s.days[1].newToday, 1);
  // Each side's gain over the base is added to the base: 5 + (8 - 5) + (7 - 5) = 10. The second
  // count is 1 in all three versions and stays 1; adding the sides directly would count the shared
  // answers twice.
  EXPECT_EQ(s.days[2].answered, (std::array<std::int32_t, 4>{10, 1, 0, 0}));
  EXPECT_EQ(s.days[3].day, 0);
  // Today's stock is the merged cards': kA in 2 and 8, kB new in both directions.
  EXPECT_EQ(s.days[0].stock, (std::array<std::int32_t, 5>{2, 2, 0, 0, 0}));
  EXPECT_EQ(s.days[0].total, 2);
  // Only the answers that the second side adds are counted, 2 on the shared day and 6 on its own
  // day; the 3 and 4 of the first side are not.
  EXPECT_EQ(merged.summary.answers, 2 + 6);
  EXPECT_EQ(merged.summary.newCards, 1u);
  EXPECT_EQ(MergeSummaryText(merged.summary), "8 answers and 1 new card from the other copy.");
}

TEST(Merge, WithoutABaseEveryCardIsKeptAndADayHoldsTheLargerCounts) {
  Version ours({kA, with(kB, 3, kDay)}), theirs({with(kB, 2, kDay + 4), card("sun", "Sonne")});
  ours.day(1).answered = {4, 0, 0, 0};
  theirs.day(1).answered = {3, 2, 0, 0};
  // Without a base a card added on one side cannot be told from one removed on the other, so kA
  // and "sun" both stay. "cat" is on both sides, in compartments 3 and 2, and the lower wins.
  const MergedCardFile merged = MergeCardFiles(nullptr, ours.side(), theirs.side(), kToday);
  EXPECT_EQ(cardsOf(merged.file.cards), shown({kA, with(kB, 2, kDay + 4), card("sun", "Sonne")}));
  // The larger of each pair of counts is taken, 4 of 4 and 3, then 2 of 0 and 2; a sum might count
  // the same answers twice.
  EXPECT_EQ(merged.file.statistics->days[0].answered, (std::array<std::int32_t, 4>{4, 2, 0, 0}));
  EXPECT_FALSE(merged.summary.threeWay);
}

TEST(Merge, HeaderItemsComeFromTheSideThatChangedThem) {
  Version base, ours, theirs;
  ours.header.learningDelay = 2000;
  theirs.header.learningDelay = 12000;  // both: this side's
  theirs.header.barDefinition = "1";    // only there
  ours.header.foreignLayoutName = "00000407";
  const CardFileSide b = base.side();
  // The order of the sides decides a tie: learningDelay is changed on both, and the value of the
  // first side passed, 2000, is taken.
  const CardFileHeader h = MergeCardFiles(&b, ours.side(), theirs.side(), kToday).file.header;
  EXPECT_EQ(h.learningDelay, 2000);
  EXPECT_EQ(h.barDefinition, "1");
  EXPECT_EQ(h.foreignLayoutName, "00000407");
  EXPECT_EQ(h.cardCount, 0);
}

TEST(Merge, TheMergedFileEncodesAndDecodesToItself) {
  Version base({kA}), ours({with(kA, 2, kDay + 2), kB}), theirs({kA, card("sun", "Sonne")});
  ours.day(0).answered = {1, 0, 0, 0};
  const CardFileSide b = base.side();
  const MergedCardFile merged = MergeCardFiles(&b, ours.side(), theirs.side(), kToday);
  std::string bytes;
  ASSERT_TRUE(EncodeCardFile(merged.file.header, merged.file.statistics.get(), merged.file.cards,
                             AppendingTo(bytes))
                  .ok());
  const DecodedCardFile again = DecodeCardFile(bytes, CardFileHeader{});
  ASSERT_TRUE(again.status.ok());
  EXPECT_EQ(cardsOf(again.cards), cardsOf(merged.file.cards));
  EXPECT_EQ(again.valueCounts, merged.file.valueCounts);
  EXPECT_EQ(again.statistics->days[0], merged.file.statistics->days[0]);
}

// The merge of large files works in parts side by side; in parts of any size it is the merge
// in one part: the same cards in the same order, the same counts of what came in.
TEST(Merge, InPartsSideBySideItIsTheMergeInOnePart) {
  std::mt19937 rng(7);
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Few words: many cards share their texts, and duplicates are matched in order.
  const auto word = [&] { return "w" + std::to_string(pick(40)); };
  std::vector<Card> base;
  for (int i = 0; i < 600; ++i) base.push_back(card(word(), word(), pick(6), kDay + pick(4)));
  // Each side trains, edits, removes and adds some of them.
  const auto goOn = [&](const std::vector<Card>& from) {
    std::vector<Card> cards;
    for (const Card& c : from) {
      // One card in twelve is dropped, one trained, one given a note and one a new foreign text,
      // on average; the other eight stay. continue leaves the switch for the next card, so no card
      // is added after a dropped one.
      switch (pick(12)) {
        case 0:
          continue;
        case 1:
          cards.push_back(with(c, pick(6), kDay + pick(4)));
          break;
        case 2:
          cards.push_back(c);
          cards.back().note = word();
          break;
        case 3:
          cards.push_back(card(word(), c.mother, c.fc, c.fd));
          break;
        default:
          cards.push_back(c);
      }
      if (pick(20) == 0) cards.push_back(card(word(), word(), pick(6)));
    }
    return cards;
  };
  const Version b(base), ours(goOn(base)), theirs(goOn(base));
  const CardFileSide baseSide = b.side();
  // The encoded bytes keep the order of the cards, which cardsOf hides by sorting. The summary's
  // counts are appended because the encoder is not given them.
  const auto encoded = [](const MergedCardFile& merged) {
    std::string bytes;
    EncodeCardFile(merged.file.header, merged.file.statistics.get(), merged.file.cards,
                   AppendingTo(bytes));
    const MergeSummary& s = merged.summary;
    return bytes + "/" + std::to_string(s.newCards) + "/" + std::to_string(s.changedCards) + "/" +
           std::to_string(s.removedCards);
  };
  // The cast gives both list elements one type, without which the range of the loop could not be
  // deduced.
  for (const CardFileSide* from : {&baseSide, static_cast<const CardFileSide*>(nullptr)}) {
    const MergedCardFile whole = MergeCardFiles(from, ours.side(), theirs.side(), kToday, 0);
    EXPECT_GT(whole.file.cards.Size(), 500u);
    for (const std::size_t cardsPerPart : {1, 7, 64}) {
      const MergedCardFile inParts =
          MergeCardFiles(from, ours.side(), theirs.side(), kToday, cardsPerPart);
      EXPECT_EQ(encoded(inParts), encoded(whole)) << cardsPerPart << " cards a part";
      EXPECT_EQ(inParts.file.valueCounts, whole.file.valueCounts);
    }
  }
}

TEST(Merge, TheBaseIsTheNewestKeptVersionBothSidesHaveAllTheAnswersOf) {
  Version older, common, oursItself, ours, theirs;
  older.day(3).answered = {1, 0, 0, 0};
  common.day(3).answered = {1, 0, 0, 0};
  common.day(2).answered = {2, 0, 0, 0};
  ours.day(3).answered = {1, 0, 0, 0};
  ours.day(2).answered = {2, 0, 0, 0};
  ours.day(1).answered = {5, 0, 0, 0};
  oursItself.day(3).answered = {1, 0, 0, 0};
  oursItself.day(2).answered = {2, 0, 0, 0};
  oursItself.day(1).answered = {5, 0, 0, 0};
  theirs.day(3).answered = {1, 0, 0, 0};
  theirs.day(2).answered = {2, 0, 0, 0};
  theirs.day(0).answered = {4, 0, 0, 0};
  // The newest kept is this side's own last save, which the other side has not seen.
  const std::vector<CardFileSide> kept = {oursItself.side(), common.side(), older.side()};
  // The result is an index into kept, which is ordered newest first. Index 0 has 5 answers on a
  // day where theirs has none, so it is passed over; the answers of common and older are contained
  // in both sides, and the newer of the two wins.
  EXPECT_EQ(ChooseBase(kept, ours.side(), theirs.side()), 1);
  // A version the other side went on from, this side's own included, is a base.
  EXPECT_EQ(ChooseBase({oursItself.side()}, ours.side(), ours.side()), 0);
  Version strange;
  strange.day(2).answered = {9, 0, 0, 0};
  // A version with 9 answers on a day where both sides have 2 cannot lie behind either of them, so
  // no base is found and the result is -1.
  EXPECT_EQ(ChooseBase({strange.side()}, ours.side(), theirs.side()), -1);
}

TEST(ConflictCopies, AreKnownByTheNamesTheSynchronisersGive) {
  const struct {
    const char* name;
    bool copy;
  } cases[] = {
      {"UV0.sync-conflict-20260101-120000-ABCDEFG.VKT", true},
      {"UV0 (conflicted copy 2026-01-01 120000).VKT", true},
      {"UV0 (Anna's conflicted copy 2026-01-01).VKT", true},
      {"uv0.sync-conflict-20260101-120000-ABCDEFG.vkt", true},
      {"UV0.VKT", false},
      {"UV0.BAK", false},
      {"UV0.VKT.changed", false},
      {"UV01.sync-conflict-20260101-120000-ABCDEFG.VKT", false},
      {"UV1 (conflicted copy 2026-01-01 120000).VKT", false},
      {"UV0 (copy).VKT", false},
      {"UV0.sync-conflict-20260101-120000-ABCDEFG.BAK", false},
  };
  // The stem must match in full, so UV01 and UV1 give no copies of UV0, and the extension must be
  // that of the file; letter case is ignored in both.
  for (const auto& c : cases) EXPECT_EQ(IsConflictCopyOf("UV0.VKT", c.name), c.copy) << c.name;
}

TEST(MergeSummary, SaysWhatCameInInAWholeSentence) {
  const struct {
    std::int64_t answers;
    std::size_t cards;
    const char* text;
  } cases[] = {
      {12, 3, "12 answers and 3 new cards from the other copy."},
      {1, 1, "1 answer and 1 new card from the other copy."},
      {0, 1, "0 answers and 1 new card from the other copy."},
      {1234, 0, "1,234 answers and 0 new cards from the other copy."},
  };
  // The singular is used for exactly 1, so 0 takes the plural, and thousands are set off by a
  // comma.
  for (const auto& c : cases) {
    MergeSummary s;
    s.answers = c.answers;
    s.newCards = c.cards;
    EXPECT_EQ(MergeSummaryText(s), c.text);
  }
}

}  // namespace
}  // namespace vocanto
