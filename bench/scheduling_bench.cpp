// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picking the next training card over large collections: every pick walks the list from the
// head, so what matters is the cost of examining a card that is not due.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "training/due_today.h"
#include "training/scheduling.h"

namespace {

using namespace vocanto;

struct Collection {
  FixedClock clock{Date{2026, 12, 22}};
  InMemoryKeyboardLayouts keyboards;
  Global g{clock, keyboards};

  // n cards not due in either direction, the last `due` of them (at the end of the list) due.
  Collection(int n, int due, std::int32_t language) {
    g.cycles = {0, 1, 3, 7, 14, 0};
    g.header.trainingLanguage = static_cast<TrainingLanguage>(language);
    g.cards.Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto card = std::make_unique<TCards>(g.today);
      card->SetTexts("foreign text", "mother text", "");
      const bool isDue = i < due;  // added first, so they end up at the end of the list
      card->SetForeignSet({isDue ? g.today : g.today + 5, 2, 0});
      card->SetMotherSet({isDue ? g.today : g.today + 5, 8, 0});
      g.cards.AddCard(std::move(card));
    }
  }
};

void BM_NextTrainingCard(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)), 1, static_cast<std::int32_t>(state.range(1)));
  for (auto _ : state) {
    c.g.cards.ResetCursor();
    benchmark::DoNotOptimize(NextTrainingCard(c.g, true));
  }
  state.SetLabel(state.range(1) == 2 ? "both languages" : "one language");
}

void BM_NothingDue(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)), 0, static_cast<std::int32_t>(state.range(1)));
  for (auto _ : state) {
    c.g.cards.ResetCursor();
    benchmark::DoNotOptimize(NextTrainingCard(c.g, true));
  }
  state.SetLabel(state.range(1) == 2 ? "both languages" : "one language");
}

// One one-language pick over n cards of which none is due: the worst an answer can wait. The
// floor beside it reads as many bytes in order as the pick needs at the least, a due day and a
// compartment value (8 bytes) a card, from memory that the cache does not hold either.
void BM_WalkNothingDueVsFloor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Collection c(static_cast<int>(n), 0, 1);
  std::vector<std::uint64_t> floorData(n, 5);
  // Larger than the caches, read between the runs so that neither starts warm.
  std::vector<std::uint64_t> flush(64u << 20 >> 3, 1);
  using Clock = std::chrono::steady_clock;
  std::vector<double> work, floor;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::accumulate(flush.begin(), flush.end(), std::uint64_t{0}));
    auto t0 = Clock::now();
    c.g.cards.ResetCursor();
    benchmark::DoNotOptimize(NextTrainingCard(c.g, true));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(std::accumulate(flush.begin(), flush.end(), std::uint64_t{0}));
    auto t2 = Clock::now();
    std::uint64_t due = 0;
    for (std::uint64_t v : floorData) due += v <= 4 ? 1 : 0;
    benchmark::DoNotOptimize(due);
    auto t3 = Clock::now();
    work.push_back(std::chrono::duration<double>(t1 - t0).count());
    floor.push_back(std::chrono::duration<double>(t3 - t2).count());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["ms"] = median(work) * 1e3;
  state.counters["floor_ms"] = median(floor) * 1e3;
  state.counters["ratio"] = median(work) / median(floor);
  state.counters["goal_ms"] = 1.5;
}

// A whole run of 1,000 right answers over 100,000 cards whose due cards lie at the end.
void BM_TrainingRun1000Answers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Collection c(100'000, 1000, 1);
    state.ResumeTiming();
    TrainingRun run(c.g, kWrittenTraining);
    int answers = 0;
    while (run.ShowNextCard() != nullptr && answers < 1000) {
      run.Judge(true);
      ++answers;
    }
    benchmark::DoNotOptimize(answers);
  }
}

// The main window's line of today's work, after every command: one walk of the list.
void BM_DueTodayLine(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) / 10,
               static_cast<std::int32_t>(state.range(1)));
  c.g.currentUserName = "Steve - French";
  for (auto _ : state) benchmark::DoNotOptimize(DueTodayLine(c.g));
}

BENCHMARK(BM_NextTrainingCard)
    ->Args({100'000, 1})
    ->Args({100'000, 2})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NothingDue)->Args({100'000, 1})->Args({100'000, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkNothingDueVsFloor)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueTodayLine)->Args({100'000, 1})->Args({100'000, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrainingRun1000Answers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
