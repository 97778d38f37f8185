// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/direction.h"

#include <ostream>

namespace vocanto {

std::ostream& operator<<(std::ostream& out, Direction direction) {
  return out << (direction == Direction::foreign ? "foreign" : "mother");
}

}  // namespace vocanto
