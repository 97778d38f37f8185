// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/completeness.h"

namespace vocanto {

bool IsBlankCardText(std::string_view text) {
  return text.find_first_not_of(" ,/\t\n") == std::string_view::npos;
}

bool IsCompleteCard(std::string_view foreign, std::string_view mother) {
  return !IsBlankCardText(foreign) && !IsBlankCardText(mother);
}

}  // namespace vocanto
