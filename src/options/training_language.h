// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The training language: which side training asks.
#pragma once

#include "state/global.h"

namespace vocanto {

// What "OK" in the training-language dialog does with a choice: the setting, the current
// direction (the foreign-language one for both languages) and the changed flag.
void SetTrainingLanguage(Global& global, TrainingLanguage choice);

}  // namespace vocanto
