// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace vocanto {
namespace {

TEST(CollationTest, OrdersAsAPersonReads) {
  const std::vector<std::string> texts = {"zebra", "Apfel", "äpfel", "apfel", "Ärger", "b", "A"};
  const std::vector<std::size_t> order = CollatedOrder(texts);
  std::vector<std::string> sorted;
  for (std::size_t i : order) sorted.push_back(texts[i]);
  // Case is ignored (ties keep their order), accents sort next to their base letter.
  EXPECT_EQ(sorted,
            (std::vector<std::string>{"A", "Apfel", "apfel", "äpfel", "Ärger", "b", "zebra"}));
}

// Random texts over a small alphabet of letters that collate alike or next to each other, so
// that many keys are equal or share long beginnings: enough of them for the sort to run in
// several pieces and merge them.
std::vector<std::string> randomTexts(std::size_t n, unsigned seed) {
  static const char* const letters[] = {"a", "A",      "\u00E4", "\u00C4", "b",
                                        "e", "\u00E9", "\u00C9", "ss",     "\u00DF",
                                        " ", "(",      "-",      "1",      "z"};
  std::mt19937 random(seed);
  std::vector<std::string> texts(n);
  for (std::string& text : texts)
    for (std::size_t length = random() % 7; length > 0; --length)
      text += letters[random() % std::size(letters)];
  return texts;
}

// The order as one key per text and a stable sort give it.
std::vector<std::size_t> straightforwardOrder(const std::vector<std::string>& texts) {
  std::vector<std::string> keys;
  for (const std::string& text : texts) keys.push_back(CollationKey(text));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

TEST(CollationTest, TheSortSideBySideGivesTheOrderOfAStableSortByKeys) {
  for (const std::size_t n : {0, 1, 2, 17, 5000, 40000, 70001}) {
    const std::vector<std::string> texts = randomTexts(n, static_cast<unsigned>(n));
    EXPECT_EQ(CollatedOrder(texts), straightforwardOrder(texts)) << n << " texts";
  }
}

}  // namespace
}  // namespace vocanto
