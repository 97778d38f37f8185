// The training language: which side training asks.
#pragma once

#include <cstdint>

namespace vocanto {

class Global;

inline constexpr std::int32_t kMotherTongue = 0;
inline constexpr std::int32_t kForeignLanguage = 1;
inline constexpr std::int32_t kBothLanguages = 2;

// What "OK" in the training-language dialog does with a choice: the setting, the current
// direction (the foreign-language one for both languages) and the changed flag.
void SetTrainingLanguage(Global& global, std::int32_t choice);

}  // namespace vocanto
