// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word picker over a large dictionary: one refill of the list (all lessons and a single
// lesson) over 50,000 entries, and the acceptance of 1,000 entries with the repeat test against
// 100,000 user cards.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "dictionary/word_picker.h"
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
void BM_OpenPicker(benchmark::State& state) {
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::mt19937 rng(42);
  fillDictionary(g, static_cast<int>(state.range(0)), rng);
  for (auto _ : state) {
    WordPicker picker(g);
    benchmark::DoNotOptimize(picker.Size());
  }
}

void BM_AcceptWithRepeatTest(benchmark::State& state) {
  const int userCards = static_cast<int>(state.range(0));
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  std::mt19937 rng(7);
  for (auto _ : state) {
    state.PauseTiming();
    Global g(clock, keyboards);
    fillDictionary(g, 1'000, rng);
    for (int i = 0; i < userCards; ++i) {
      auto card = std::make_unique<TCards>(g.today);
      std::string foreign = RandomCardText(rng);
      // Every hundredth user card holds a dictionary word: those entries are repeats.
      if (i % 100 == 0) {
        const std::size_t position = static_cast<std::size_t>(i / 100) % 1'000;
        foreign = std::string(g.dictionaryCards.At(position).GetForeignText());
      }
      card->SetTexts(foreign, RandomCardText(rng), std::string());
      g.cards.AddCard(std::move(card));
    }
    g.listSide = Direction::foreign;
    g.repeatTestOn = true;
    std::vector<std::size_t> positions(1'000);
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    state.ResumeTiming();
    benchmark::DoNotOptimize(AcceptEntries(g, positions));
  }
}

BENCHMARK(BM_OpenPicker)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillAllLessons)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillStepUp)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceptWithRepeatTest)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
