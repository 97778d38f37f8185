// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Filling a sorted card list: the edit list and the compartment 5 list decode every card's text
// with its font's code page and sort by collation keys, both side by side on several
// processors. Each fill is measured against its pair, the straightforward fill (one text after
// the other, a key each, a stable sort), alternating; and "Edit card" from the list (a card
// saved and its row moved) against a fill. At a million cards a fill must stay below what a
// learner notices when the list opens or changes side, and an edited card costs nothing of the
// others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "cards/card_editing.h"
#include "cards/compartment_five_to_one.h"
#include "paired.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/keyboard_layouts.h"
#include "recording_messages.h"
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

Collection& collection(int n) {
  static std::map<int, std::unique_ptr<Collection>> made;
  auto& c = made[n];
  if (!c) c = std::make_unique<Collection>(n);
  return *c;
}

// The fill as it is written most plainly: each text decoded through a table of the code page,
// keyed, and the rows stably sorted by their keys.
std::vector<SortedCard> straightforwardFill(const Global& g, Direction side) {
  const bool foreign = side == Direction::foreign;
  const char* codePage =
      CodePageOfCharSet((foreign ? g.header.foreignFont : g.header.motherFont).CharSet());
  std::array<std::string, 256> table;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    table[static_cast<std::size_t>(b)] = DecodeCodePage(std::string_view(&byte, 1), codePage);
  }
  std::vector<std::string> keys;
  for (std::size_t p = 0; p < g.cards.Size(); ++p) {
    const TCards& card = g.cards.At(p);
    std::string text;
    for (const char c : foreign ? card.GetForeignText() : card.GetMotherText())
      text += table[static_cast<unsigned char>(c)];
    keys.push_back(CollationKey(text));
  }
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<SortedCard> sorted;
  for (const std::size_t i : order) sorted.push_back(SortedCard{i});
  return sorted;
}

// "Edit words": the list filled and sorted on one side, against the straightforward fill.
void BM_EditListVsStraightforward(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  c.g.listSide = state.range(1) != 0 ? Direction::foreign : Direction::mother;
  const double goal = state.range(0) > 100'000 ? 250 : 30;
  bench::Paired(
      state, [] {}, [&] { benchmark::DoNotOptimize(EditListRows(c.g)); },
      [&] { benchmark::DoNotOptimize(straightforwardFill(c.g, c.g.listSide)); }, goal);
  state.SetLabel(state.range(1) != 0 ? "foreign side" : "mother side");
}

// "Edit card" from the list and back: a card's texts saved and its row moved to where it now
// sorts, against filling the list anew.
void BM_EditCardVsFill(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  c.g.listSide = Direction::foreign;
  std::vector<SortedCard> rows = EditListRows(c.g);
  RecordingMessages messages;
  std::mt19937 random(3730);
  bench::Paired(
      state, [] {},
      [&] {
        // A row picked in the list; its card's foreign text gets a letter at its end.
        const std::size_t row = random() % rows.size(), position = rows[row].position;
        TCards& card = c.g.cards.At(position);
        std::string foreign(card.GetForeignText());
        foreign += 'e';
        SaveEditedCard(c.g, card, foreign, std::string(card.GetMotherText()), "", messages);
        ResortCard(c.g, Direction::foreign, rows, position, row);
        benchmark::DoNotOptimize(rows.data());
      },
      [&] { benchmark::DoNotOptimize(EditListRows(c.g)); }, 20);
}

void BM_FifthCompartmentRefill(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FifthCompartmentRows(c.g, Direction::foreign));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sort alone, on texts already decoded.
void BM_CollatedOrder(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  std::vector<std::string> texts;
  for (const SortedCard& row : EditListRows(c.g))
    texts.push_back(SortedCardText(c.g, c.g.listSide, row));
  for (auto _ : state) benchmark::DoNotOptimize(CollatedOrder(texts));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EditListVsStraightforward)
    ->Args({100'000, 1})
    ->Args({100'000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_EditListVsStraightforward)
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_EditCardVsFill)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(BM_FifthCompartmentRefill)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollatedOrder)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
