// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the feedback after a written answer says.
#pragma once

#include <string_view>

#include "platform/translation.h"

namespace vocanto {

class Clock;

inline constexpr std::string_view kWrongAnswerText =
    N_("Unfortunately your answer was wrong. Take a good look at the right answer so you get it "
       "right next time!");

// The praise for a right answer: one of fourteen phrases, by the seconds of the minute.
std::string_view PraisePhrase(const Clock& clock);

}  // namespace vocanto
