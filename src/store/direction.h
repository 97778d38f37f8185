// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two languages of a card, and so the direction a card is asked in: the one type for the
// current direction, the side a list shows and the language of a card field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace vocanto {

// One of a card's two languages. As the direction a card is asked in (the current-direction
// flag) it names the language whose text is asked: `foreign`, the foreign-language text is
// asked and the mother-tongue text shown, compartment values 0 (new) and 1..5; `mother`, the
// reverse, values 6 (new) and 7..11. As the side of a list, or the language of a card field, it
// names the language of the text shown there. No file stores a Direction: the compartment
// values carry it.
enum class Direction : std::int32_t { mother = 0, foreign = 1 };

// Both directions, in the order of what is kept for each (see DirectionIndex).
inline constexpr std::array<Direction, 2> kBothDirections = {Direction::mother, Direction::foreign};

// The other language.
constexpr Direction OtherDirection(Direction direction) {
  return direction == Direction::foreign ? Direction::mother : Direction::foreign;
}

// The index of a direction into what is kept for each ([0] mother tongue, [1] foreign
// language): a list's schedule columns, a card's sets, counts by direction.
constexpr std::size_t DirectionIndex(Direction direction) {
  return direction == Direction::foreign ? 1 : 0;
}

// "mother" or "foreign", for the messages of tests and tools.
std::ostream& operator<<(std::ostream& out, Direction direction);

}  // namespace vocanto
