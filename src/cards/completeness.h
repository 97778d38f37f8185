// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When typed or imported texts may become a card.
#pragma once

#include <string_view>

namespace vocanto {

inline constexpr std::string_view kIncompleteCardEntry = "Incomplete card entry";

// True when the text holds nothing but blanks: space, comma, slash, tab, line feed. A carriage
// return is not a blank.
bool IsBlankCardText(std::string_view text);

}  // namespace vocanto
