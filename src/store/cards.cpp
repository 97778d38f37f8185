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

void writeDay(opstream& out, DayNumber day) {
  std::uint8_t b[4];
  EncodeFixed32(b, day);
  out.WriteBytes(b, 4);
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

void TCards::Write(opstream& out) const {
  const CardTexts::All t = texts_.GetAll();
  out.WriteBaseVersion();
  out.WriteString(t[CardTexts::kForeign]);
  out.WriteString(t[CardTexts::kMother]);
  out.WriteString(t[CardTexts::kNote]);
  out.WriteWord(foreignSet.compartment);
  out.WriteWord(foreignSet.wrongFlag);
  writeDay(out, foreignSet.dueDay);
  out.WriteWord(motherSet.compartment);
  out.WriteWord(motherSet.wrongFlag);
  writeDay(out, motherSet.dueDay);
  out.WriteString(t[CardTexts::kReserved1]);
  out.WriteString(t[CardTexts::kReserved2]);
  out.WriteString(t[CardTexts::kReserved3]);
}

void TCards::Read(ipstream& in, std::int32_t /*objectVersion*/) {
  // The format word of the file decides the layout: the short one (below 4) lacks the
  // mother-tongue set and the reserved texts, which are then derived or keep their defaults.
  CardTexts::All t = texts_.GetAll();
  in.ReadBaseVersion();
  auto text = [&](CardTexts::Slot slot) {
    if (const auto read = in.ReadStringView()) t[slot] = *read;
  };
  text(CardTexts::kForeign);
  text(CardTexts::kMother);
  text(CardTexts::kNote);
  foreignSet.compartment = in.ReadWord();
  foreignSet.wrongFlag = in.ReadWord();
  readDay(in, foreignSet.dueDay);
  if (!inValueRange(motherSet.compartment)) motherSet.compartment = kMotherNew;
  if (in.fileFormat >= 4) {
    motherSet.compartment = in.ReadWord();
    motherSet.wrongFlag = in.ReadWord();
    readDay(in, motherSet.dueDay);
    text(CardTexts::kReserved1);
    text(CardTexts::kReserved2);
    text(CardTexts::kReserved3);
  } else {
    // Wraps like the 32-bit arithmetic of the files' writers; the range check below follows.
    motherSet.compartment = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(foreignSet.compartment) + std::uint32_t{kMotherNew});
    motherSet.dueDay = foreignSet.dueDay;
  }
  if (!inValueRange(motherSet.compartment)) motherSet.compartment = kMotherNew;
  if (!inValueRange(foreignSet.compartment)) foreignSet.compartment = kForeignNew;
  texts_.SetAll(t);
}

}  // namespace vocanto
