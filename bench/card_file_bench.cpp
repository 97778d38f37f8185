// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card store against the physical floors of this machine, each measured side by side with
// the work it bounds, pair by pair in the same iteration, so that a drift of the machine's speed
// moves both:
//   load + save of a card file   against copying the file and flushing the copy (cp + sync)
//   load of a card file          against reading its bytes into fresh memory
//   memory per card beyond its texts, resident after a load, and at the peak of a save
//   the peak memory of a load          against the memory resident after it
// Card files of realistic size: texts of 5 to 30 bytes, a note on every fourth card, the cards
// spread over the compartments. Each figure is the median of the iterations; `ratio` is the
// median of the work over the median of its floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/save_moments.h"
#include "app/user_card_file.h"
#include "paired.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/large_block.h"
#include "platform/safe_save.h"
#include "random_text.h"
#include "recording_messages.h"
#include "state/global.h"

namespace {

using namespace vocanto;
using Clock = std::chrono::steady_clock;

const Date kToday{2026, 12, 22};

using bench::TempDir;

// A card file of n cards on disk.
struct Collection {
  TempDir dir;
  std::filesystem::path file;
  std::size_t fileBytes = 0;
  std::size_t textBytes = 0;
};

const Collection& collection(int n) {
  static std::map<int, std::unique_ptr<Collection>> made;
  std::unique_ptr<Collection>& c = made[n];
  if (c) return *c;
  c = std::make_unique<Collection>();
  c->file = c->dir / "UV0.VKT";
  {
    FixedClock clock(kToday);
    InMemoryKeyboardLayouts keyboards;
    Global g(clock, keyboards);
    g.header.formatWord = 5;
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> compartment(0, 5), note(0, 3);
    for (int i = 0; i < n; ++i) {
      auto card = std::make_unique<TCards>(g.today - static_cast<DayNumber>(i % 30));
      const std::string foreign = RandomCardText(rng), mother = RandomCardText(rng);
      const std::string remark = note(rng) == 0 ? RandomCardText(rng) : std::string();
      card->SetTexts(foreign, mother, remark);
      card->SetCompartment(Direction::foreign, compartment(rng));
      card->SetCompartment(Direction::mother, 6 + compartment(rng));
      c->textBytes += foreign.size() + mother.size() + remark.size();
      g.cards.AddCard(std::move(card));
    }
    const std::string bytes = SerializeCardFile(g);
    c->fileBytes = bytes.size();
    ReplaceFile(c->file, bytes, nullptr);
  }
  malloc_trim(0);
  return *c;
}

// Reads a file into `bytes`, as any program must to see its bytes.
void readInto(const std::filesystem::path& file, char* bytes, std::size_t size) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, bytes + got, size - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(bytes);
}

// The same into fresh memory, taken as the load takes its own (huge pages for large blocks).
LargeBlock<char> readFloor(const std::filesystem::path& file, std::size_t size) {
  LargeBlock<char> bytes = MakeLargeBlock<char>(size);
  readInto(file, bytes.get(), size);
  return bytes;
}

// cp + sync: the file read into fresh memory, written to a new file and flushed.
void copyFloor(const std::filesystem::path& from, const std::filesystem::path& to,
               std::size_t size) {
  const LargeBlock<char> bytes = readFloor(from, size);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::write(fd, bytes.get() + put, size - put);
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

void report(benchmark::State& state, const std::vector<double>& work,
            const std::vector<double>& floor, double goal) {
  const double w = bench::Median(work), f = bench::Median(floor);
  state.counters["ms"] = w * 1e3;
  state.counters["floor_ms"] = f * 1e3;
  state.counters["ratio"] = w / f;
  state.counters["goal"] = goal;
}

// Load + save of the card file as the program does them (the save keeping a backup), against
// cp + sync of the same file.
void BM_LoadAndSaveVsCopy(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  TempDir out;
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::vector<double> work, floor;
  for (auto _ : state) {
    auto t0 = Clock::now();
    LoadCardFile(g, c.file);
    const Status saved = SaveCardFile(g, out / "UV0.VKT");
    auto t1 = Clock::now();
    g.cards.ClearCards();  // a fresh process has no list to give back
    auto t2 = Clock::now();
    copyFloor(c.file, out / "copy", c.fileBytes);
    auto t3 = Clock::now();
    if (!saved.ok()) state.SkipWithError(saved.message().c_str());
    work.push_back(bench::Seconds(t0, t1));
    floor.push_back(bench::Seconds(t2, t3));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  report(state, work, floor, 2.0);
}

// The save after a command as the desktop program makes it (a later save of the run: the card
// file's stamp compared, no backup made; the cards in memory, a card changed), against the
// load + save above in the same iteration: the learner never waits longer than for that.
void BM_SaveAfterCommandVsLoadAndSave(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  TempDir data, out;
  std::filesystem::copy_file(c.file, data / "UV0.VKT");
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards), other(clock, keyboards);
  g.dataDirectory = data.path().string();
  g.cardFileName = "UV0.VKT";
  RecordingMessages messages;
  LoadUserCardFile(g, messages);
  g.cardFileChanged = true;
  SaveAfterCommand(g, messages, CommandEnd::ended);  // the run's first save makes the backup
  std::vector<double> work, floor;
  for (auto _ : state) {
    g.cards.At(0).SetCompartment(Direction::foreign,
                                 g.cards.At(0).GetCompartment(Direction::foreign) == 1 ? 2 : 1);
    g.cardFileChanged = true;
    auto t0 = Clock::now();
    SaveAfterCommand(g, messages, CommandEnd::ended);
    auto t1 = Clock::now();
    LoadCardFile(other, c.file);
    const Status saved = SaveCardFile(other, out / "UV0.VKT");
    auto t2 = Clock::now();
    other.cards.ClearCards();
    if (!saved.ok() || g.cardFileChanged || !messages.shown.empty())
      state.SkipWithError("a save failed");
    work.push_back(bench::Seconds(t0, t1));
    floor.push_back(bench::Seconds(t1, t2));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  report(state, work, floor, 1.0);
}

// Writes to every cache line of `other`, which is larger than the processors' caches: what was
// in them before is gone.
constexpr std::size_t kCoolingBytes = std::size_t{64} << 20;
void cool(std::vector<char>& other) {
  for (std::size_t i = 0; i < other.size(); i += 64) ++other[i];
  benchmark::DoNotOptimize(other.data());
}

// Load of the card file against reading its bytes.
void BM_LoadVsRead(benchmark::State& state) {
  const Collection& c = collection(static_cast<int>(state.range(0)));
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  std::vector<double> work, floor;
  // The floor reads into memory of its own, taken and filled once before: the load takes its
  // memory for every reading, the floor never does; and the memory the load's threads wrote
  // last, which costs more to write again on another processor, is never the floor's.
  const LargeBlock<char> buffer = readFloor(c.file, c.fileBytes);
  // Both sides start from caches that hold none of the file (as when it is read for the first
  // time in a while): neither finds the bytes the other just read.
  std::vector<char> other(kCoolingBytes, 1);
  for (auto _ : state) {
    cool(other);
    auto t0 = Clock::now();
    LoadCardFile(g, c.file);
    benchmark::DoNotOptimize(g.cards.Size());
    auto t1 = Clock::now();
    g.cards.ClearCards();
    cool(other);
    auto t2 = Clock::now();
    readInto(c.file, buffer.get(), c.fileBytes);
    auto t3 = Clock::now();
    work.push_back(bench::Seconds(t0, t1));
    floor.push_back(bench::Seconds(t2, t3));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  report(state, work, floor, 4.0);
}

// Resident memory of this process in bytes, now and at its peak since the last reset.
std::size_t statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stoul(line.substr(key.size())) * 1024;
  }
  return 0;
}
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Memory per card beyond its texts: resident after a load into a fresh state, and at the peak
// of a save of it, against the floor of the texts themselves (counted out of both figures).
// The goal of the peak is twice the resident figure. Beside it, the peak of the load itself
// (the file's bytes, the cards and their texts at once) against what stays resident after it.
void BM_MemoryPerCard(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Collection& c = collection(n);
  TempDir out;
  double resident = 0, peak = 0;
  std::vector<double> loadPeak, loadResident;
  for (auto _ : state) {
    FixedClock clock(kToday);
    InMemoryKeyboardLayouts keyboards;
    auto g = std::make_unique<Global>(clock, keyboards);
    malloc_trim(0);
    const double before = static_cast<double>(statusField("VmRSS"));
    resetPeak();
    LoadCardFile(*g, c.file);
    const double loadTop = static_cast<double>(statusField("VmHWM"));
    malloc_trim(0);
    const double loaded = static_cast<double>(statusField("VmRSS"));
    loadPeak.push_back(std::max(loadTop, loaded) - before);
    loadResident.push_back(loaded - before);
    resetPeak();
    SaveCardFile(*g, out / "UV0.VKT");
    const double top = std::max(static_cast<double>(statusField("VmHWM")), loaded);
    resident = (loaded - before - static_cast<double>(c.textBytes)) / n;
    peak = (top - before - static_cast<double>(c.textBytes)) / n;
    g.reset();
    malloc_trim(0);
  }
  state.counters["resident_B_per_card"] = resident;
  state.counters["resident_goal"] = 48;
  state.counters["save_peak_B_per_card"] = peak;
  state.counters["peak_ratio"] = peak / resident;
  state.counters["peak_ratio_goal"] = 2.0;
  // The load's own memory (what it took beyond the fresh state), at its peak and after it.
  const double loadTop = bench::Median(loadPeak), loadAfter = bench::Median(loadResident);
  constexpr double kMiB = 1024.0 * 1024.0;
  state.counters["load_peak_MiB"] = loadTop / kMiB;
  state.counters["load_resident_MiB"] = loadAfter / kMiB;
  state.counters["load_peak_ratio"] = loadTop / loadAfter;
  state.counters["load_peak_ratio_goal"] = 1.15;
}

BENCHMARK(BM_LoadAndSaveVsCopy)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_SaveAfterCommandVsLoadAndSave)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LoadVsRead)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
BENCHMARK(BM_MemoryPerCard)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// `card_file_bench --write-card-file N FILE` writes the card file of N cards the benchmarks
// use, for measuring the program on it; otherwise the benchmarks run.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-card-file") {
    const Collection& c = collection(std::stoi(argv[2]));
    std::filesystem::copy_file(c.file, argv[3], std::filesystem::copy_options::overwrite_existing);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
