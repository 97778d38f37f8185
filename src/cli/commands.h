// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The subcommands of vocanto-cli. Each adds itself to the application; its callback leaves the
// exit status in `status`.
#pragma once

namespace CLI {
class App;
}

namespace vocanto::cli {

void AddShowCommand(CLI::App& app, int& status);
void AddResaveCommand(CLI::App& app, int& status);
void AddTrainCommand(CLI::App& app, int& status);
void AddDictCommand(CLI::App& app, int& status);
void AddImportCommand(CLI::App& app, int& status);
void AddExportCommand(CLI::App& app, int& status);
void AddStatsCommand(CLI::App& app, int& status);
void AddInventoryCommand(CLI::App& app, int& status);
void AddMergeCommand(CLI::App& app, int& status);

}  // namespace vocanto::cli
