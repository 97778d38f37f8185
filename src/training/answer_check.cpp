#include "training/answer_check.h"

#include <algorithm>

namespace vocanto {

std::vector<std::string> SplitAlternatives(std::string_view text, bool expected) {
  std::vector<std::string> alternatives;
  std::size_t index = 0;
  bool separatorSeen = false;
  const std::size_t length = std::min(text.size(), kEditFieldLimit);
  for (std::size_t i = 0; i < length && index < kMaxAlternatives; ++i) {
    const char c = text[i];
    // A line break separates words as a blank does: the answer field holds no line break, so
    // a card whose text has one could otherwise never be answered right.
    if (c == ' ' || c == ',' || c == '(' || c == ')' || c == '\r' || c == '\n') {
      separatorSeen = true;
    } else if (c == '/') {
      ++index;
      separatorSeen = false;
    } else if (expected && (c == '<' || c == '>')) {
      // marks in the card's text, not part of the answer
    } else {
      if (alternatives.size() < index + 1) alternatives.resize(index + 1);
      std::string& alternative = alternatives[index];
      if (!alternative.empty() && separatorSeen) alternative += ' ';
      separatorSeen = false;
      alternative += c;
    }
  }
  return alternatives;
}

int CountUnmatchedAlternatives(std::string_view expected, std::string_view typed) {
  const std::vector<std::string> wanted = SplitAlternatives(expected, true);
  const std::vector<std::string> given = SplitAlternatives(typed, false);
  if (wanted.empty() || given.empty()) return 1;
  return static_cast<int>(std::count_if(given.begin(), given.end(), [&](const std::string& a) {
    return std::find(wanted.begin(), wanted.end(), a) == wanted.end();
  }));
}

}  // namespace vocanto
