// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `vocanto-cli train`: one training run in a terminal, started and ended as the program starts
// and ends.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/day_number.h"
#include "platform/installation.h"
#include "state/global.h"

namespace vocanto {

struct TrainOptions {
  std::optional<std::string> dataDirectory;  // instead of the installation values
  std::optional<TrainingKind> kind;          // default the user's last kind
  std::optional<TrainingLanguage> language;  // the training-language choice before the run
  std::optional<Date> today;
  bool porcelain = false;
  // The terminal's character set for texts shown to and typed by a person.
  std::string terminalCharset = "UTF-8";
};

// Runs the command; returns the exit status.
int RunTraining(const TrainOptions& options, const EnvironmentLookup& environment, std::istream& in,
                std::ostream& out, std::ostream& err);

}  // namespace vocanto
