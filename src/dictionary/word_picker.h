// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word picker over the dictionary card list: the lesson spin field, the list of shown
// entries (refilled by the timer with the two-pass lesson search), and the acceptance of
// entries into the user's card list. The dialog shows what this holds and calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/repeat_test.h"
#include "dictionary/spin_value.h"

namespace vocanto {

class Global;

// The side radio buttons: which one is selected, if any.
using SelectedSide = std::optional<Direction>;

struct AcceptedEntry {
  std::size_t position;  // in the dictionary card list
  RepeatResult result;
};

class WordPicker {
 public:
  // Opening: the repeat test on, the spin field from the lowest to the highest lesson showing
  // "All", and the first refill (no side selected yet: the shared list side stays).
  explicit WordPicker(Global& global);

  // A timer tick: refills when the selected side is not the shown one or the spin value is not
  // the shown lesson. True when it refilled.
  bool Tick(SelectedSide selected);
  void Refill(SelectedSide selected);

  // The list in display order: the entries' positions, their side's bytes and the same decoded
  // with the code page of the side's font.
  std::size_t Size() const { return items_.size(); }
  std::size_t Position(std::size_t row) const { return items_[row]; }
  std::string_view ItemText(std::size_t row) const;
  const std::string& ItemDisplayText(std::size_t row) const;
  // The "Displayed words" number.
  std::int32_t Displayed() const { return displayed_; }
  std::int32_t ShownLesson() const { return shownLesson_; }

  // "Accept": the rows selected (missing rows count as not selected), or every row after
  // "Accept all". The results in list order.
  std::vector<AcceptedEntry> Accept(const std::vector<bool>& selectedRows);
  std::vector<AcceptedEntry> AcceptAll();

  SpinValue spin;

 private:
  struct SideTexts {
    bool made = false;
    std::vector<std::string> display;  // by position
    std::vector<std::string> keys;     // collation keys by position
  };
  const SideTexts& sideTexts(Direction side);
  std::int32_t pass(std::int32_t requested, bool downward, std::vector<std::size_t>& found);

  Global& global_;
  std::vector<std::size_t> items_;
  std::vector<std::int32_t> lessons_;  // by position
  SideTexts texts_[2];
  std::int32_t displayed_ = 0;
  std::int32_t shownLesson_ = 0;
  bool acceptAll_ = false;
};

// Accepts the entries at these positions, in this order, into the user's card list: with the
// repeat test on, a repeat changes nothing and a replace gives the deciding card the entry;
// otherwise a new card goes to the front. New and replaced cards are new words in both
// directions, due on the clock's date, counted and marked changed.
std::vector<AcceptedEntry> AcceptEntries(Global& global, const std::vector<std::size_t>& positions);

}  // namespace vocanto
