// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the dictionary reader, writes what came back as a dictionary and
// reads that again, then opens the word picker on the entries, steps the lesson field and
// accepts everything shown into an empty card list with the repeat test on.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "dictionary/word_picker.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "store/dictionary_file.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  if (!condition) std::abort();
}

std::vector<DictionaryEntry> entriesOf(const DecodedDictionary& decoded) {
  std::vector<DictionaryEntry> entries;
  for (const auto& card : decoded.entries) {
    check(card->GetForeignSet().compartment >= 0 &&
          card->GetForeignSet().compartment <= kHighestLessonNumber);
    entries.push_back(
        DictionaryEntry{card->GetForeignSet().compartment, std::string(card->GetMotherText()),
                        std::string(card->GetForeignText()), std::string(card->GetNote())});
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DecodedDictionary decoded = DecodeDictionary(bytes);
  if (decoded.header.fileType != kDictionaryFileType) {
    check(decoded.entries.empty());
    return 0;
  }
  check(decoded.header.title.size() <= kDictionaryTitleLength);
  check(decoded.entries.size() <= static_cast<std::size_t>(std::max(decoded.header.entryCount, 0)));

  // What came back, written as a dictionary, reads back whole and the same.
  const std::vector<DictionaryEntry> entries = entriesOf(decoded);
  const DecodedDictionary again = DecodeDictionary(EncodeDictionary(decoded.header.title, entries));
  check(again.complete);
  check(again.header.title == decoded.header.title);
  const std::vector<DictionaryEntry> reread = entriesOf(again);
  check(reread.size() == entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    check(reread[i].lesson == entries[i].lesson && reread[i].mother == entries[i].mother &&
          reread[i].foreign == entries[i].foreign && reread[i].note == entries[i].note);
  }
  if (decoded.entries.empty()) return 0;

  // The picker over the entries, as the choice dialog fills the dictionary card list.
  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  g.lowestLesson = 32000;
  g.highestLesson = 0;
  for (auto& entry : decoded.entries) {
    const std::int32_t lesson = entry->GetForeignSet().compartment;
    g.dictionaryCards.AddCard(std::move(entry));
    g.lowestLesson = std::min(g.lowestLesson, lesson);
    g.highestLesson = std::max(g.highestLesson, lesson);
  }
  g.listSide = size % 2 == 0 ? Direction::foreign : Direction::mother;
  WordPicker picker(g);
  static const SpinValue::Key keys[] = {SpinValue::Key::up,     SpinValue::Key::down,
                                        SpinValue::Key::pageUp, SpinValue::Key::pageDown,
                                        SpinValue::Key::home,   SpinValue::Key::end};
  for (std::size_t i = 0; i < 4 && i < size; ++i) {
    picker.spin.Press(keys[data[size - 1 - i] % 6]);
    picker.Tick(g.listSide);
    check(picker.Displayed() == static_cast<std::int32_t>(picker.Size()));
    check(picker.spin.value >= picker.spin.minimum - 1 && picker.spin.value <= picker.spin.maximum);
  }
  const std::vector<AcceptedEntry> accepted = picker.AcceptAll();
  check(accepted.size() == picker.Size());
  std::size_t added = 0;
  for (const AcceptedEntry& a : accepted) added += a.result == RepeatResult::newCard ? 1 : 0;
  check(g.cards.Size() == added);
  const int sum = std::accumulate(g.counters.begin(), g.counters.end(), 0);
  check(static_cast<std::size_t>(sum) == 2 * g.cards.Size());
  return 0;
}
