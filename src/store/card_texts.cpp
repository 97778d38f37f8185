#include "store/card_texts.h"

#include <cstring>

namespace vocanto {

namespace {
std::uint32_t lengthAt(const char* data, std::size_t slot) {
  std::uint32_t n;
  std::memcpy(&n, data + slot * sizeof n, sizeof n);
  return n;
}
}  // namespace

CardTexts::CardTexts(const CardTexts& other) {
  if (other.data_) {
    const std::size_t n = other.size();
    data_ = std::make_unique_for_overwrite<char[]>(n);
    std::memcpy(data_.get(), other.data_.get(), n);
  }
}

CardTexts& CardTexts::operator=(const CardTexts& other) {
  if (this != &other) *this = CardTexts(other);
  return *this;
}

std::size_t CardTexts::size() const {
  std::size_t n = kOverhead;
  for (std::size_t slot = 0; slot < kSlots; ++slot) n += lengthAt(data_.get(), slot);
  return n;
}

std::string_view CardTexts::Get(Slot slot) const {
  if (!data_) return {};
  std::size_t offset = kOverhead;
  for (std::size_t i = 0; i < slot; ++i) offset += lengthAt(data_.get(), i);
  return {data_.get() + offset, lengthAt(data_.get(), slot)};
}

CardTexts::All CardTexts::GetAll() const {
  All all{};
  if (!data_) return all;
  std::size_t offset = kOverhead;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::uint32_t n = lengthAt(data_.get(), slot);
    all[slot] = {data_.get() + offset, n};
    offset += n;
  }
  return all;
}

void CardTexts::Set(Slot slot, std::string_view text) {
  All all = GetAll();
  all[slot] = text;
  SetAll(all);  // copies out of the old block before releasing it
}

void CardTexts::SetAll(const All& texts) {
  std::size_t n = kOverhead;
  bool empty = true;
  for (std::string_view text : texts) {
    n += text.size();
    empty = empty && text.empty();
  }
  if (empty) {
    data_.reset();
    return;
  }
  auto block = std::make_unique_for_overwrite<char[]>(n);
  std::size_t offset = kOverhead;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const auto len = static_cast<std::uint32_t>(texts[slot].size());
    std::memcpy(block.get() + slot * sizeof len, &len, sizeof len);
    if (len != 0) std::memcpy(block.get() + offset, texts[slot].data(), len);
    offset += len;
  }
  data_ = std::move(block);
}

}  // namespace vocanto
