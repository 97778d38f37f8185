// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/word_picker.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "cards/compartment_move.h"
#include "cards/new_card.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "state/global.h"
#include "statistics/counting.h"

namespace vocanto {

namespace {

constexpr std::int32_t kAllLessons = -1;
constexpr std::int32_t kNoNearestUp = 32000, kNoNearestDown = -32000;

// The entry's texts and other members, as a new word in both directions due on `day`.
void makeNewWord(TCards& card, DayNumber day) {
  card.SetForeignSet(ScheduleSet{day, kForeignNew, 0});
  card.SetMotherSet(ScheduleSet{day, kMotherNew, 0});
}

}  // namespace

WordPicker::WordPicker(Global& g) : global_(g) {
  g.repeatTestOn = true;
  lessons_.reserve(g.dictionaryCards.Size());
  for (std::size_t i = 0; i < g.dictionaryCards.Size(); ++i)
    lessons_.push_back(g.dictionaryCards.At(i).GetForeignSet().compartment);
  spin.minimum = g.lowestLesson;
  spin.maximum = g.highestLesson;
  spin.SetValue(spin.value);
  shownLesson_ = g.lowestLesson - 1;
  Refill(std::nullopt);
}

bool WordPicker::Tick(SelectedSide selected) {
  const bool sideChanged = selected && *selected != global_.listSide;
  if (!sideChanged && spin.value == shownLesson_) return false;
  Refill(selected);
  return true;
}

const WordPicker::SideTexts& WordPicker::sideTexts(Direction side) {
  SideTexts& texts = texts_[DirectionIndex(side)];
  if (texts.made) return texts;
  const TList& entries = global_.dictionaryCards;
  std::vector<std::string_view> bytes;
  bytes.reserve(entries.Size());
  for (std::size_t i = 0; i < entries.Size(); ++i) bytes.push_back(SideText(entries.At(i), side));
  const FontRecord& font =
      side == Direction::foreign ? global_.header.foreignFont : global_.header.motherFont;
  texts.display = DecodeCodePageTexts(bytes, CodePageOfCharSet(font.CharSet()));
  texts.keys.reserve(texts.display.size());
  for (const std::string& text : texts.display) texts.keys.push_back(CollationKey(text));
  texts.made = true;
  return texts;
}

// One pass of the lesson search: collects the requested lesson's entries (every entry for all
// lessons) and returns the nearest other lesson in the search direction, or all lessons when
// there is none.
std::int32_t WordPicker::pass(std::int32_t requested, bool downward,
                              std::vector<std::size_t>& found) {
  // Kept safe: requesting all lessons shows "All" directly; the wrap of the set-value rule would
  // turn it into the highest lesson while every entry is listed.
  if (requested == kAllLessons)
    spin.SetAll();
  else
    spin.SetValue(requested);
  std::int32_t nearest = downward ? kNoNearestDown : kNoNearestUp;
  found.clear();
  for (std::size_t position = 0; position < lessons_.size(); ++position) {
    const std::int32_t lesson = lessons_[position];
    if (requested == kAllLessons || lesson == requested) {
      found.push_back(position);
    } else if (downward ? lesson < requested && lesson > nearest
                        : lesson > requested && lesson < nearest) {
      // With lessons 1, 4 and 7 and a request for 5, the nearest is 4 downward and 7 upward.
      nearest = lesson;
    }
  }
  return nearest == kNoNearestUp || nearest == kNoNearestDown ? kAllLessons : nearest;
}

void WordPicker::Refill(SelectedSide selected) {
  acceptAll_ = false;
  std::int32_t requested = spin.value;
  if (requested < global_.lowestLesson) requested = kAllLessons;
  if (selected) global_.listSide = *selected;
  const bool downward = shownLesson_ > requested;
  std::vector<std::size_t> found;
  requested = pass(requested, downward, found);
  if (found.empty()) pass(requested, downward, found);

  const SideTexts& texts = sideTexts(global_.listSide);
  // Sorted as the list box shows them; equal texts in the order of the walk.
  std::stable_sort(found.begin(), found.end(), [&texts](std::size_t a, std::size_t b) {
    return texts.keys[a] < texts.keys[b];
  });
  items_ = std::move(found);
  displayed_ = static_cast<std::int32_t>(items_.size());
  shownLesson_ = spin.value;
}

std::string_view WordPicker::ItemText(std::size_t row) const {
  return SideText(global_.dictionaryCards.At(items_[row]), global_.listSide);
}

const std::string& WordPicker::ItemDisplayText(std::size_t row) const {
  return texts_[DirectionIndex(global_.listSide)].display[items_[row]];
}

std::vector<AcceptedEntry> WordPicker::Accept(const std::vector<bool>& selectedRows) {
  std::vector<std::size_t> positions;
  for (std::size_t row = 0; row < items_.size(); ++row)
    if (acceptAll_ || (row < selectedRows.size() && selectedRows[row]))
      positions.push_back(items_[row]);
  return AcceptEntries(global_, positions);
}

std::vector<AcceptedEntry> WordPicker::AcceptAll() {
  acceptAll_ = true;
  return Accept({});
}

std::vector<AcceptedEntry> AcceptEntries(Global& g, const std::vector<std::size_t>& positions) {
  std::vector<AcceptedEntry> accepted;
  accepted.reserve(positions.size());
  std::unique_ptr<RepeatIndex> index;
  if (g.repeatTestOn && !positions.empty())
    index = std::make_unique<RepeatIndex>(g.cards, g.listSide);
  for (const std::size_t position : positions) {
    if (position >= g.dictionaryCards.Size()) continue;
    const TCards& entry = g.dictionaryCards.At(position);
    const RepeatFinding finding =
        index ? index->Find(SideText(entry, g.listSide)) : RepeatFinding{};
    accepted.push_back(AcceptedEntry{position, finding.result});
    // The date of this moment, as for a typed card.
    const DayNumber day = g.clock.TodayNumber();
    if (finding.result == RepeatResult::newCard) {
      auto card = std::make_unique<TCards>(entry);
      makeNewWord(*card, day);
      TCards& added = AddNewCard(g, std::move(card));
      if (index) index->CardAddedAtFront(added);
    } else if (finding.result == RepeatResult::replace) {
      TCards& card = *finding.card;
      const std::string previous(SideText(card, g.listSide));
      // The replaced card becomes a new word in both directions.
      MoveCompartmentCount(g, card.GetForeignSet().compartment, kForeignNew);
      MoveCompartmentCount(g, card.GetMotherSet().compartment, kMotherNew);
      card = entry;
      makeNewWord(card, day);
      g.cardFileChanged = true;
      if (g.statistics) CountNewCard(*g.statistics);
      index->TextReplaced(card, previous);
    }
  }
  return accepted;
}

}  // namespace vocanto
