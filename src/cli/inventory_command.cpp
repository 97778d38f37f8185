// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-cli inventory FILE: the card inventory, as the dialog shows it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "statistics/card_inventory.h"

namespace vocanto::cli {

// Registers a subcommand that loads a card file, has the counters of the loaded state turned into
// table cells and prints them as tab-separated rows, each led by its label. The text is built
// whole before it is written, and a failed load or flush gives status 1.
void AddInventoryCommand(CLI::App& app, int& status) {
  struct Options {
    std::string file;
    std::optional<Date> today;
  };
  auto options = std::make_shared<Options>();
  CLI::App* inventory = app.add_subcommand(
      "inventory", "loads FILE as the program does on that day and prints the card inventory");
  inventory->add_option("FILE", options->file, "the card file")->required();
  AddTodayOption(*inventory, options->today);
  inventory->callback([options, &status] {
    Session session(options->today);
    Global& g = session.global();
    if (!LoadForCommand(g, options->file)) {
      status = 1;
      return;
    }
    const auto rows = InventoryCells(g.counters);
    std::string out;
    // Indexed by row without a check: there must be a label for each row InventoryCells returns,
    // in the same order.
    const char* labels[] = {"Foreign", "Mother"};
    for (std::size_t row = 0; row < rows.size(); ++row) {
      out += labels[row];
      for (const std::string& cell : rows[row]) out += '\t' + cell;
      out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    status = std::fflush(stdout) == 0 ? 0 : 1;
  });
}

}  // namespace vocanto::cli
