// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/spin_value.h"

namespace vocanto {

// Holds a number that keys and scroll actions move by small or large steps, all of them through
// SetValue. A step past `maximum` from `maximum` goes to all(), and a step below all() from all()
// goes to `maximum`; from elsewhere the value stops at the limit. With a maximum of 50 and a step
// of 10, 45 goes to 50, and the next step up to all().
void SpinValue::SetValue(std::int64_t v) {
  if (value == maximum && v > maximum) {
    value = all();
  } else if (value == all() && v < all()) {
    value = maximum;
  } else {
    if (v < all()) v = all();
    if (v > maximum) v = maximum;
    value = static_cast<std::int32_t>(v);
  }
}

std::string SpinValue::Text() const {
  return IsAll() ? std::string("All") : std::to_string(value);
}

void SpinValue::Press(Key key) {
  switch (key) {
    case Key::up:
      // Added in 64 bits, so a step past the 32-bit range reaches SetValue intact and is limited
      // there.
      SetValue(std::int64_t{value} + smallStep);
      break;
    case Key::down:
      SetValue(std::int64_t{value} - smallStep);
      break;
    case Key::pageUp:
      SetValue(std::int64_t{value} + largeStep);
      break;
    case Key::pageDown:
      SetValue(std::int64_t{value} - largeStep);
      break;
    case Key::home:
      SetValue(maximum);
      break;
    case Key::end:
      SetValue(minimum);
      break;
  }
}

void SpinValue::ScrollBy(Scroll action, std::int32_t thumbPosition) {
  switch (action) {
    case Scroll::lineUp:
      SetValue(std::int64_t{value} + smallStep);
      break;
    case Scroll::lineDown:
      SetValue(std::int64_t{value} - smallStep);
      break;
    case Scroll::pageUp:
      SetValue(std::int64_t{value} + largeStep);
      break;
    case Scroll::pageDown:
      SetValue(std::int64_t{value} - largeStep);
      break;
    case Scroll::thumbReleased:
      // The thumb position passes through the same limits and wrapping as a step.
      SetValue(thumbPosition);
      break;
    case Scroll::top:
      SetValue(minimum);
      break;
    case Scroll::bottom:
      SetValue(maximum);
      break;
  }
}

}  // namespace vocanto
