// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli stats FILE: one page of the daily statistics view, as the dialog shows it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <string>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "statistics/daily_statistics.h"

namespace vocanto::cli {

// Registers a subcommand that loads a card file, steps back through its daily statistics and
// prints the page it arrives at. Each step feeds the previous page start to PageBack; the last
// start selects the cells and is printed as the closing record. A failed load or flush gives
// status 1.
void AddStatsCommand(CLI::App& app, int& status) {
  struct Options {
    std::string file;
    std::optional<Date> today;
    long long back = 0;
  };
  auto options = std::make_shared<Options>();
  CLI::App* stats = app.add_subcommand(
      "stats",
      "loads FILE as the program does on that day and prints a page of the daily "
      "statistics, after pressing \"Page back\" K times");
  stats->add_option("FILE", options->file, "the card file")->required();
  AddTodayOption(*stats, options->today);
  stats->add_option("--back", options->back, "presses of \"Page back\"")
      ->type_name("K")
      ->check(CLI::Range(0LL, std::numeric_limits<long long>::max()));
  stats->callback([options, &status] {
    Session session(options->today);
    Global& g = session.global();
    if (!LoadForCommand(g, options->file)) {
      status = 1;
      return;
    }
    // Used when the loaded state has no statistics; it must live as long as the reference below,
    // which may be bound to it.
    const TStatistics empty;
    const TStatistics& statistics = g.statistics ? *g.statistics : empty;
    int pageStart = 0;
    for (long long press = 0; press < options->back; ++press) {
      const int next = PageBack(statistics, pageStart);
      // An unchanged start means no further page, so a huge K such as 9000000000 ends at the first
      // refused press.
      if (next == pageStart) break;  // refused now, refused every time after
      pageStart = next;
    }
    std::string out;
    const auto page = PageCells(statistics, pageStart);
    for (std::size_t k = 0; k < page.size(); ++k) {
      const DayCells& c = page[k];
      // A day record has 15 fields: 5 up to newToday, 4 pairs of cards and correct, and 2 totals.
      out += "day\t" + std::to_string(k) + '\t' + c.weekday + '\t' + c.date + '\t' + c.newToday;
      for (std::size_t n = 0; n < 4; ++n) out += '\t' + c.cards[n] + '\t' + c.correct[n];
      out += '\t' + c.totalCards + '\t' + c.totalCorrect + '\n';
    }
    out += "page\t" + std::to_string(pageStart) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    status = std::fflush(stdout) == 0 ? 0 : 1;
  });
}

}  // namespace vocanto::cli
