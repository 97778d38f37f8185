// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/cards.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "store/coding.h"

namespace vocanto {

namespace {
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

bool readDay(ipstream& in, DayNumber& day) {
  std::uint8_t b[4];
  if (!in.ReadBytes(b, 4)) return false;
  day = DecodeFixed32(b);
  return true;
}

bool inValueRange(std::int32_t v) {
  return v >= 0 && v <= 11;
}
}  // namespace

std::string_view TCards::reservedText(int which) const {
  return texts_.Get(reservedSlot(which));
}

void TCards::setReservedText(int which, std::string_view text) {
  texts_.Set(reservedSlot(which), text);
}

void TCards::setTexts(std::string_view foreign, std::string_view mother, std::string_view note) {
  CardTexts::All all = texts_.GetAll();
  all[CardTexts::kForeign] = foreign;
  all[CardTexts::kMother] = mother;
  all[CardTexts::kNote] = note;
  texts_.SetAll(all);
}

std::string MakeAnswerPattern(std::string_view asked) {
  std::string pattern;
  for (char c : asked) {
    switch (c) {
      case '(':
        pattern += " ( ";
        break;
      case ')':
        pattern += " ) ";
        break;
      case ',':
        pattern += " , ";
        break;
      case '/':
        pattern += " / ";
        break;
      default:
        break;
    }
  }
  return pattern;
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

TCards::TCards(DayNumber today) : extra_(reinterpret_cast<std::uintptr_t>(new CardExtra)) {
  CardExtra& e = *extra();
  e.sets[0] = ScheduleSet{today, kMotherNew, 0};
  e.sets[1] = ScheduleSet{today, kForeignNew, 0};
}

TCards::~TCards() {
  delete extra();
}

CardExtra& TCards::ensureExtra() {
  if (extra() == nullptr)
    extra_ = reinterpret_cast<std::uintptr_t>(new CardExtra) | (extra_ & kInListBit);
  return *extra();
}

namespace {
constexpr std::int32_t kByteLow = -128;
constexpr std::int32_t kByteHigh = 127;
}  // namespace

std::int32_t TCards::getByte(std::int8_t* const* column, std::size_t which,
                             std::int32_t direction) const {
  const std::size_t d = direction != 0 ? 1 : 0;
  const std::int32_t v = column[d][index()];
  if (v != kByteLow && v != kByteHigh) return v;
  const CardExtra* e = extra();
  const std::size_t slot = which * 2 + d;
  return e != nullptr && (e->odd & (1u << slot)) != 0 ? e->exact[slot] : v;
}

void TCards::setByte(std::int8_t* const* column, std::size_t which, std::int32_t direction,
                     std::int32_t v) {
  const std::size_t d = direction != 0 ? 1 : 0;
  const std::size_t slot = which * 2 + d;
  std::int8_t& byte = column[d][index()];
  if (v > kByteLow && v < kByteHigh) {
    byte = static_cast<std::int8_t>(v);
    if (CardExtra* e = extra()) e->odd = static_cast<std::uint8_t>(e->odd & ~(1u << slot));
    return;
  }
  CardExtra& e = ensureExtra();
  e.exact[slot] = v;
  e.odd = static_cast<std::uint8_t>(e.odd | (1u << slot));
  byte = static_cast<std::int8_t>(v < 0 ? kByteLow : kByteHigh);
}

void TCards::GetSets(ScheduleSet& mother, ScheduleSet& foreign) const {
  if (!inList()) {
    mother = SetOf(0);
    foreign = SetOf(1);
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
  if (const CardExtra* e = extra(); e != nullptr && e->odd != 0) {
    std::int32_t* fields[4] = {&mother.compartment, &foreign.compartment, &mother.wrongFlag,
                               &foreign.wrongFlag};
    for (std::size_t slot = 0; slot < 4; ++slot)
      if ((e->odd & (1u << slot)) != 0) *fields[slot] = e->exact[slot];
  }
}

void TCards::setSetsSlowly(const ScheduleSet& mother, const ScheduleSet& foreign) {
  SetSetOf(0, mother);
  SetSetOf(1, foreign);
}

ScheduleSet TCards::SetOf(std::int32_t direction) const {
  if (!inList()) {
    const CardExtra* e = extra();
    return e != nullptr ? e->sets[direction != 0 ? 1 : 0] : ScheduleSet{};
  }
  return ScheduleSet{GetDueDay(direction), GetCompartment(direction), GetWrongFlag(direction)};
}

void TCards::SetSetOf(std::int32_t direction, const ScheduleSet& set) {
  if (!inList()) {
    ensureExtra().sets[direction != 0 ? 1 : 0] = set;
    return;
  }
  SetDueDay(direction, set.dueDay);
  SetCompartment(direction, set.compartment);
  SetWrongFlag(direction, set.wrongFlag);
}

std::int32_t TCards::GetCompartment(std::int32_t direction) const {
  if (!inList()) return SetOf(direction).compartment;
  return getByte(columns().compartment, 0, direction);
}

void TCards::SetCompartment(std::int32_t direction, std::int32_t v) {
  if (!inList()) {
    ensureExtra().sets[direction != 0 ? 1 : 0].compartment = v;
    return;
  }
  setByte(columns().compartment, 0, direction, v);
}

std::int32_t TCards::GetWrongFlag(std::int32_t direction) const {
  if (!inList()) return SetOf(direction).wrongFlag;
  return getByte(columns().wrongFlag, 1, direction);
}

void TCards::SetWrongFlag(std::int32_t direction, std::int32_t v) {
  if (!inList()) {
    ensureExtra().sets[direction != 0 ? 1 : 0].wrongFlag = v;
    return;
  }
  setByte(columns().wrongFlag, 1, direction, v);
}

DayNumber TCards::GetDueDay(std::int32_t direction) const {
  if (!inList()) return SetOf(direction).dueDay;
  return columns().dueDay[direction != 0 ? 1 : 0][index()];
}

void TCards::SetDueDay(std::int32_t direction, DayNumber day) {
  if (!inList()) {
    ensureExtra().sets[direction != 0 ? 1 : 0].dueDay = day;
    return;
  }
  columns().dueDay[direction != 0 ? 1 : 0][index()] = day;
}

std::int32_t TCards::lastExamined() const {
  if (!inList()) {
    const CardExtra* e = extra();
    return e != nullptr ? e->lastExamined : 0;
  }
  return columns().lastExamined[index()];
}

void TCards::setLastExamined(std::int32_t direction) {
  const std::uint8_t v = direction != 0 ? 1 : 0;
  if (!inList()) {
    ensureExtra().lastExamined = v;
    return;
  }
  columns().lastExamined[index()] = v;
}

void TCards::assignFrom(const TCards& other) {
  ScheduleSet mother, foreign;
  other.GetSets(mother, foreign);
  SetSets(mother, foreign);
  setLastExamined(other.lastExamined());
  const CardExtra* from = other.extra();
  if (from != nullptr && from->pattern) {
    ensureExtra().pattern = std::make_unique<std::string>(*from->pattern);
  } else if (CardExtra* e = extra()) {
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
  if (!other.inList()) {
    extra_ = std::exchange(other.extra_, 0);
    return;
  }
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
    if (!inList() && !other.inList()) {
      delete extra();
      extra_ = std::exchange(other.extra_, 0);
    } else {
      assignFrom(other);
    }
  }
  return *this;
}

void TCards::takeContent(TCards& other) noexcept {
  texts_.SwapInList(other.texts_);
  delete extra();
  extra_ = (other.extra_ & ~kInListBit) | (extra_ & kInListBit);
  other.extra_ &= kInListBit;
}

void TCards::swapContent(TCards& other) noexcept {
  texts_.SwapInList(other.texts_);
  const std::uintptr_t mine = extra_ & ~kInListBit;
  extra_ = (other.extra_ & ~kInListBit) | (extra_ & kInListBit);
  other.extra_ = mine | (other.extra_ & kInListBit);
}

std::string_view TCards::AnswerPattern(std::int32_t direction) {
  std::string pattern = MakeAnswerPattern(AskedText(direction));
  CardExtra& e = ensureExtra();
  if (e.pattern)
    *e.pattern = std::move(pattern);
  else
    e.pattern = std::make_unique<std::string>(std::move(pattern));
  return *e.pattern;
}

std::string_view TCards::answerPattern() const {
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

namespace {

// The data of a card in a stream above version 256 (4-byte words and string lengths, a base
// version), decoded in one pass over the bytes; false when they end before the card does, and
// nothing is taken then. The slow path of ipstream reads gives the same values.
struct FastCard {
  // The numbers start at zero (the short layout has only the first set); the rest is left
  // uninitialised until decoded: zeroing it first costs more than the decoding.
  std::int32_t words[4] = {};  // foreign compartment and flag, mother compartment and flag
  DayNumber days[2] = {};
  std::size_t size;
  // Short texts (each shorter than CardTexts::kReadAhead) away from the end of the bytes are
  // copied while they are decoded, into the room of the arena: `placed`, with their block (null
  // when all are empty) of blockSize bytes, for CardTexts::TakeArenaBlock. Otherwise the texts
  // are views into the bytes.
  bool placed;
  char* block;
  std::size_t blockSize;
  const char* text[CardTexts::kSlots];
  std::uint32_t length[CardTexts::kSlots];

  std::string_view at(std::size_t slot) const { return {text[slot], length[slot]}; }

  bool decode(std::string_view bytes, bool extended, TextArena* arena) {
    placed = arena != nullptr && decodePlacing(bytes, extended, *arena);
    return placed || decodeViews(bytes, extended);
  }

  // False when the card is not one to place; whether it is whole the other way tells.
  bool decodePlacing(std::string_view bytes, bool extended, TextArena& arena) {
    constexpr std::size_t kStep = CardTexts::kReadAhead;
    static_assert(kStep <= TextArena::kSlack && kStep <= 0x80);
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* p = begin;
    // A card of short texts, and the bytes the copy of its last text reads, take at most this
    // many bytes: one check for all of them.
    constexpr std::size_t kLongest = 4 + CardTexts::kSlots * (4 + kStep - 1) + 6 * 4 + kStep;
    if (bytes.size() < kLongest) return false;
    // The block as CardTexts lays it out: a byte for each length, then the texts.
    char* const room = arena.Room(CardTexts::kSlots * kStep);
    char* to = room + CardTexts::kSlots;
    // A null string (length FFFFFFFF) is no short text: the other way reads it as empty.
    const auto string = [&](std::size_t slot, std::size_t /*following*/) {
      const std::uint32_t n = DecodeFixed32(p);
      p += 4;
      if (n >= kStep) return false;
      room[slot] = static_cast<char>(n);
      std::memcpy(to, p, kStep);
      to += n;
      p += n;
      return true;
    };
    std::uint32_t w[6];
    if (!walk(p, extended, w, string)) return false;
    if (!extended)
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot)
        room[slot] = 0;
    take(w, extended, static_cast<std::size_t>(p - begin));
    blockSize = static_cast<std::size_t>(to - room);
    block = blockSize > CardTexts::kSlots ? room : nullptr;
    return true;
  }

  bool decodeViews(std::string_view bytes, bool extended) {
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* p = begin;
    const std::uint8_t* const end = begin + bytes.size();
    // One check for a string and the fixed items that follow it, rather than one per item.
    const auto string = [&](std::size_t slot, std::size_t following) {
      std::uint32_t n = DecodeFixed32(p);
      p += 4;
      if (n == 0xFFFFFFFFu) n = 0;  // a null string reads as the empty one
      if (static_cast<std::size_t>(end - p) < std::size_t{n} + following) return false;
      text[slot] = reinterpret_cast<const char*>(p);
      length[slot] = n;
      p += n;
      return true;
    };
    std::uint32_t w[6];
    if (end - p < 8) return false;  // the base version and the first length
    if (!walk(p, extended, w, string)) return false;
    if (!extended)
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot) {
        text[slot] = nullptr;
        length[slot] = 0;
      }
    take(w, extended, static_cast<std::size_t>(p - begin));
    return true;
  }

  // The items of a card record in their order from its base version on: three texts and three
  // numbers, and in the extended layout three more numbers and three more texts.
  // `string(slot, following)` takes a text followed by `following` fixed bytes, and says whether
  // the record can be read this way.
  template <typename String>
  static bool walk(const std::uint8_t*& p, bool extended, std::uint32_t (&w)[6], String& string) {
    p += 4;  // the base version
    if (!string(CardTexts::kForeign, 4) || !string(CardTexts::kMother, 4)) return false;
    if (!extended) {
      if (!string(CardTexts::kNote, 3 * 4)) return false;
      for (std::size_t i = 0; i < 3; ++i) {
        w[i] = DecodeFixed32(p);
        p += 4;
      }
      return true;
    }
    if (!string(CardTexts::kNote, 6 * 4 + 4)) return false;
    for (std::uint32_t& word : w) {
      word = DecodeFixed32(p);
      p += 4;
    }
    return string(CardTexts::kReserved1, 4) && string(CardTexts::kReserved2, 4) &&
           string(CardTexts::kReserved3, 0);
  }

  void take(const std::uint32_t (&w)[6], bool extended, std::size_t n) {
    words[0] = static_cast<std::int32_t>(w[0]);
    words[1] = static_cast<std::int32_t>(w[1]);
    days[0] = w[2];
    if (extended) {
      words[2] = static_cast<std::int32_t>(w[3]);
      words[3] = static_cast<std::int32_t>(w[4]);
      days[1] = w[5];
    }
    size = n;
  }
};

}  // namespace

std::size_t TCards::StreamedDataSize(std::string_view bytes, bool extended,
                                     std::size_t& arenaBytes) {
  const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::uint8_t* p = begin;
  const std::uint8_t* const end = begin + bytes.size();
  std::uint32_t lengths[CardTexts::kSlots] = {};
  // The checks of decodeViews: where it reads a card whole, this measures it.
  const auto string = [&](std::size_t slot, std::size_t following) {
    std::uint32_t n = DecodeFixed32(p);
    p += 4;
    if (n == 0xFFFFFFFFu) n = 0;
    if (static_cast<std::size_t>(end - p) < std::size_t{n} + following) return false;
    lengths[slot] = n;
    p += n;
    return true;
  };
  std::uint32_t w[6];
  if (end - p < 8) return 0;
  if (!FastCard::walk(p, extended, w, string)) return 0;
  arenaBytes += CardTexts::ArenaBytes(lengths);
  return static_cast<std::size_t>(p - begin);
}

void TCards::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  if (in.version() > 256 && texts_.empty()) {
    FastCard card;
    const bool extended = in.fileFormat >= 4;
    if (card.decode(in.unread(), extended, in.textArena)) {
      in.Consume(card.size);
      ScheduleSet foreignSet, motherSet;
      if (!extended) GetSets(motherSet, foreignSet);  // the short layout keeps a flag
      foreignSet.compartment = card.words[0];
      foreignSet.wrongFlag = card.words[1];
      foreignSet.dueDay = card.days[0];
      if (extended) {
        motherSet.compartment = card.words[2];
        motherSet.wrongFlag = card.words[3];
        motherSet.dueDay = card.days[1];
      } else {
        motherSet.compartment = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(foreignSet.compartment) + std::uint32_t{kMotherNew});
        motherSet.dueDay = foreignSet.dueDay;
      }
      if (!inValueRange(motherSet.compartment)) motherSet.compartment = kMotherNew;
      if (!inValueRange(foreignSet.compartment)) foreignSet.compartment = kForeignNew;
      SetSets(motherSet, foreignSet);
      if (card.placed)
        texts_.TakeArenaBlock(card.block, card.blockSize, *in.textArena);
      else
        texts_.SetAll({card.at(0), card.at(1), card.at(2), card.at(3), card.at(4), card.at(5)},
                      in.textArena);
      return;
    }
  }
  // The format word of the file decides the layout: the short one (below 4) lacks the
  // mother-tongue set and the reserved texts, which are then derived or keep their defaults.
  // A text that does not come back keeps the value it had (six views of their own rather than
  // an array: a card file holds millions of cards, and this is the reading of each).
  std::string_view foreign, mother, note, reserved1, reserved2, reserved3;
  if (!texts_.empty()) {
    const CardTexts::All t = texts_.GetAll();
    foreign = t[CardTexts::kForeign];
    mother = t[CardTexts::kMother];
    note = t[CardTexts::kNote];
    reserved1 = t[CardTexts::kReserved1];
    reserved2 = t[CardTexts::kReserved2];
    reserved3 = t[CardTexts::kReserved3];
  }
  ScheduleSet foreignSet, motherSet;
  GetSets(motherSet, foreignSet);
  in.ReadBaseVersion();
  in.ReadStringView(foreign);
  in.ReadStringView(mother);
  in.ReadStringView(note);
  foreignSet.compartment = in.ReadWord();
  foreignSet.wrongFlag = in.ReadWord();
  readDay(in, foreignSet.dueDay);
  if (!inValueRange(motherSet.compartment)) motherSet.compartment = kMotherNew;
  if (in.fileFormat >= 4) {
    motherSet.compartment = in.ReadWord();
    motherSet.wrongFlag = in.ReadWord();
    readDay(in, motherSet.dueDay);
    in.ReadStringView(reserved1);
    in.ReadStringView(reserved2);
    in.ReadStringView(reserved3);
  } else {
    // Wraps like the 32-bit arithmetic of the files' writers; the range check below follows.
    motherSet.compartment = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(foreignSet.compartment) + std::uint32_t{kMotherNew});
    motherSet.dueDay = foreignSet.dueDay;
  }
  if (!inValueRange(motherSet.compartment)) motherSet.compartment = kMotherNew;
  if (!inValueRange(foreignSet.compartment)) foreignSet.compartment = kForeignNew;
  SetSets(motherSet, foreignSet);
  texts_.SetAll({foreign, mother, note, reserved1, reserved2, reserved3}, in.textArena);
}

}  // namespace vocanto
