// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/card_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "store/card_texts.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::StreamBytes;

// Lengths on both sides of the ways texts are read: short ones copied in steps, longer ones,
// and those whose length takes two bytes in a card's block.
constexpr std::array<std::size_t, 7> kLengths = {0, 1, 31, 32, 127, 128, 300};

std::string textOf(std::size_t length, int card, int slot) {
  std::string text(length, static_cast<char>('a' + (card * 6 + slot) % 26));
  if (length != 0) text[0] = static_cast<char>('A' + slot);
  return text;
}

// The six texts of card `i`: every length comes in every slot, and in the last card, whose
// texts end close to the end of the bytes.
std::array<std::string, CardTexts::kSlots> textsOf(int i, bool full) {
  std::array<std::string, CardTexts::kSlots> t;
  for (int slot = 0; slot < static_cast<int>(t.size()); ++slot) {
    if (full || slot < 3) t[slot] = textOf(kLengths[(i + slot) % kLengths.size()], i, slot);
  }
  return t;
}

std::array<std::string, CardTexts::kSlots> textsOf(const TCards& card) {
  return {std::string(card.GetForeignText()),   std::string(card.GetMotherText()),
          std::string(card.GetNote()),          std::string(card.GetReservedText(1)),
          std::string(card.GetReservedText(2)), std::string(card.GetReservedText(3))};
}

TEST(DecodeCardFile, TextsOfEveryLengthComeBackWhereverTheyStand) {
  const int n = 3 * static_cast<int>(kLengths.size());
  for (const bool full : {true, false}) {
    StreamBytes b;
    b.word(full ? 5 : 1).word(n + 2).str("banner");
    if (full) {
      b.str("user").emptyStatistics();
      b.zeros(3 * 60).str("").str("").str("").str("0");
      for (int i = 0; i < 7; ++i) b.word(0);
      for (int i = 0; i < 5; ++i) b.str("");
    } else {
      b.emptyStatistics();
    }
    // A card of null strings, and one whose class name stands differently (it ends at its
    // first zero character), among the others.
    const auto nullCard = [&] {
      b.beginObject("TCards").nullStr().nullStr().nullStr().word(1).word(0).raw32(7);
      if (full) b.word(7).word(0).raw32(8).nullStr().nullStr().nullStr();
      b.endObject();
    };
    for (int i = 0; i < n; ++i) {
      if (i == 2) nullCard();
      const auto t = textsOf(i, full);
      b.beginObject(i == 4 ? std::string_view("TCards\0\0", 8) : std::string_view("TCards"));
      b.str(t[0]).str(t[1]).str(t[2]).word(i % 6).word(0).raw32(100 + i);
      if (full) b.word(6 + i % 6).word(1).raw32(200 + i).str(t[3]).str(t[4]).str(t[5]);
      b.endObject();
      if (i == n - 3) nullCard();
    }
    const DecodedCardFile file = DecodeCardFile(b.str(), CardFileHeader{});
    ASSERT_TRUE(file.status.ok()) << full << " " << file.status.message();
    ASSERT_EQ(file.cards.Size(), static_cast<std::size_t>(n + 2));
    // The list holds the file's last card first.
    std::vector<const TCards*> inFileOrder;
    for (std::size_t i = file.cards.Size(); i-- > 0;) inFileOrder.push_back(&file.cards.At(i));
    const std::array<std::string, CardTexts::kSlots> none{};
    EXPECT_EQ(textsOf(*inFileOrder[2]), none);
    EXPECT_EQ(textsOf(*inFileOrder[n - 1]), none);
    int i = 0;
    for (const TCards* card : inFileOrder) {
      if (card == inFileOrder[2] || card == inFileOrder[n - 1]) continue;
      EXPECT_EQ(textsOf(*card), textsOf(i, full)) << "card " << i << " full " << full;
      EXPECT_EQ(card->GetForeignSet(), (ScheduleSet{static_cast<DayNumber>(100 + i), i % 6, 0}));
      if (full) {
        EXPECT_EQ(card->GetMotherSet(),
                  (ScheduleSet{static_cast<DayNumber>(200 + i), 6 + i % 6, 1}));
      }
      ++i;
    }
  }
}

TEST(TextArena, BlocksFilledPastTheirEndsKeepTheOthersWhole) {
  TextArena arena;
  std::vector<std::pair<char*, std::size_t>> blocks;
  // Enough blocks of odd sizes for several chunks; each filled, and overshot by the slack.
  for (std::size_t i = 0; i < 3000; ++i) {
    const std::size_t n = 1 + i % 97;
    char* block = arena.Room(n);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 2, 0u);
    std::memset(block, 'x', n + TextArena::kSlack);
    std::memset(block, static_cast<char>(i), n);
    arena.Take(n);
    blocks.emplace_back(block, n);
  }
  EXPECT_GT(arena.BytesHeld(), 64u * 1024);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    ASSERT_EQ(std::string(blocks[i].first, blocks[i].second),
              std::string(blocks[i].second, static_cast<char>(i)))
        << "block " << i;
}

}  // namespace
}  // namespace vocanto
