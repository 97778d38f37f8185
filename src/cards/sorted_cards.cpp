// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/sorted_cards.h"

#include <array>
#include <string_view>

#include "platform/code_page.h"
#include "platform/collation.h"
#include "state/global.h"

namespace vocanto {

namespace {

// Decodes the texts of one code page. Single-byte code pages go through a table made once per
// fill, so that a list of many cards does not open a converter for every text.
class SideDecoder {
 public:
  explicit SideDecoder(std::uint8_t charSet) : codePage_(CodePageOfCharSet(charSet)) {
    // A character here can span two bytes, which a table of single bytes would split, so tabled_
    // stays false and each text is decoded whole.
    if (isDoubleByte(charSet)) return;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      table_[static_cast<std::size_t>(b)] = DecodeCodePage(std::string_view(&byte, 1), codePage_);
    }
    tabled_ = true;
  }

  std::string operator()(std::string_view bytes) const {
    if (!tabled_) return DecodeCodePage(bytes, codePage_);
    std::string out;
    out.reserve(bytes.size() + 8);
    // The cast matters where char is signed: byte 0xE4 would be -28 there and must index entry
    // 228.
    for (const char c : bytes) out += table_[static_cast<unsigned char>(c)];
    return out;
  }

 private:
  static bool isDoubleByte(std::uint8_t charSet) {
    return charSet == 128 || charSet == 129 || charSet == 134 || charSet == 136;
  }

  const char* codePage_;
  std::array<std::string, 256> table_;
  bool tabled_ = false;
};

}  // namespace

std::vector<SortedCard> SortedCards(const Global& g, Direction side,
                                    const std::function<bool(const TCards&)>& take) {
  const bool foreign = side == Direction::foreign;
  const SideDecoder decode((foreign ? g.header.foreignFont : g.header.motherFont).CharSet());
  std::vector<SortedCard> rows;
  std::vector<std::string> texts;
  for (std::size_t position = 0; position < g.cards.Size(); ++position) {
    const TCards& card = g.cards.At(position);
    if (take && !take(card)) continue;
    rows.push_back(SortedCard{position, {}});
    texts.push_back(decode(foreign ? card.GetForeignText() : card.GetMotherText()));
  }
  std::vector<SortedCard> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t i : CollatedOrder(texts))
    sorted.push_back(SortedCard{rows[i].position, std::move(texts[i])});
  return sorted;
}

}  // namespace vocanto
