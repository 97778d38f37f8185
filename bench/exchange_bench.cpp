// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing and exporting text files of 100,000 lines, beside reading the same bytes alone:
// in the cards' 8-bit bytes and in UTF-8; and the import of 1,000,000 lines with the save of
// the card file it makes, against the resave of that card file (its load and save), the two
// alternating iteration by iteration and compared by their medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/user_card_file.h"
#include "exchange/text_export.h"
#include "exchange/text_files.h"
#include "exchange/text_import.h"
#include "paired.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "text_in_memory.h"

namespace {

using namespace vocanto;
using testing::StringSink;
using testing::TextBytes;

constexpr int kLines = 100000;
const Date kToday{2026, 12, 22};

std::string randomText(std::mt19937& rng, bool utf8) {
  static const char* letters[] = {"a", "b", "e", "i", "n", "o", "r", "s", "t", " ", "\xE4", "\xFC"};
  static const char* utf8Letters[] = {"a", "b", "e", "i", "n",        "o",
                                      "r", "s", "t", " ", "\xC3\xA4", "\xC3\xBC"};
  std::uniform_int_distribution<int> length(5, 30), letter(0, 11);
  std::string text = "w";
  for (int i = length(rng); i > 0; --i) text += (utf8 ? utf8Letters : letters)[letter(rng)];
  return text;
}

// A text file of kLines lines: two texts of 5 to 30 characters, a note on every fourth line.
const std::string& textFile(bool utf8) {
  static std::string made[2];
  std::string& bytes = made[utf8 ? 1 : 0];
  if (!bytes.empty()) return bytes;
  std::mt19937 rng(7);
  for (int i = 0; i < kLines; ++i) {
    bytes += randomText(rng, utf8) + '\t' + randomText(rng, utf8);
    if (i % 4 == 0) bytes += '\t' + randomText(rng, utf8);
    bytes += "\r\n";
  }
  return bytes;
}

// The file on disk, so that the import reads it as the program does.
const std::filesystem::path& fileOnDisk(bool utf8) {
  static std::filesystem::path paths[2];
  std::filesystem::path& path = paths[utf8 ? 1 : 0];
  if (path.empty()) {
    path =
        std::filesystem::temp_directory_path() /
        ("vocanto_exchange_bench_" + std::to_string(::getpid()) + (utf8 ? "_utf8" : "") + ".txt");
    std::ofstream(path, std::ios::binary) << textFile(utf8);
  }
  return path;
}

void ReadBytesOnly(benchmark::State& state) {
  const auto& path = fileOnDisk(state.range(0) != 0);
  std::string buffer(1 << 16, '\0');
  for (auto _ : state) {
    std::unique_ptr<TextFileSource> source;
    if (!TextFileSource::Open(path, source).ok()) {
      state.SkipWithError("the text file does not open");
      break;
    }
    std::size_t total = 0;
    for (std::ptrdiff_t n; (n = source->Read(buffer.data(), buffer.size())) > 0;)
      total += static_cast<std::size_t>(n);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(ReadBytesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Import(benchmark::State& state) {
  const auto& path = fileOnDisk(state.range(0) != 0);
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Global>(clock, keyboards);
    state.ResumeTiming();
    std::unique_ptr<TextFileSource> source;
    if (!TextFileSource::Open(path, source).ok()) {
      state.SkipWithError("the text file does not open");
      break;
    }
    int updates = 0;
    const TextImportCount count = ImportCardsFromText(*g, *source, {[&](int) { ++updates; }, {}});
    benchmark::DoNotOptimize(count);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Export(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  TextBytes source(textFile(false));
  ImportCardsFromText(g, source);
  for (auto _ : state) {
    StringSink sink;
    const TextExportCount count =
        ExportCardsToText(g, sink, utf8 ? TextEncoding::utf8 : TextEncoding::cardBytes);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(Export)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A text file of n lines in the cards' bytes, as textFile makes them.
std::filesystem::path largeFile(int n) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("vocanto_exchange_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".txt");
  std::ofstream out(path, std::ios::binary);
  std::mt19937 rng(11);
  for (int i = 0; i < n; ++i) {
    std::string line = randomText(rng, false);
    line += '\t';
    line += randomText(rng, false);
    if (i % 4 == 0) {
      line += '\t';
      line += randomText(rng, false);
    }
    line += "\r\n";
    out << line;
  }
  return path;
}

// `vocanto-cli import` of n lines into a new card file, against `vocanto-cli resave` of the card
// file it made.
void BM_ImportVsResave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path text = largeFile(n);
  const std::filesystem::path cards = text.string() + ".VKT";
  const auto removeCards = [&] {
    std::error_code error;
    std::filesystem::remove(cards, error);
    std::filesystem::remove(std::filesystem::path(cards).replace_extension(".BAK"), error);
  };
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  std::vector<double> work, pair;
  for (auto _ : state) {
    removeCards();
    auto g = std::make_unique<Global>(clock, keyboards);
    const double imported = bench::Seconds([&] {
      std::unique_ptr<TextFileSource> source;
      if (TextFileSource::Open(text, source).ok()) ImportCardsFromText(*g, *source);
      benchmark::DoNotOptimize(SaveCardFile(*g, cards));
    });
    g = std::make_unique<Global>(clock, keyboards);
    const double resaved = bench::Seconds([&] {
      LoadCardFile(*g, cards);
      benchmark::DoNotOptimize(SaveCardFile(*g, cards));
    });
    g.reset();
    work.push_back(imported);
    pair.push_back(resaved);
    state.SetIterationTime(imported);
  }
  removeCards();
  std::error_code error;
  std::filesystem::remove(text, error);
  state.counters["ms"] = bench::Median(work) * 1e3;
  state.counters["pair_ms"] = bench::Median(pair) * 1e3;
  state.counters["ratio"] = bench::Median(work) / bench::Median(pair);
  state.counters["goal"] = 1.5;
}
BENCHMARK(BM_ImportVsResave)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const bool utf8 : {false, true}) {
    std::error_code error;
    std::filesystem::remove(fileOnDisk(utf8), error);
  }
  return 0;
}
