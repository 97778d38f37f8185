// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What `vocanto-cli show` prints of a loaded card file: one record a line, tab-separated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/day_number.h"

namespace vocanto {

class Global;

// A text with backslash, tab, carriage return and line feed written as \\ \t \r \n.
std::string EscapeText(std::string_view text);

// The records: format, count, banner, options, layouts, counters, stat..., card...
std::string CardFileReport(Global& global);

// Parses YYYY-MM-DD; nullopt unless it names a real date.
std::optional<Date> ParseIsoDate(std::string_view text);

}  // namespace vocanto
