// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measuring a piece of work side by side with its pair (the straightforward way of doing the
// same, or a floor): the two alternate, iteration by iteration, and their medians are reported,
// so that a drift of a shared machine moves both.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Seconds from `from` to `to`.
inline double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// A directory of its own under the system's temporary directory, removed with what it holds.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vocanto-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(dir_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const char* name) const { return dir_ / name; }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Seconds of one call of `f`.
template <typename F>
double Seconds(F&& f) {
  const auto from = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Runs work and pair alternately once per iteration (setUp before each, not timed) and
// reports ms, pair_ms, ratio (of the medians) and the goal in ms.
template <typename SetUp, typename Work, typename Pair>
void Paired(benchmark::State& state, SetUp setUp, Work work, Pair pair, double goalMs) {
  std::vector<double> w, p;
  bool pairFirst = false;
  for (auto _ : state) {
    double workSeconds = 0, pairSeconds = 0;
    for (int turn = 0; turn < 2; ++turn) {
      setUp();
      if ((turn == 0) == pairFirst)
        pairSeconds = Seconds(pair);
      else
        workSeconds = Seconds(work);
    }
    pairFirst = !pairFirst;
    w.push_back(workSeconds);
    p.push_back(pairSeconds);
    state.SetIterationTime(workSeconds);
  }
  state.counters["ms"] = Median(w) * 1e3;
  state.counters["pair_ms"] = Median(p) * 1e3;
  state.counters["ratio"] = Median(w) / Median(p);
  state.counters["goal_ms"] = goalMs;
}

}  // namespace bench
