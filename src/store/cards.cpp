#include "store/cards.h"

#include <cstring>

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

TCards::TCards(const TCards& other)
    : TStreamableBase(other),
      foreignSet(other.foreignSet),
      motherSet(other.motherSet),
      lastExamined(other.lastExamined),
      texts_(other.texts_),
      answerPattern_(other.answerPattern_ ? std::make_unique<std::string>(*other.answerPattern_)
                                          : nullptr) {}

TCards& TCards::operator=(const TCards& other) {
  if (this != &other) *this = TCards(other);
  return *this;
}

std::string_view TCards::AnswerPattern(std::int32_t direction) {
  std::string pattern = MakeAnswerPattern(AskedText(direction));
  if (answerPattern_)
    *answerPattern_ = std::move(pattern);
  else
    answerPattern_ = std::make_unique<std::string>(std::move(pattern));
  return *answerPattern_;
}

void TCards::Write(opstream& stream) const {
  const CardTexts::All t = texts_.GetAll();
  // The base version, six strings, four words and two days.
  std::size_t size = 4 + 6 * 4 + 6 * 4;
  for (std::string_view text : t) size += text.size();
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
  // Left uninitialised until decoded: zeroing them first costs more than the decoding.
  std::int32_t words[4];  // foreign compartment and flag, mother compartment and flag
  DayNumber days[2];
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
    p += 4;  // the base version
    if (!string(CardTexts::kForeign, 4) || !string(CardTexts::kMother, 4)) return false;
    if (extended) {
      if (!string(CardTexts::kNote, 6 * 4 + 4)) return false;
      for (std::uint32_t& word : w) {
        word = DecodeFixed32(p);
        p += 4;
      }
      if (!string(CardTexts::kReserved1, 4) || !string(CardTexts::kReserved2, 4) ||
          !string(CardTexts::kReserved3, 0))
        return false;
    } else {
      if (!string(CardTexts::kNote, 3 * 4)) return false;
      for (std::size_t i = 0; i < 3; ++i) {
        w[i] = DecodeFixed32(p);
        p += 4;
      }
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot)
        room[slot] = 0;
    }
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
    p += 4;
    if (!string(CardTexts::kForeign, 4) || !string(CardTexts::kMother, 4)) return false;
    if (extended) {
      if (!string(CardTexts::kNote, 6 * 4 + 4)) return false;
      for (std::uint32_t& word : w) {
        word = DecodeFixed32(p);
        p += 4;
      }
      if (!string(CardTexts::kReserved1, 4) || !string(CardTexts::kReserved2, 4) ||
          !string(CardTexts::kReserved3, 0))
        return false;
    } else {
      if (!string(CardTexts::kNote, 3 * 4)) return false;
      for (std::size_t i = 0; i < 3; ++i) {
        w[i] = DecodeFixed32(p);
        p += 4;
      }
      for (std::size_t slot = CardTexts::kReserved1; slot < CardTexts::kSlots; ++slot) {
        text[slot] = nullptr;
        length[slot] = 0;
      }
    }
    take(w, extended, static_cast<std::size_t>(p - begin));
    return true;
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

void TCards::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  if (in.version() > 256 && texts_.empty()) {
    FastCard card;
    const bool extended = in.fileFormat >= 4;
    if (card.decode(in.unread(), extended, in.textArena)) {
      in.Consume(card.size);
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
  texts_.SetAll({foreign, mother, note, reserved1, reserved2, reserved3}, in.textArena);
}

}  // namespace vocanto
