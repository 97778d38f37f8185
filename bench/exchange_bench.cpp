// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing and exporting text files of 100,000 lines, beside reading the same bytes alone:
// in the cards' 8-bit bytes and in UTF-8; and the same cards as a KVTML file (with grades) and
// as Anki's notes text, side by side with the UTF-8 text file (KVTML is to stay within five
// times its import and export); and the import of 1,000,000 lines with the save of the card
// file it makes, against the resave of that card file (its load and save), the two alternating
// iteration by iteration and compared by their medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/user_card_file.h"
#include "exchange/card_exchange.h"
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

// Sets the length of the generated file and also the item count from which Import and Export
// report their rates, so the rates are per line of text.
constexpr int kLines = 100000;
const Date kToday{2026, 12, 22};

// Both encodings draw from the generator in the same way, so equal seeds give the same text in
// either one. The leading w comes on top of the drawn length and keeps a text from being empty or
// starting with a blank.
std::string randomText(std::mt19937& rng, bool utf8) {
  // Both tables must keep the same letters in the same order, twelve each to match the index range
  // 0 to 11. Index 10 is \xE4 here and the two bytes \xC3\xA4 below.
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
  // Each encoding is built once; a non-empty string marks it as made, and later calls return the
  // same one.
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
  // An empty path means the file is not yet written. The process id in the name keeps simultaneous
  // runs apart.
  if (path.empty()) {
    path =
        std::filesystem::temp_directory_path() /
        ("vocanto_exchange_bench_" + std::to_string(::getpid()) + (utf8 ? "_utf8" : "") + ".txt");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps the \r\n as generated.
    std::ofstream(path, std::ios::binary) << textFile(utf8);
  }
  return path;
}

void ReadBytesOnly(benchmark::State& state) {
  const auto& path = fileOnDisk(state.range(0) != 0);
  std::string buffer(1 << 16, '\0');
  for (auto _ : state) {
    // Opened anew in each iteration, because the loop below reads the source to its end.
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
    // A fresh state for each import keeps cards from piling up; building it and freeing it stay
    // outside the timing.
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
  // Both variants export cards imported from the 8-bit text, so they differ only in the output
  // encoding.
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

// The cards of the UTF-8 text file, each direction in a compartment of its own.
Global& cardsOfTheFile() {
  static FixedClock clock(kToday);
  static InMemoryKeyboardLayouts keyboards;
  static Global g(clock, keyboards);
  if (!g.cards.IsEmpty()) return g;
  g.cycles = {0, 1, 3, 7, 14, 0};
  TextBytes source(textFile(true));
  ImportCardsFromText(g, source);
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const auto compartment = static_cast<std::int32_t>(i % 6);
    g.cards.At(i).SetSets({g.today + static_cast<DayNumber>(i % 20), 6 + (5 - compartment), 0},
                          {g.today + static_cast<DayNumber>(i % 9), compartment, 0});
  }
  return g;
}

// The cards written in `format`, on disk.
const std::filesystem::path& exchangeFile(ExchangeFormat format) {
  static std::filesystem::path paths[3];
  std::filesystem::path& path = paths[static_cast<int>(format)];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() /
           ("vocanto_exchange_bench_" + std::to_string(::getpid()) +
            (format == ExchangeFormat::kvtml ? ".kvtml" : "_anki.txt"));
    StringSink sink;
    if (format == ExchangeFormat::kvtml)
      ExportCardsToKvtml(cardsOfTheFile(), sink);
    else
      ExportCardsToAnki(cardsOfTheFile(), sink);
    std::ofstream(path, std::ios::binary) << sink.bytes();
  }
  return path;
}

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, const std::vector<double>& kvtml,
            const std::vector<double>& text) {
  const double k = bench::Median(kvtml), t = bench::Median(text);
  state.counters["ms"] = k * 1e3;
  state.counters["text_ms"] = t * 1e3;
  state.counters["ratio"] = k / t;
  state.counters["goal"] = 5.0;
}

// The KVTML file of the cards read (the file read, parsed, its entries made cards) against the
// UTF-8 text file of the same cards imported, pair by pair in the same iteration, so that a
// drift of a shared machine moves both; the medians compared.
void KvtmlImportVsText(benchmark::State& state) {
  const auto& kvtml = exchangeFile(ExchangeFormat::kvtml);
  const auto& text = fileOnDisk(true);
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  std::vector<double> kvtmlTimes, textTimes;
  for (auto _ : state) {
    auto g = std::make_unique<Global>(clock, keyboards);
    g->cycles = {0, 1, 3, 7, 14, 0};
    auto t0 = Clock::now();
    KvtmlDocument document;
    const Status read = ReadKvtmlFile(kvtml, document);
    const TextImportCount count = ImportKvtmlCards(*g, document, "0", "1");
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(count);
    document = {};
    g = std::make_unique<Global>(clock, keyboards);
    auto t2 = Clock::now();
    std::unique_ptr<TextFileSource> source;
    const Status opened = TextFileSource::Open(text, source);
    if (opened.ok()) benchmark::DoNotOptimize(ImportCardsFromText(*g, *source));
    auto t3 = Clock::now();
    if (!read.ok() || !opened.ok() || count.rejected != 0) {
      state.SkipWithError("a file does not read whole");
      break;
    }
    kvtmlTimes.push_back(bench::Seconds(t0, t1));
    textTimes.push_back(bench::Seconds(t2, t3));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  report(state, kvtmlTimes, textTimes);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(KvtmlImportVsText)->UseManualTime()->Unit(benchmark::kMillisecond);

// The cards written as KVTML against the same cards written as UTF-8 text, pair by pair.
void KvtmlExportVsText(benchmark::State& state) {
  Global& g = cardsOfTheFile();
  std::vector<double> kvtmlTimes, textTimes;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      StringSink sink;
      benchmark::DoNotOptimize(ExportCardsToKvtml(g, sink));
    }
    auto t1 = Clock::now();
    {
      StringSink sink;
      benchmark::DoNotOptimize(ExportCardsToText(g, sink, TextEncoding::utf8));
    }
    auto t2 = Clock::now();
    kvtmlTimes.push_back(bench::Seconds(t0, t1));
    textTimes.push_back(bench::Seconds(t1, t2));
    state.SetIterationTime(bench::Seconds(t0, t1));
  }
  report(state, kvtmlTimes, textTimes);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(KvtmlExportVsText)->UseManualTime()->Unit(benchmark::kMillisecond);

void AnkiImport(benchmark::State& state) {
  const auto& path = exchangeFile(ExchangeFormat::anki);
  FixedClock clock(kToday);
  InMemoryKeyboardLayouts keyboards;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Global>(clock, keyboards);
    state.ResumeTiming();
    std::string bytes;
    if (!ReadExchangeFile(path, bytes).ok()) {
      state.SkipWithError("the notes text does not read");
      break;
    }
    benchmark::DoNotOptimize(ImportAnkiCards(*g, ParseAnkiText(bytes)));
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(AnkiImport)->Unit(benchmark::kMillisecond);

void AnkiExport(benchmark::State& state) {
  Global& g = cardsOfTheFile();
  for (auto _ : state) {
    StringSink sink;
    benchmark::DoNotOptimize(ExportCardsToAnki(g, sink));
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(AnkiExport)->Unit(benchmark::kMillisecond);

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
  for (const ExchangeFormat format : {ExchangeFormat::kvtml, ExchangeFormat::anki}) {
    std::error_code error;
    std::filesystem::remove(exchangeFile(format), error);
  }
  return 0;
}
