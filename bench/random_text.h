// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts for the benchmarks' cards: 5 to 30 lower-case letters, blanks and Windows-1252 umlauts.
#pragma once

#include <random>
#include <string>

inline std::string RandomCardText(std::mt19937& rng) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz \xE4\xF6\xFC\xDF";
  std::uniform_int_distribution<int> length(5, 30), letter(0, sizeof letters - 2);
  std::string text(static_cast<std::size_t>(length(rng)), ' ');
  for (char& c : text) c = letters[letter(rng)];
  return text;
}
