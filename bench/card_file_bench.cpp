// Loading and saving card files of realistic size: texts of 5 to 30 bytes, cards spread over
// the compartments. Also reports the memory the loaded list takes beyond its texts.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "app/user_card_file.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/safe_save.h"
#include "state/global.h"

namespace {

using namespace vocanto;

const Date kToday{2026, 12, 22};

std::string randomText(std::mt19937& rng) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz \xE4\xF6\xFC\xDF";
  std::uniform_int_distribution<int> length(5, 30), letter(0, sizeof letters - 2);
  std::string text(static_cast<std::size_t>(length(rng)), ' ');
  for (char& c : text) c = letters[letter(rng)];
  return text;
}

struct Collection {
  std::string bytes;
  std::size_t textBytes = 0;
};

// The bytes of a saved card file with n cards.
const Collection& collection(int n) {
  static std::map<int, Collection> made;
  auto [it, fresh] = made.try_emplace(n);
  if (!fresh) return it->second;
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  g.formatWord = 5;
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> compartment(0, 5), note(0, 3);
  for (int i = 0; i < n; ++i) {
    auto card = std::make_unique<TCards>(g.today - static_cast<DayNumber>(i % 30));
    const std::string foreign = randomText(rng), mother = randomText(rng);
    const std::string remark = note(rng) == 0 ? randomText(rng) : std::string();
    card->setTexts(foreign, mother, remark);
    card->foreignSet.compartment = compartment(rng);
    card->motherSet.compartment = 6 + compartment(rng);
    it->second.textBytes += foreign.size() + mother.size() + remark.size();
    g.cards.AddCard(std::move(card));
  }
  it->second.bytes = SerializeCardFile(g);
  return it->second;
}

class TempFile {
 public:
  TempFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vocanto-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~TempFile() { std::filesystem::remove_all(dir_); }
  std::filesystem::path file() const { return dir_ / "UV0.VKT"; }

 private:
  std::filesystem::path dir_;
};

void BM_LoadCardFile(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  TempFile temp;
  ReplaceFile(temp.file(), c.bytes, nullptr);
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  for (auto _ : state) {
    LoadCardFile(g, temp.file());
    benchmark::DoNotOptimize(g.cards.size());
  }
  // Memory of the loaded list beyond its texts, from a load into a fresh state.
  g.cards.ClearCards();
  malloc_trim(0);
  const std::size_t before = mallinfo2().uordblks;
  LoadCardFileBytes(g, c.bytes);
  const std::size_t after = mallinfo2().uordblks;
  state.counters["bytes_per_card_beyond_texts"] =
      (static_cast<double>(after - before) - static_cast<double>(c.textBytes)) /
      static_cast<double>(state.range(0));
  state.counters["file_bytes"] = static_cast<double>(c.bytes.size());
}

void BM_SaveCardFile(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  TempFile temp;
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  LoadCardFileBytes(g, c.bytes);
  for (auto _ : state) {
    const Status saved = SaveCardFile(g, temp.file());
    if (!saved.ok()) state.SkipWithError(saved.message().c_str());
  }
}

void BM_SerializeCardFile(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  LoadCardFileBytes(g, c.bytes);
  for (auto _ : state) benchmark::DoNotOptimize(SerializeCardFile(g));
}

BENCHMARK(BM_LoadCardFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCardFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeCardFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
