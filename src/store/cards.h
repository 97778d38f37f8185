// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One vocabulary card: its three texts and a scheduling set for each test direction.
//
// In the foreign-language direction (current-direction flag 1) the mother-tongue text is shown
// and the foreign-language text asked; compartment values 0 (new) and 1..5. In the
// mother-tongue direction (flag 0) the reverse, with values 6 (new) and 7..11.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/day_number.h"
#include "platform/large_block.h"
#include "store/card_texts.h"
#include "store/object_stream.h"

namespace vocanto {

inline constexpr std::int32_t kForeignNew = 0;
inline constexpr std::int32_t kMotherNew = 6;

struct ScheduleSet {
  DayNumber dueDay;
  std::int32_t compartment;  // compartment value
  std::int32_t wrongFlag;    // 1 when the card was answered wrongly last time
  friend bool operator==(const ScheduleSet&, const ScheduleSet&) = default;
};

// The compartment number 0..5 of a compartment value of either direction (0 = new words).
inline std::int32_t CompartmentNumber(std::int32_t value) {
  return value > 5 ? value - 6 : value;
}

class TList;
struct CardExtra;

// The scheduling fields of the cards of one list, a column each, in the list's storage order
// (its end is the list's front), so that a walk over the list reads a few bytes a card, in
// order. Index [0] holds the mother-tongue direction, [1] the foreign-language one.
// Compartment values and wrong-answer flags are kept in a byte: a value the byte cannot hold
// (a damaged file's flag, say) keeps an extreme of the byte here and its exact value with its
// card, so that it is written back as it was read. Comparisons against the compartment values
// of the rules (0 to 11) come out the same for the byte as for the exact value.
class ScheduleColumns {
 public:
  ScheduleColumns() = default;
  ScheduleColumns(const ScheduleColumns&) = delete;
  ScheduleColumns& operator=(const ScheduleColumns&) = delete;

  // The columns, each with size() entries.
  DayNumber* dueDay[2] = {};
  std::int8_t* compartment[2] = {};
  std::int8_t* wrongFlag[2] = {};
  std::uint8_t* lastExamined = nullptr;

  std::size_t size() const { return size_; }
  // An entry at the end; the bytes take the values as they are (a card sets odd values itself).
  void push(const ScheduleSet& mother, const ScheduleSet& foreign, std::uint8_t last) {
    if (size_ == capacity_) grow(size_ + 1);
    set(size_, mother, foreign);
    lastExamined[size_++] = last;
  }
  // The sets of an entry; values outside a byte keep the byte's wrap (a card keeps them exactly).
  void set(std::size_t i, const ScheduleSet& mother, const ScheduleSet& foreign) {
    dueDay[0][i] = mother.dueDay;
    dueDay[1][i] = foreign.dueDay;
    compartment[0][i] = static_cast<std::int8_t>(mother.compartment);
    compartment[1][i] = static_cast<std::int8_t>(foreign.compartment);
    wrongFlag[0][i] = static_cast<std::int8_t>(mother.wrongFlag);
    wrongFlag[1][i] = static_cast<std::int8_t>(foreign.wrongFlag);
  }
  void pop() { --size_; }
  // Takes the entries up to n (at most the room reserved) as set: their writer has set them.
  void extendTo(std::size_t n) { size_ = n; }
  void erase(std::size_t index);
  void swap(std::size_t a, std::size_t b);
  void reserve(std::size_t n) {
    if (n > capacity_) grow(n);
  }
  void clear();

 private:
  // Room for at least n entries, the columns moved into one new block.
  void grow(std::size_t n);
  LargeBlock<char> block_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The memory a list keeps its cards in: blocks of kCardChunkBytes at addresses that are a
// multiple of it, each starting with this header, so that a card finds its list's columns and
// its index from its own address.
struct CardChunkHeader {
  ScheduleColumns* columns;
  std::size_t first;  // the index of the chunk's first card
};
inline constexpr std::size_t kCardChunkBytes = std::size_t{64} * 1024;

class TCards final : public TStreamableBase {
 public:
  static constexpr const char* kClassName = "TCards";

  // A new card: empty texts, values 0 and 6, flags 0, both due days `today`.
  explicit TCards(DayNumber today);

  std::string_view foreignText() const { return texts_.Get(CardTexts::kForeign); }
  std::string_view motherText() const { return texts_.Get(CardTexts::kMother); }
  std::string_view note() const { return texts_.Get(CardTexts::kNote); }
  // Reserved texts 1..3: never shown, written back as read.
  std::string_view reservedText(int which) const;
  void setForeignText(std::string_view text) { texts_.Set(CardTexts::kForeign, text); }
  void setMotherText(std::string_view text) { texts_.Set(CardTexts::kMother, text); }
  void setNote(std::string_view text) { texts_.Set(CardTexts::kNote, text); }
  void setReservedText(int which, std::string_view text);
  // Sets foreign, mother and note texts at once.
  void setTexts(std::string_view foreign, std::string_view mother, std::string_view note);

  // The accessors of the direction the flag names (1 foreign language, 0 mother tongue).
  std::string_view AskedText(std::int32_t direction) const {
    return direction != 0 ? foreignText() : motherText();
  }
  std::string_view ShownText(std::int32_t direction) const {
    return direction != 0 ? motherText() : foreignText();
  }
  ScheduleSet SetOf(std::int32_t direction) const;
  // Both sets at once.
  void GetSets(ScheduleSet& mother, ScheduleSet& foreign) const;
  void SetSets(const ScheduleSet& mother, const ScheduleSet& foreign) {
    auto fits = [](std::int32_t v) { return v > -128 && v < 127; };
    // The common case, inline: a card of a list with nothing kept apart, values that fit.
    if (extra_ == kInListBit && fits(mother.compartment) && fits(foreign.compartment) &&
        fits(mother.wrongFlag) && fits(foreign.wrongFlag)) {
      columns().set(index(), mother, foreign);
      return;
    }
    setSetsSlowly(mother, foreign);
  }
  void SetSetOf(std::int32_t direction, const ScheduleSet& set);
  ScheduleSet foreignSet() const { return SetOf(1); }
  ScheduleSet motherSet() const { return SetOf(0); }
  void setForeignSet(const ScheduleSet& set) { SetSetOf(1, set); }
  void setMotherSet(const ScheduleSet& set) { SetSetOf(0, set); }
  std::int32_t GetCompartment(std::int32_t direction) const;
  void SetCompartment(std::int32_t direction, std::int32_t v);
  std::int32_t GetWrongFlag(std::int32_t direction) const;
  void SetWrongFlag(std::int32_t direction, std::int32_t v);
  DayNumber GetDueDay(std::int32_t direction) const;
  void SetDueDay(std::int32_t direction, DayNumber day);
  // The direction the scheduler examined last (0 or 1), kept only in memory.
  std::int32_t lastExamined() const;
  void setLastExamined(std::int32_t direction);

  // A copy or a move is a card of its own, outside any list, with texts of its own. Assigning
  // to a card of a list changes what the card holds; it stays where it is.
  TCards(const TCards& other);
  TCards& operator=(const TCards& other);
  TCards(TCards&& other);
  TCards& operator=(TCards&& other);
  ~TCards() override;

  // The answer pattern a written answer starts from, kept with the card while it is trained (a
  // copy keeps it too); empty until one is set.
  void setAnswerPattern(std::string pattern);
  std::string_view answerPattern() const;

  const char* StreamableName() const override { return kClassName; }
  void Write(opstream& out) const override;
  void Read(ipstream& in, std::int32_t objectVersion) override;
  // The size of a card's data in a stream above version 256 (from its base version on) at the
  // start of `bytes`, as Read reads it; 0 when the bytes end before the card does. Adds the
  // bytes its texts take in a list's arena to `arenaBytes`.
  static std::size_t StreamedDataSize(std::string_view bytes, bool extended,
                                      std::size_t& arenaBytes);

 private:
  friend class TList;
  struct InList {};
  // A blank card in a list's storage, whose column entries the list has just added.
  explicit TCards(InList) : extra_(kInListBit) {}

  static constexpr std::uintptr_t kInListBit = 1;
  // A card of a list whose texts lie in the list's arena (or are empty) and that keeps nothing
  // apart owns no memory: a list that ends need not run its destructor (nor write to it).
  bool ownsNothing() const { return extra_ == kInListBit && (texts_.empty() || texts_.inArena()); }
  bool inList() const { return (extra_ & kInListBit) != 0; }
  CardExtra* extra() const { return reinterpret_cast<CardExtra*>(extra_ & ~kInListBit); }
  CardExtra& ensureExtra();
  void setSetsSlowly(const ScheduleSet& mother, const ScheduleSet& foreign);
  ScheduleColumns& columns() const {
    return *reinterpret_cast<const CardChunkHeader*>(reinterpret_cast<std::uintptr_t>(this) &
                                                     ~(kCardChunkBytes - 1))
                ->columns;
  }
  std::size_t index() const {
    const auto at = reinterpret_cast<std::uintptr_t>(this);
    const auto* chunk = reinterpret_cast<const CardChunkHeader*>(at & ~(kCardChunkBytes - 1));
    return chunk->first + (at - reinterpret_cast<std::uintptr_t>(chunk + 1)) / sizeof(TCards);
  }
  std::int32_t getByte(std::int8_t* const* column, std::size_t which, std::int32_t direction) const;
  void setByte(std::int8_t* const* column, std::size_t which, std::int32_t direction,
               std::int32_t v);
  // Moves the texts and the rest kept with the card, not the column entries (a list moves
  // those itself).
  void takeContent(TCards& other) noexcept;
  void swapContent(TCards& other) noexcept;
  void assignFrom(const TCards& other);

  CardTexts texts_;
  // A card outside a list: its CardExtra, which holds its scheduling sets (null after a move).
  // A card in a list (kInListBit set): null, or the CardExtra with its answer pattern and the
  // exact values the columns could not hold.
  std::uintptr_t extra_ = 0;
};

}  // namespace vocanto
