// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/cards.h"

#include <algorithm>
#include <utility>

#include "store/coding.h"

namespace vocanto {

namespace {
// Any number other than 1 and 2 means the third reserved text.
CardTexts::Slot reservedSlot(int which) {
  switch (which) {
    case 1:
      return CardTexts::kReserved1;
    case 2:
      return CardTexts::kReserved2;
    default:
      return CardTexts::kReserved3;
  }
}

// Leaves `day` untouched when the four bytes cannot be read, so the caller's earlier value stands.
bool readDay(ipstream& in, DayNumber& day) {
  std::uint8_t b[4];
  if (!in.ReadBytes(b, 4)) return false;
  day = DecodeFixed32(b);
  return true;
}
}  // namespace

std::string_view TCards::GetReservedText(int which) const {
  return texts_.Get(reservedSlot(which));
}

void TCards::SetReservedText(int which, std::string_view text) {
  texts_.Set(reservedSlot(which), text);
}

void TCards::SetTexts(std::string_view foreign, std::string_view mother, std::string_view note) {
  CardTexts::All all = texts_.GetAll();
  all[CardTexts::kForeign] = foreign;
  all[CardTexts::kMother] = mother;
  all[CardTexts::kNote] = note;
  texts_.SetAll(all);
}

// What a card keeps outside its list's columns: all its scheduling fields when it is in no list;
// in a list, its answer pattern and the exact values its columns cannot hold.
struct CardExtra {
  ScheduleSet sets[2] = {};  // outside a list; [0] mother tongue, [1] foreign language
  std::uint8_t lastExamined = 0;
  // In a list: bit (which * 2 + direction) set when exact[which * 2 + direction] holds the value
  // (which 0 the compartment, 1 the wrong-answer flag).
  std::uint8_t odd = 0;
  std::int32_t exact[4] = {};
  std::unique_ptr<std::string> pattern;
};

// The address is stored with its lowest bit clear, which marks the card as outside any list; its
// sets then live in the CardExtra.
TCards::TCards(DayNumber today) : extra_(reinterpret_cast<std::uintptr_t>(new CardExtra)) {
  CardExtra& e = *extra();
  e.sets[0] = ScheduleSet{today, kMotherNew, 0};
  e.sets[1] = ScheduleSet{today, kForeignNew, 0};
}

TCards::~TCards() {
  delete extra();
}

// Gives the card a CardExtra if it has none, keeping the list bit. A card outside a list lacks one
// after it was moved from; it then starts again with default sets, not with those of a new card.
CardExtra& TCards::ensureExtra() {
  if (extra() == nullptr)
    extra_ = reinterpret_cast<std::uintptr_t>(new CardExtra) | (extra_ & kInListBit);
  return *extra();
}

namespace {
// The two ends of the byte range serve as marks that the exact value may be kept in the CardExtra.
// Values from -127 to 126 lie in the column itself; the test in SetSets must use the same limits.
constexpr std::int32_t kByteLow = -128;
constexpr std::int32_t kByteHigh = 127;
}  // namespace

// Most reads end at the column: only a byte of -128 or 127 leads to the CardExtra. `which` is 0
// for the compartment and 1 for the wrong-answer flag, so the foreign-language flag has slot 1 * 2
// + 1 = 3. Without the slot's bit in `odd` the byte itself is the value.
std::int32_t TCards::getByte(std::int8_t* const* column, std::size_t which,
                             Direction direction) const {
  const std::size_t d = DirectionIndex(direction);
  const std::int32_t v = column[d][index()];
  if (v != kByteLow && v != kByteHigh) return v;
  const CardExtra* e = extra();
  const std::size_t slot = which * 2 + d;
  return e != nullptr && (e->odd & (1u << slot)) != 0 ? e->exact[slot] : v;
}

void TCards::setByte(std::int8_t* const* column, std::size_t which, Direction direction,
                     std::int32_t v) {
  const std::size_t d = DirectionIndex(direction);
  const std::size_t slot = which * 2 + d;
  std::int8_t& byte = column[d][index()];
  if (v > kByteLow && v < kByteHigh) {
    byte = static_cast<std::int8_t>(v);
    // The bit must go when the value fits again: GetSets looks at `odd` alone, not at the byte,
    // and would otherwise bring back the old exact value.
    if (CardExtra* e = extra()) e->odd = static_cast<std::uint8_t>(e->odd & ~(1u << slot));
    return;
  }
  // A foreign-language compartment of 200 is kept as exact[1] with bit 1 of `odd` set, and the
  // column gets 127. The CardExtra comes first, so that a failed allocation leaves the column as
  // it was.
  CardExtra& e = ensureExtra();
  e.exact[slot] = v;
  e.odd = static_cast<std::uint8_t>(e.odd | (1u << slot));
  byte = static_cast<std::int8_t>(v < 0 ? kByteLow : kByteHigh);
}

void TCards::GetSets(ScheduleSet& mother, ScheduleSet& foreign) const {
  if (!inList()) {
    mother = GetSet(Direction::mother);
    foreign = GetSet(Direction::foreign);
    return;
  }
  const ScheduleColumns& c = columns();
  const std::size_t i = index();
  mother.dueDay = c.dueDay[0][i];
  foreign.dueDay = c.dueDay[1][i];
  mother.compartment = c.compartment[0][i];
  foreign.compartment = c.compartment[1][i];
  mother.wrongFlag = c.wrongFlag[0][i];
  foreign.wrongFlag = c.wrongFlag[1][i];
  // The columns were read without regard to the end marks; the values kept apart now replace them.
  // The order of `fields` must follow the slot numbers, which * 2 + direction.
  if (const CardExtra* e = extra(); e != nullptr && e->odd != 0) {
    std::int32_t* fields[4] = {&mother.compartment, &foreign.compartment, &mother.wrongFlag,
                               &foreign.wrongFlag};
    for (std::size_t slot = 0; slot < 4; ++slot)
      if ((e->odd & (1u << slot)) != 0) *fields[slot] = e->exact[slot];
  }
}

// The way for cards outside a list, cards with a CardExtra and values that do not fit a byte.
// Going through the single setters lets setByte set or clear the bits of `odd`.
void TCards::setSetsSlowly(const ScheduleSet& mother, const ScheduleSet& foreign) {
  SetSet(Direction::mother, mother);
  SetSet(Direction::foreign, foreign);
}

ScheduleSet TCards::GetSet(Direction direction) const {
  if (!inList()) {
    const CardExtra* e = extra();
    // A card that was moved from has no CardExtra and reads as a default set.
    return e != nullptr ? e->sets[DirectionIndex(direction)] : ScheduleSet{};
  }
  return ScheduleSet{GetDueDay(direction), GetCompartment(direction), GetWrongFlag(direction)};
}

// Outside a list the set is stored whole; in a list each field goes to its own column, the two
// narrow ones through setByte.
void TCards::SetSet(Direction direction, const ScheduleSet& set) {
  if (!inList()) {
    ensureExtra().sets[DirectionIndex(direction)] = set;
    return;
  }
  SetDueDay(direction, set.dueDay);
  SetCompartment(direction, set.compartment);
  SetWrongFlag(direction, set.wrongFlag);
}

std::int32_t TCards::GetCompartment(Direction direction) const {
  if (!inList()) return GetSet(direction).compartment;
  return getByte(columns().compartment, 0, direction);
}

void TCards::SetCompartment(Direction direction, std::int32_t v) {
  if (!inList()) {
    ensureExtra().sets[DirectionIndex(direction)].compartment = v;
    return;
  }
  setByte(columns().compartment, 0, direction, v);
}

std::int32_t TCards::GetWrongFlag(Direction direction) const {
  if (!inList()) return GetSet(direction).wrongFlag;
  return getByte(columns().wrongFlag, 1, direction);
}

void TCards::SetWrongFlag(Direction direction, std::int32_t v) {
  if (!inList()) {
    ensureExtra().sets[DirectionIndex(direction)].wrongFlag = v;
    return;
  }
  setByte(columns().wrongFlag, 1, direction, v);
}

DayNumber TCards::GetDueDay(Direction direction) const {
  if (!inList()) return GetSet(direction).dueDay;
  return columns().dueDay[DirectionIndex(direction)][index()];
}

void TCards::SetDueDay(Direction direction, DayNumber day) {
  if (!inList()) {
    ensureExtra().sets[DirectionIndex(direction)].dueDay = day;
    return;
  }
  columns().dueDay[DirectionIndex(direction)][index()] = day;
}

Direction TCards::GetLastExamined() const {
  std::uint8_t v = 0;
  if (!inList()) {
    if (const CardExtra* e = extra()) v = e->lastExamined;
  } else {
    v = columns().lastExamined[index()];
  }
  // Any value other than 0 counts as the foreign-language direction.
  return v != 0 ? Direction::foreign : Direction::mother;
}

void TCards::SetLastExamined(Direction direction) {
  const auto v = static_cast<std::uint8_t>(DirectionIndex(direction));
  if (!inList()) {
    ensureExtra().lastExamined = v;
    return;
  }
  columns().lastExamined[index()] = v;
}

// Copies all but the texts, which the callers handle first. It uses the accessors on both sides,
// so either card may be in a list or outside one, and values kept apart are read and stored
// correctly for each.
void TCards::assignFrom(const TCards& other) {
  ScheduleSet mother, foreign;
  other.GetSets(mother, foreign);
  SetSets(mother, foreign);
  SetLastExamined(other.GetLastExamined());
  const CardExtra* from = other.extra();
  if (from != nullptr && from->pattern) {
    ensureExtra().pattern = std::make_unique<std::string>(*from->pattern);
  } else if (CardExtra* e = extra()) {
    // The source has no pattern, so an old one here must not survive. No CardExtra is made just to
    // hold nothing.
    e->pattern.reset();
  }
}

TCards::TCards(const TCards& other)
    : TStreamableBase(other),
      texts_(other.texts_),
      extra_(reinterpret_cast<std::uintptr_t>(new CardExtra)) {
  assignFrom(other);
}

TCards::TCards(TCards&& other) : TStreamableBase(other), texts_(std::move(other.texts_)) {
  // Outside a list the CardExtra holds everything but the texts, so handing over the pointer moves
  // it all. `other` is left with null.
  if (!other.inList()) {
    extra_ = std::exchange(other.extra_, 0);
    return;
  }
  // The sets of a card in a list lie in the list's columns, so they are copied into a CardExtra of
  // this card's own; `other` keeps its sets and its pattern.
  extra_ = reinterpret_cast<std::uintptr_t>(new CardExtra);
  assignFrom(other);
}

TCards& TCards::operator=(const TCards& other) {
  if (this != &other) {
    texts_ = other.texts_;
    assignFrom(other);
  }
  return *this;
}

TCards& TCards::operator=(TCards&& other) {
  if (this != &other) {
    texts_ = std::move(other.texts_);
    // The pointer may change hands only between two cards outside lists. A CardExtra in a list
    // holds just the exceptions to the columns, not the full sets, so any other pairing must go
    // through assignFrom.
    if (!inList() && !other.inList()) {
      delete extra();
      extra_ = std::exchange(other.extra_, 0);
    } else {
      assignFrom(other);
    }
  }
  return *this;
}

// `other` is left with the old texts of this card and no CardExtra. Each card keeps its own list
// bit. The exact values travel with the CardExtra, so the list must move the column entries along
// with it, or end marks and exact values would belong to different cards.
void TCards::takeContent(TCards& other) noexcept {
  texts_.SwapInList(other.texts_);
  delete extra();
  extra_ = (other.extra_ & ~kInListBit) | (extra_ & kInListBit);
  other.extra_ &= kInListBit;
}

void TCards::swapContent(TCards& other) noexcept {
  texts_.SwapInList(other.texts_);
  // Taken before extra_ is overwritten; the list bits are masked out and stay with their cards.
  const std::uintptr_t mine = extra_ & ~kInListBit;
  extra_ = (other.extra_ & ~kInListBit) | (extra_ & kInListBit);
  other.extra_ = mine | (other.extra_ & kInListBit);
}

void TCards::SetAnswerPattern(std::string pattern) {
  CardExtra& e = ensureExtra();
  if (e.pattern)
    *e.pattern = std::move(pattern);
  else
    e.pattern = std::make_unique<std::string>(std::move(pattern));
}

// The view points into the string kept with the card, so it ends when the pattern is set again or
// the card goes.
std::string_view TCards::GetAnswerPattern() const {
  const CardExtra* e = extra();
  return e != nullptr && e->pattern ? std::string_view(*e->pattern) : std::string_view();
}

void TCards::Write(opstream& stream) const {
  const CardTexts::All t = texts_.GetAll();
  // The base version, six strings, four words and two days.
  std::size_t size = 4 + 6 * 4 + 6 * 4;
  for (std::string_view text : t) size += text.size();
  ScheduleSet foreignSet, motherSet;
  GetSets(motherSet, foreignSet);
  PlacedItems out = stream.Place(size);
  out.word(1);  // the base version, as WriteBaseVersion writes it
  out.string(t[CardTexts::kForeign]);
  out.string(t[CardTexts::kMother]);
  out.string(t[CardTexts::kNote]);
  // The foreign-language set comes before the mother-tongue one, the reverse of the order of
  // GetSets' parameters. Read takes the items in this same order.
  out.word(foreignSet.compartment);
  out.word(foreignSet.wrongFlag);
  out.word(static_cast<std::int32_t>(foreignSet.dueDay));
  out.word(motherSet.compartment);
  out.word(motherSet.wrongFlag);
  out.word(static_cast<std::int32_t>(motherSet.dueDay));
  out.string(t[CardTexts::kReserved1]);
  out.string(t[CardTexts::kReserved2]);
  out.string(t[CardTexts::kReserved3]);
}

void TCards::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  // The format word of the file decides the layout: the short one (below 4) lacks the
  // mother-tongue set and the reserved texts, which are then derived or keep their defaults.
  // A text that does not come back keeps the value it had (six views of their own rather than
  // an array: a card file holds millions of cards, and this is the reading of each).
  std::string_view foreign, mother, note, reserved1, reserved2, reserved3;
  if (!texts_.IsEmpty()) {
    // These views point into the card's present block. They hold until SetAll at the end, which
    // copies them before it releases that block.
    const CardTexts::All t = texts_.GetAll();
    foreign = t[CardTexts::kForeign];
    mother = t[CardTexts::kMother];
    note = t[CardTexts::kNote];
    reserved1 = t[CardTexts::kReserved1];
    reserved2 = t[CardTexts::kReserved2];
    reserved3 = t[CardTexts::kReserved3];
  }
  // Starting from the present sets means that a day that cannot be read stays as it was, as does
  // the mother-tongue wrong flag in the short layout, which sets only compartment and day.
  ScheduleSet foreignSet, motherSet;
  GetSets(motherSet, foreignSet);
  in.ReadBaseVersion();
  in.ReadStringView(foreign);
  in.ReadStringView(mother);
  in.ReadStringView(note);
  foreignSet.compartment = in.ReadWord();
  foreignSet.wrongFlag = in.ReadWord();
  readDay(in, foreignSet.dueDay);
  if (in.fileFormat >= 4) {
    motherSet.compartment = in.ReadWord();
    motherSet.wrongFlag = in.ReadWord();
    readDay(in, motherSet.dueDay);
    in.ReadStringView(reserved1);
    in.ReadStringView(reserved2);
    in.ReadStringView(reserved3);
  } else {
    // A foreign-language compartment of 3 gives 9, the same box in the other direction. A value of
    // 7 gives 13, which takeReadSets turns into 6.
    motherSet.compartment = shortLayoutMotherValue(foreignSet.compartment);
    motherSet.dueDay = foreignSet.dueDay;
  }
  takeReadSets(motherSet, foreignSet);
  // With an arena on the stream the block is taken from it; with null the card gets a block of its
  // own.
  texts_.SetAll({foreign, mother, note, reserved1, reserved2, reserved3}, in.textArena);
}

}  // namespace vocanto
