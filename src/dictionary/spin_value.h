// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number of a spin field (the word picker's lesson): a value between a minimum and a
// maximum, with one position below the minimum that reads "All", moved by keys and by the
// field's scroll bar. The widget shows Text() and hands keys and scroll actions here.
#pragma once

#include <cstdint>
#include <string>

namespace vocanto {

class SpinValue {
 public:
  enum class Key { up, down, pageUp, pageDown, home, end };
  enum class Scroll { lineUp, lineDown, pageUp, pageDown, thumbReleased, top, bottom };

  std::int32_t minimum = 0;
  std::int32_t maximum = 100;
  std::int32_t value = -1;  // minimum - 1 means "All"
  std::int32_t smallStep = 1;
  std::int32_t largeStep = 10;

  // Past the maximum from the maximum wraps to "All", below "All" from "All" wraps to the
  // maximum; anything else is held between "All" and the maximum.
  void SetValue(std::int64_t v);
  // "All" directly, without the wrap of SetValue.
  void SetAll() { value = all(); }
  bool IsAll() const { return value == all(); }
  // "All" or the value in decimal.
  std::string Text() const;

  // Up and Down move by the small step, Page Up and Page Down by the large one; Home sets the
  // maximum, End the minimum.
  void Press(Key key);
  // Line up adds the small step, page up the large one, the reverse for down; a released thumb
  // sets its position; top sets the minimum, bottom the maximum.
  void ScrollBy(Scroll action, std::int32_t thumbPosition = 0);

 private:
  std::int32_t all() const { return minimum - 1; }
};

}  // namespace vocanto
