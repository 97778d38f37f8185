// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When typed or imported texts may become a card.
#pragma once

#include <string_view>

#include "platform/translation.h"

namespace vocanto {

inline constexpr std::string_view kIncompleteCardEntry = N_("Incomplete card entry");

// True when the text holds nothing but blanks: space, comma, slash, tab, line feed. A carriage
// return is not a blank.
bool IsBlankCardText(std::string_view text);

// True when both texts are present (neither is blank): what a typed, corrected or imported
// entry needs to become a card. An entry with both texts blank is one incomplete entry, told
// once.
bool IsCompleteCard(std::string_view foreign, std::string_view mother);

}  // namespace vocanto
