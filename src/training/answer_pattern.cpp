// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/answer_pattern.h"

#include "store/cards.h"

namespace vocanto {

// Each separator brings its own blanks and neighbours are not merged: "a, b/c" gives " ,  / ",
// with two blanks in the middle.
std::string MakeAnswerPattern(std::string_view asked) {
  std::string pattern;
  for (char c : asked) {
    switch (c) {
      case '(':
        pattern += " ( ";
        break;
      case ')':
        pattern += " ) ";
        break;
      case ',':
        pattern += " , ";
        break;
      case '/':
        pattern += " / ";
        break;
      default:
        break;
    }
  }
  return pattern;
}

std::string_view AnswerPattern(TCards& card, Direction direction) {
  card.SetAnswerPattern(MakeAnswerPattern(card.AskedText(direction)));
  // Read back from the card, since a view of the string built above would dangle once that
  // statement ends.
  return card.GetAnswerPattern();
}

}  // namespace vocanto
