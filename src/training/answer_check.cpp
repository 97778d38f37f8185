// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/answer_check.h"

#include <algorithm>

namespace vocanto {

namespace {

bool isSeparator(char c) {
  return c == ' ' || c == ',' || c == '(' || c == ')' || c == '\r' || c == '\n';
}

}  // namespace

std::vector<std::string> SplitAlternatives(std::string_view text, bool expected) {
  std::vector<std::string> alternatives;
  std::size_t index = 0;
  bool separatorSeen = false;
  const std::size_t length = std::min(text.size(), kEditFieldLimit);
  for (std::size_t i = 0; i < length && index < kMaxAlternatives; ++i) {
    const char c = text[i];
    // A line break separates words as a blank does: the answer field holds no line break, so
    // a card whose text has one could otherwise never be answered right.
    if (isSeparator(c)) {
      separatorSeen = true;
    } else if (c == '/') {
      ++index;
      separatorSeen = false;
    } else if (expected && (c == '<' || c == '>')) {
      // marks in the card's text, not part of the answer
    } else {
      // The list grows only when a character arrives, so "/car" gives an empty entry and "car",
      // while "car/" gives just "car".
      if (alternatives.size() < index + 1) alternatives.resize(index + 1);
      std::string& alternative = alternatives[index];
      // The blank is added late, before the next word, so "(to) go, " becomes "to go" with none at
      // either end.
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
  // Without this an empty answer would count no unmatched entry and pass as right.
  if (wanted.empty() || given.empty()) return 1;
  return static_cast<int>(std::count_if(given.begin(), given.end(), [&](const std::string& a) {
    return std::find(wanted.begin(), wanted.end(), a) == wanted.end();
  }));
}

std::vector<AnswerPiece> MarkTypedAlternatives(std::string_view expected, std::string_view typed) {
  const std::vector<std::string> wanted = SplitAlternatives(expected, true);
  const std::vector<std::string> given = SplitAlternatives(typed, false);
  std::vector<AnswerPiece> pieces;
  const auto other = [&pieces](std::string_view text) {
    if (text.empty()) return;
    if (!pieces.empty() && pieces.back().kind == AnswerPiece::Kind::other)
      pieces.back().text += text;
    else
      pieces.push_back({std::string(text), AnswerPiece::Kind::other});
  };
  // The check reads this much of the answer, and alternative i lies after the i-th "/".
  const std::size_t examined = std::min(typed.size(), kEditFieldLimit);
  std::size_t start = 0;
  for (std::size_t index = 0; start < examined && index < kMaxAlternatives; ++index) {
    const std::size_t end = std::min(typed.find('/', start), examined);
    std::string_view segment = typed.substr(start, end - start);
    // There can be fewer entries than stretches: in "car/ " the last blank has no entry and is
    // kept as plain text.
    if (index < given.size()) {
      std::size_t first = 0, last = segment.size();
      while (first < last && isSeparator(segment[first])) ++first;
      while (last > first && isSeparator(segment[last - 1])) --last;
      const bool matched = std::find(wanted.begin(), wanted.end(), given[index]) != wanted.end();
      other(segment.substr(0, first));
      // The piece keeps the inner separators as typed, while the comparison used the words joined
      // by single blanks.
      pieces.push_back({std::string(segment.substr(first, last - first)),
                        matched ? AnswerPiece::Kind::matched : AnswerPiece::Kind::unmatched});
      other(segment.substr(last));
    } else {
      other(segment);
    }
    start = end;
    if (start < examined) other(typed.substr(start++, 1));  // the "/"
  }
  // start is at most the text's length here, so substr cannot throw.
  other(typed.substr(start));
  return pieces;
}

}  // namespace vocanto
