// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One vocabulary card: its three texts and a scheduling set for each test direction.
//
// In the foreign-language direction (Direction::foreign) the mother-tongue text is shown and
// the foreign-language text asked; compartment values 0 (new) and 1..5. In the mother-tongue
// direction the reverse, with values 6 (new) and 7..11.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/day_number.h"
#include "store/card_storage.h"
#include "store/card_texts.h"
#include "store/direction.h"
#include "store/object_stream.h"

namespace vocanto {

inline constexpr std::int32_t kForeignNew = 0;
inline constexpr std::int32_t kMotherNew = 6;

// The compartment number 0..5 of a compartment value of either direction (0 = new words).
inline std::int32_t CompartmentNumber(std::int32_t value) {
  return value > 5 ? value - 6 : value;
}

class TList;
class CardRecordReader;
struct CardExtra;

class TCards final : public TStreamableBase {
 public:
  static constexpr const char* kClassName = "TCards";

  // A new card: empty texts, values 0 and 6, flags 0, both due days `today`.
  explicit TCards(DayNumber today);

  std::string_view GetForeignText() const { return texts_.Get(CardTexts::kForeign); }
  std::string_view GetMotherText() const { return texts_.Get(CardTexts::kMother); }
  std::string_view GetNote() const { return texts_.Get(CardTexts::kNote); }
  // Reserved texts 1..3: never shown, written back as read.
  std::string_view GetReservedText(int which) const;
  void SetForeignText(std::string_view text) { texts_.Set(CardTexts::kForeign, text); }
  void SetMotherText(std::string_view text) { texts_.Set(CardTexts::kMother, text); }
  void SetNote(std::string_view text) { texts_.Set(CardTexts::kNote, text); }
  void SetReservedText(int which, std::string_view text);
  // Sets foreign, mother and note texts at once.
  void SetTexts(std::string_view foreign, std::string_view mother, std::string_view note);
  // The same, the texts kept in `arena`: only for a card of the list whose arena it is.
  void SetTexts(std::string_view foreign, std::string_view mother, std::string_view note,
                TextArena& arena);
  // All six texts at once.
  CardTexts::All GetAllTexts() const { return texts_.GetAll(); }
  // The texts of `other`, copied as they lie into a block of the arena.
  void CopyTextsInto(const TCards& other, TextArena& arena) {
    texts_.CopyInto(other.texts_, arena);
  }

  // The accessors of a direction.
  std::string_view AskedText(Direction direction) const {
    return direction == Direction::foreign ? GetForeignText() : GetMotherText();
  }
  std::string_view ShownText(Direction direction) const {
    return direction == Direction::foreign ? GetMotherText() : GetForeignText();
  }
  ScheduleSet GetSet(Direction direction) const;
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
  void SetSet(Direction direction, const ScheduleSet& set);
  ScheduleSet GetForeignSet() const { return GetSet(Direction::foreign); }
  ScheduleSet GetMotherSet() const { return GetSet(Direction::mother); }
  void SetForeignSet(const ScheduleSet& set) { SetSet(Direction::foreign, set); }
  void SetMotherSet(const ScheduleSet& set) { SetSet(Direction::mother, set); }
  std::int32_t GetCompartment(Direction direction) const;
  void SetCompartment(Direction direction, std::int32_t v);
  std::int32_t GetWrongFlag(Direction direction) const;
  void SetWrongFlag(Direction direction, std::int32_t v);
  DayNumber GetDueDay(Direction direction) const;
  void SetDueDay(Direction direction, DayNumber day);
  // The direction the scheduler examined last, kept only in memory.
  Direction GetLastExamined() const;
  void SetLastExamined(Direction direction);

  // A copy or a move is a card of its own, outside any list, with texts of its own. Assigning
  // to a card of a list changes what the card holds; it stays where it is.
  TCards(const TCards& other);
  TCards& operator=(const TCards& other);
  TCards(TCards&& other);
  TCards& operator=(TCards&& other);
  ~TCards() override;

  // The answer pattern a written answer starts from, kept with the card while it is trained (a
  // copy keeps it too); empty until one is set.
  void SetAnswerPattern(std::string pattern);
  std::string_view GetAnswerPattern() const;

  const char* StreamableName() const override { return kClassName; }
  void Write(opstream& out) const override;
  // Reads the card's data item by item. (A card file's usual records are read faster, to the
  // same result, by its reader in card_file_reading.cpp.)
  void Read(ipstream& in, std::int32_t objectVersion) override;

 private:
  friend class TList;
  // The card file's fast reading fills the texts and sets of blank cards of a list.
  friend class CardRecordReader;
  struct InList {};
  // A blank card in a list's storage, whose column entries the list has just added.
  explicit TCards(InList) : extra_(kInListBit) {}

  static constexpr std::uintptr_t kInListBit = 1;
  // A card of a list whose texts lie in the list's arena (or are empty) and that keeps nothing
  // apart owns no memory: a list that ends need not run its destructor (nor write to it).
  bool ownsNothing() const {
    return extra_ == kInListBit && (texts_.IsEmpty() || texts_.InArena());
  }
  bool inList() const { return (extra_ & kInListBit) != 0; }
  CardExtra* extra() const { return reinterpret_cast<CardExtra*>(extra_ & ~kInListBit); }
  CardExtra& ensureExtra();
  void setSetsSlowly(const ScheduleSet& mother, const ScheduleSet& foreign);
  // Sets the sets as a card record read from a file gives them: a compartment value outside 0
  // to 11 becomes its direction's new-card value.
  void takeReadSets(ScheduleSet mother, ScheduleSet foreign) {
    if (mother.compartment < 0 || mother.compartment > 11) mother.compartment = kMotherNew;
    if (foreign.compartment < 0 || foreign.compartment > 11) foreign.compartment = kForeignNew;
    SetSets(mother, foreign);
  }
  // The mother-tongue compartment value of a record in the short layout, which holds only the
  // foreign-language one: it wraps like the 32-bit arithmetic of the files' writers (the range
  // check of takeReadSets follows).
  static std::int32_t shortLayoutMotherValue(std::int32_t foreign) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(foreign) +
                                     std::uint32_t{kMotherNew});
  }
  // A card of a list lies in one of the list's chunks (see card_storage.h).
  ScheduleColumns& columns() const { return *ChunkOf(this).columns; }
  std::size_t index() const { return CardIndexOf(this, sizeof(TCards)); }
  std::int32_t getByte(std::int8_t* const* column, std::size_t which, Direction direction) const;
  void setByte(std::int8_t* const* column, std::size_t which, Direction direction, std::int32_t v);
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
