// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Filling a sorted card list: the edit list and the compartment 5 list decode every card's text
// with its font's code page and sort by collation keys made once per fill. At 100,000 cards a
// fill must stay well below what a learner notices when the list opens or changes side.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "cards/card_editing.h"
#include "cards/compartment_five_to_one.h"
#include "platform/clock.h"
#include "platform/collation.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"

namespace {

using namespace vocanto;

struct Collection {
  FixedClock clock{Date{2026, 12, 22}};
  InMemoryKeyboardLayouts keyboards;
  Global g{clock, keyboards};

  // n cards with words of 4 to 14 letters, some with accents (Windows-1252), a fifth of them
  // in compartment 5 of the foreign-language direction.
  explicit Collection(int n) {
    std::mt19937 random(12);
    const std::string letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xE4\xF6\xFC\xE9\xE8\xDF";
    const auto word = [&] {
      std::string w(4 + random() % 11, 'a');
      for (char& c : w) c = letters[random() % letters.size()];
      return w;
    };
    g.cards.Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto card = std::make_unique<TCards>(g.today);
      card->SetTexts(word() + " " + word(), word(), "");
      card->SetCompartment(Direction::foreign, i % 5 == 0 ? 5 : 2);
      g.cards.AddCard(std::move(card));
    }
  }
};

void BM_EditListRefill(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)));
  c.g.listSide = state.range(1) != 0 ? Direction::foreign : Direction::mother;
  for (auto _ : state) benchmark::DoNotOptimize(EditListRows(c.g));
  state.SetLabel(state.range(1) != 0 ? "foreign side" : "mother side");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FifthCompartmentRefill(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FifthCompartmentRows(c.g, Direction::foreign));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sort alone, on texts already decoded.
void BM_CollatedOrder(benchmark::State& state) {
  Collection c(static_cast<int>(state.range(0)));
  std::vector<std::string> texts;
  for (const SortedCard& row : EditListRows(c.g)) texts.push_back(row.text);
  for (auto _ : state) benchmark::DoNotOptimize(CollatedOrder(texts));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EditListRefill)->Args({100'000, 1})->Args({100'000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FifthCompartmentRefill)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollatedOrder)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
