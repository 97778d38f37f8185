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

#include "platform/day_number.h"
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

class TCards final : public TStreamableBase {
 public:
  static constexpr const char* kClassName = "TCards";

  // A new card: empty texts, values 0 and 6, flags 0, both due days `today`.
  explicit TCards(DayNumber today)
      : foreignSet{today, kForeignNew, 0}, motherSet{today, kMotherNew, 0} {}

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
  ScheduleSet& SetOf(std::int32_t direction) { return direction != 0 ? foreignSet : motherSet; }
  const ScheduleSet& SetOf(std::int32_t direction) const {
    return direction != 0 ? foreignSet : motherSet;
  }
  std::int32_t GetCompartment(std::int32_t direction) const { return SetOf(direction).compartment; }
  void SetCompartment(std::int32_t direction, std::int32_t v) { SetOf(direction).compartment = v; }
  std::int32_t GetWrongFlag(std::int32_t direction) const { return SetOf(direction).wrongFlag; }
  void SetWrongFlag(std::int32_t direction, std::int32_t v) { SetOf(direction).wrongFlag = v; }
  DayNumber GetDueDay(std::int32_t direction) const { return SetOf(direction).dueDay; }
  void SetDueDay(std::int32_t direction, DayNumber day) { SetOf(direction).dueDay = day; }

  TCards(const TCards& other);
  TCards& operator=(const TCards& other);
  TCards(TCards&&) noexcept = default;
  TCards& operator=(TCards&&) noexcept = default;
  ~TCards() override = default;

  // Builds the answer pattern of the asked text (" ( ", " ) ", " , ", " / " for its brackets,
  // commas and slashes, everything else dropped), keeps it in the card and returns it.
  std::string_view AnswerPattern(std::int32_t direction);
  std::string_view answerPattern() const {
    return answerPattern_ ? std::string_view(*answerPattern_) : std::string_view();
  }

  const char* StreamableName() const override { return kClassName; }
  void Write(opstream& out) const override;
  void Read(ipstream& in, std::int32_t objectVersion) override;

  ScheduleSet foreignSet;
  ScheduleSet motherSet;
  // The direction the scheduler examined last (0 or 1), kept only in memory.
  std::int32_t lastExamined = 0;

 private:
  CardTexts texts_;
  // Kept apart from the texts, so that building it leaves views of the texts valid; only
  // cards being trained have one.
  std::unique_ptr<std::string> answerPattern_;
};

// Builds an answer pattern from a text.
std::string MakeAnswerPattern(std::string_view asked);

}  // namespace vocanto
