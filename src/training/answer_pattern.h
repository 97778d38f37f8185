// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer pattern a written answer starts from: the separators of the asked text that the
// answer check reads, so that the learner types the words between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/direction.h"

namespace vocanto {

class TCards;

// The pattern of a text: " ( ", " ) ", " , ", " / " for its brackets, commas and slashes,
// everything else dropped.
std::string MakeAnswerPattern(std::string_view asked);

// Builds the pattern of the card's asked text in a direction, keeps it with the card and returns
// the kept one.
std::string_view AnswerPattern(TCards& card, Direction direction);

}  // namespace vocanto
