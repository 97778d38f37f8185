#include "options/training_language.h"

#include "state/global.h"

namespace vocanto {

void SetTrainingLanguage(Global& g, std::int32_t choice) {
  if (choice == kBothLanguages || choice == kForeignLanguage) {
    g.trainingLanguage = choice;
    g.currentDirection = 1;
  } else {
    g.trainingLanguage = kMotherTongue;
    g.currentDirection = 0;
  }
  g.cardFileChanged = true;
}

}  // namespace vocanto
