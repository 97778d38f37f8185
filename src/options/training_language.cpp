// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/training_language.h"

#include "state/global.h"

namespace vocanto {

// Stores the training language together with the matching direction, treating any value but both
// or foreign as mother; the changed flag is set even when the choice equals the old one.
void SetTrainingLanguage(Global& g, TrainingLanguage choice) {
  if (choice == TrainingLanguage::both || choice == TrainingLanguage::foreign) {
    g.header.trainingLanguage = choice;
    g.currentDirection = Direction::foreign;
  } else {
    g.header.trainingLanguage = TrainingLanguage::mother;
    g.currentDirection = Direction::mother;
  }
  g.cardFileChanged = true;
}

}  // namespace vocanto
