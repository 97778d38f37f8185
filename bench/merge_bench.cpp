// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Merging two versions of a card file against loading one, side by side in the same iteration:
//   two-way merge (both files read and decoded, then merged)      goal: 3 loads
//   three-way merge (the base read and decoded too)               reported beside it
// The versions: 100,000 cards of realistic texts; the other machine trained a tenth of them,
// added 1,000 and removed 500; this one trained another tenth and added 1,000. `ratio` is the
// median of the merge over the median of the load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/user_card_file.h"
#include "paired.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "random_text.h"
#include "state/global.h"
#include "sync/card_file_merge.h"

namespace {

using namespace vocanto;
using Clock = std::chrono::steady_clock;

const Date kToday{2026, 12, 22};

using bench::TempDir;

struct Versions {
  TempDir dir;
  std::filesystem::path base, ours, theirs;
};

// The base, then each machine's work on it, saved as three files.
const Versions& versions(int n) {
  static std::unique_ptr<Versions> made;
  if (made) return *made;
  made = std::make_unique<Versions>();
  made->base = made->dir / "base.VKT";
  made->ours = made->dir / "ours.VKT";
  made->theirs = made->dir / "theirs.VKT";
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  std::mt19937 rng(42);
  std::vector<std::pair<std::string, std::string>> texts;
  for (int i = 0; i < n; ++i) texts.emplace_back(RandomCardText(rng), RandomCardText(rng));
  const auto write = [&](const std::filesystem::path& file, int trainedFrom, int added, int removed,
                         std::uint32_t seed) {
    Global g(clock, keyboards);
    g.header.formatWord = 5;
    g.statistics = std::make_unique<TStatistics>();
    std::mt19937 work(seed);
    std::uniform_int_distribution<int> compartment(1, 5);
    for (int i = removed; i < n; ++i) {
      auto card = std::make_unique<TCards>(g.today - static_cast<DayNumber>(i % 30));
      card->SetTexts(texts[static_cast<std::size_t>(i)].first,
                     texts[static_cast<std::size_t>(i)].second, "");
      card->SetCompartment(Direction::foreign, i % 6);
      card->SetCompartment(Direction::mother, 6 + i % 6);
      if (trainedFrom >= 0 && i >= trainedFrom && i < trainedFrom + n / 10) {
        card->SetCompartment(Direction::foreign, compartment(work));
        card->SetDueDay(Direction::foreign, g.today + 3);
      }
      g.cards.AddCard(std::move(card));
    }
    for (int i = 0; i < added; ++i) {
      auto card = std::make_unique<TCards>(g.today);
      card->SetTexts(RandomCardText(work), RandomCardText(work), "");
      g.cards.AddCard(std::move(card));
    }
    ReplaceFile(file, SerializeCardFile(g), nullptr);
  };
  write(made->base, -1, 0, 0, 1);
  write(made->ours, 0, 1000, 0, 2);
  write(made->theirs, n / 2, 1000, 500, 3);
  return *made;
}

DecodedCardFile readDecoded(const std::filesystem::path& file) {
  FileBytes bytes;
  ReadFileBytes(file, bytes);
  return DecodeCardFile(bytes.view(), CardFileHeader{});
}

void mergeVsLoad(benchmark::State& state, bool threeWay) {
  const Versions& v = versions(static_cast<int>(state.range(0)));
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::vector<double> work, floor;
  std::size_t merged = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      std::unique_ptr<DecodedCardFile> base;
      if (threeWay) base = std::make_unique<DecodedCardFile>(readDecoded(v.base));
      const DecodedCardFile ours = readDecoded(v.ours);
      const DecodedCardFile theirs = readDecoded(v.theirs);
      std::unique_ptr<CardFileSide> baseSide;
      if (base) baseSide = std::make_unique<CardFileSide>(SideOf(*base));
      const MergedCardFile result =
          MergeCardFiles(baseSide.get(), SideOf(ours), SideOf(theirs), kToday);
      merged = result.file.cards.Size();
    }
    auto t1 = Clock::now();
    LoadCardFile(g, v.ours);
    benchmark::DoNotOptimize(g.cards.Size());
    g.cards.ClearCards();
    auto t2 = Clock::now();
    work.push_back(bench::Seconds(t0, t1));
    floor.push_back(bench::Seconds(t1, t2));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  const double w = bench::Median(work), f = bench::Median(floor);
  state.counters["ms"] = w * 1e3;
  state.counters["load_ms"] = f * 1e3;
  state.counters["ratio"] = w / f;
  state.counters["goal"] = 3.0;
  state.counters["cards"] = static_cast<double>(merged);
}

void BM_TwoWayMergeVsLoad(benchmark::State& state) {
  mergeVsLoad(state, false);
}
void BM_ThreeWayMergeVsLoad(benchmark::State& state) {
  mergeVsLoad(state, true);
}

BENCHMARK(BM_TwoWayMergeVsLoad)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_ThreeWayMergeVsLoad)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
