// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word picker over a large dictionary: its opening over 50,000 entries against the
// straightforward sort of the same texts (one after the other, a key each, a stable sort), one
// refill of the list (all lessons and a single lesson), and the acceptance of 1,000 entries with
// the repeat test against 100,000 user cards against one walk of the repeat test over those
// cards. Paired figures alternate the two, iteration by iteration, and compare medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "dictionary/word_picker.h"
#include "paired.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "random_text.h"
#include "state/global.h"
#include "store/cards.h"
#include "store/dictionary_file.h"

namespace {

using namespace vocanto;

const Date kToday{2026, 12, 22};

// The dictionary card list as a read leaves it: n entries over lessons 0..11.
void fillDictionary(Global& g, int n, std::mt19937& rng) {
  std::uniform_int_distribution<int> lesson(0, kHighestLessonNumber);
  g.dictionaryCards.ClearCards();
  g.lowestLesson = 32000;
  g.highestLesson = 0;
  for (int i = 0; i < n; ++i) {
    auto entry = std::make_unique<TCards>(0);
    const std::string foreign = RandomCardText(rng);
    entry->SetTexts(foreign, RandomCardText(rng), std::string());
    entry->SetCompartment(Direction::foreign, lesson(rng));
    g.lowestLesson = std::min(g.lowestLesson, entry->GetForeignSet().compartment);
    g.highestLesson = std::max(g.highestLesson, entry->GetForeignSet().compartment);
    g.dictionaryCards.AddCard(std::move(entry));
  }
}

void BM_RefillAllLessons(benchmark::State& state) {
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::mt19937 rng(42);
  fillDictionary(g, static_cast<int>(state.range(0)), rng);
  WordPicker picker(g);
  for (auto _ : state) {
    picker.Refill(Direction::foreign);
    benchmark::DoNotOptimize(picker.Size());
  }
}

void BM_RefillStepUp(benchmark::State& state) {
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::mt19937 rng(42);
  fillDictionary(g, static_cast<int>(state.range(0)), rng);
  WordPicker picker(g);
  for (auto _ : state) {
    // From "All" up to the lowest lesson and back: two refills of one lesson and of all.
    picker.spin.Press(SpinValue::Key::up);
    picker.Tick(Direction::foreign);
    picker.spin.Press(SpinValue::Key::down);
    picker.Tick(Direction::foreign);
    benchmark::DoNotOptimize(picker.Size());
  }
}

// The first opening: the shown side's texts are decoded and keyed once, then the first refill.
// The opening as it is written most plainly: the shown side's texts decoded, a key each, and
// the entries stably sorted by their keys.
std::vector<std::size_t> straightforwardOpening(const Global& g) {
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < g.dictionaryCards.Size(); ++i)
    bytes.push_back(SideText(g.dictionaryCards.At(i), g.listSide));
  const std::vector<std::string> texts = DecodeCodePageTexts(
      bytes, CodePageOfCharSet((g.listSide == Direction::foreign ? g.header.foreignFont
                                                                 : g.header.motherFont)
                                   .CharSet()));
  std::vector<std::string> keys;
  for (const std::string& text : texts) keys.push_back(CollationKey(text));
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

void BM_OpenPickerVsStraightforward(benchmark::State& state) {
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::mt19937 rng(42);
  fillDictionary(g, static_cast<int>(state.range(0)), rng);
  g.listSide = Direction::foreign;
  bench::Paired(
      state, [] {},
      [&] {
        WordPicker picker(g);
        benchmark::DoNotOptimize(picker.Size());
      },
      [&] { benchmark::DoNotOptimize(straightforwardOpening(g)); }, 30);
}

// A user's card list of n cards and a dictionary of 1,000 entries, every hundredth card holding
// a dictionary word (those entries are repeats).
void fillForAcceptance(Global& g, int userCards, std::mt19937& rng) {
  fillDictionary(g, 1'000, rng);
  g.cards.ClearCards();
  for (int i = 0; i < userCards; ++i) {
    auto card = std::make_unique<TCards>(g.today);
    std::string foreign = RandomCardText(rng);
    if (i % 100 == 0) {
      const std::size_t position = static_cast<std::size_t>(i / 100) % 1'000;
      foreign = std::string(g.dictionaryCards.At(position).GetForeignText());
    }
    card->SetTexts(foreign, RandomCardText(rng), std::string());
    g.cards.AddCard(std::move(card));
  }
  g.listSide = Direction::foreign;
  g.repeatTestOn = true;
}

void BM_AcceptWithRepeatTestVsWalk(benchmark::State& state) {
  const int userCards = static_cast<int>(state.range(0));
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  std::mt19937 rng(7);
  std::unique_ptr<Global> g;
  std::vector<std::size_t> positions(1'000);
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  bench::Paired(
      state,
      [&] {
        g = std::make_unique<Global>(clock, keyboards);
        fillForAcceptance(*g, userCards, rng);
      },
      [&] { benchmark::DoNotOptimize(AcceptEntries(*g, positions)); },
      // The floor: the repeat test of one entry no card holds walks every card once.
      [&] { benchmark::DoNotOptimize(FindRepeat("\x01 none", g->cards, Direction::foreign)); },
      20);
}

BENCHMARK(BM_OpenPickerVsStraightforward)
    ->Arg(50'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_RefillAllLessons)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillStepUp)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceptWithRepeatTestVsWalk)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
