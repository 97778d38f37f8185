// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Card file bytes for tests that start from a card file on disk.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/user_card_file.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto::testing {

// A card file with `n` cards ("f0"/"m0", "f1"/"m1", ...), as the program saves it.
inline std::string CardFileOf(int n) {
  TestState other;
  for (int i = 0; i < n; ++i) {
    auto card = std::make_unique<TCards>(other.global.today);
    card->SetTexts("f" + std::to_string(i), "m" + std::to_string(i), "");
    other.global.cards.AddCard(std::move(card));
  }
  return SerializeCardFile(other.global);
}

// The bytes of a card file with the first card's class name changed into one no registry knows
// ("TCardt"): the load stops there.
inline std::string WithClassNameFlipped(std::string bytes) {
  bytes[bytes.find("TCards") + 5] = 't';
  return bytes;
}

}  // namespace vocanto::testing
