// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card order mix after a load: a few cards exchanged by a pattern that follows the day, so
// that training does not meet the cards in exactly the same order every day.
#pragma once

#include "platform/day_number.h"

namespace vocanto {

class TList;

// Perturbs the order after a load; the result depends only on the list and the day.
void MixCardOrder(TList& list, DayNumber today);

}  // namespace vocanto
