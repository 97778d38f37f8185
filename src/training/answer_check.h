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

}  // namespace vocanto
