// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/sorted_cards.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/side_by_side.h"
#include "state/global.h"

namespace vocanto {

namespace {

bool isDoubleByte(std::uint8_t charSet) {
  return charSet == 128 || charSet == 129 || charSet == 134 || charSet == 136;
}

std::string_view sideText(const TCards& card, Direction side) {
  return side == Direction::foreign ? card.GetForeignText() : card.GetMotherText();
}

}  // namespace

CardTextDecoder::CardTextDecoder(const Global& g, Direction side) : side_(side) {
  const std::uint8_t charSet =
      (side == Direction::foreign ? g.header.foreignFont : g.header.motherFont).CharSet();
  codePage_ = CodePageOfCharSet(charSet);
  if (isDoubleByte(charSet)) return;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    table_[static_cast<std::size_t>(b)] = DecodeCodePage(std::string_view(&byte, 1), codePage_);
  }
  tabled_ = true;
}

std::string CardTextDecoder::operator()(const TCards& card) const {
  std::string out;
  DecodeInto(card, out);
  return out;
}

void CardTextDecoder::DecodeInto(const TCards& card, std::string& out) const {
  const std::string_view bytes = sideText(card, side_);
  if (!tabled_) {
    out = DecodeCodePage(bytes, codePage_);
    return;
  }
  out.clear();
  for (const char c : bytes) out += table_[static_cast<unsigned char>(c)];
}

std::vector<SortedCard> SortedCards(const Global& g, Direction side,
                                    const std::function<bool(const TCards&)>& take) {
  std::vector<SortedCard> rows;
  rows.reserve(g.cards.Size());
  for (std::size_t position = 0; position < g.cards.Size(); ++position)
    if (!take || take(g.cards.At(position))) rows.push_back(SortedCard{position});
  // Decoding and keying a million texts is the bulk of a fill: both run side by side, and the
  // texts are not kept.
  const CardTextDecoder decode(g, side);
  const std::vector<std::size_t> order =
      CollatedOrder(rows.size(), [&](std::size_t i, std::string& text) {
        decode.DecodeInto(g.cards.At(rows[i].position), text);
      });
  std::vector<SortedCard> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t i : order) sorted.push_back(rows[i]);
  return sorted;
}

std::string SortedCardText(const Global& g, Direction side, const SortedCard& row) {
  if (row.position >= g.cards.Size()) return {};
  return CardTextDecoder(g, side)(g.cards.At(row.position));
}

void ResortCard(const Global& g, Direction side, std::vector<SortedCard>& rows,
                std::size_t position, std::optional<std::size_t> rowHint) {
  const auto row = rowHint && *rowHint < rows.size() && rows[*rowHint].position == position
                       ? rows.begin() + static_cast<std::ptrdiff_t>(*rowHint)
                       : std::find_if(rows.begin(), rows.end(), [position](const SortedCard& r) {
                           return r.position == position;
                         });
  if (row == rows.end() || position >= g.cards.Size()) return;
  const CardTextDecoder decode(g, side);
  const std::string key = CollationKey(decode(g.cards.At(position)));
  // The others stay sorted by key, then by position; the row goes before the first that sorts
  // after it, each probe keyed from its text as the fill keyed it.
  const auto after = [&](const SortedCard& other) {
    const std::string otherKey = CollationKey(decode(g.cards.At(other.position)));
    return otherKey != key ? otherKey > key : other.position > position;
  };
  const auto firstAfter = [&](auto from, auto to) {
    return std::partition_point(from, to, [&](const SortedCard& r) { return !after(r); });
  };
  if (row + 1 != rows.end() && !after(row[1])) {
    // Further down: the rows between move up one.
    std::rotate(row, row + 1, firstAfter(row + 1, rows.end()));
  } else {
    std::rotate(firstAfter(rows.begin(), row), row, row + 1);
  }
}

void RemoveCardRow(std::vector<SortedCard>& rows, std::size_t position) {
  std::erase_if(rows, [position](const SortedCard& r) { return r.position == position; });
  for (SortedCard& r : rows)
    if (r.position > position) --r.position;
}

}  // namespace vocanto
