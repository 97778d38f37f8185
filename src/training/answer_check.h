// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Comparing a typed answer with the card's text: alternatives separated by "/", words by
// blanks, line breaks, commas and brackets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

inline constexpr std::size_t kEditFieldLimit = 1025;  // characters taken from an edit field
inline constexpr std::size_t kMaxAlternatives = 80;

// The alternatives of a text, each its words joined by single blanks. In the expected text
// "<" and ">" are skipped.
std::vector<std::string> SplitAlternatives(std::string_view text, bool expected);

// How many typed alternatives match none of the expected ones; 1 when either has none.
// 0 means right.
int CountUnmatchedAlternatives(std::string_view expected, std::string_view typed);

// A stretch of a typed answer as the check saw it, for showing the learner what did not match.
struct AnswerPiece {
  enum class Kind {
    matched,    // the words of an alternative that is one of the card's
    unmatched,  // the words of an alternative that matches none (may be empty: "/car")
    other,      // "/", separators around the words, and what the check does not examine
  };
  std::string text;
  Kind kind;
  bool operator==(const AnswerPiece&) const = default;
};

// The typed answer cut into pieces; together they are the typed answer exactly. Each
// alternative the check counts is one matched or unmatched piece; when the card's text has no
// alternative, every typed one is unmatched.
std::vector<AnswerPiece> MarkTypedAlternatives(std::string_view expected, std::string_view typed);

}  // namespace vocanto
