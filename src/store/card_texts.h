// The texts of one card, kept in a single allocation: the learner's collection can hold
// hundreds of thousands of cards, most texts are short and the reserved texts are empty.
// Setting a text makes a new block: views of the old texts end with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vocanto {

class CardTexts {
 public:
  enum Slot : std::size_t { kForeign, kMother, kNote, kReserved1, kReserved2, kReserved3, kSlots };
  using All = std::array<std::string_view, kSlots>;

  CardTexts() = default;
  CardTexts(const CardTexts& other);
  CardTexts& operator=(const CardTexts& other);
  CardTexts(CardTexts&&) noexcept = default;
  CardTexts& operator=(CardTexts&&) noexcept = default;

  std::string_view Get(Slot slot) const;
  All GetAll() const;
  void Set(Slot slot, std::string_view text);
  void SetAll(const All& texts);
  // Bytes held beyond the texts themselves.
  static constexpr std::size_t kOverhead = kSlots * sizeof(std::uint32_t);

 private:
  std::size_t size() const;
  // Null when every text is empty; otherwise kSlots lengths, then the texts one after another.
  std::unique_ptr<char[]> data_;
};

}  // namespace vocanto
