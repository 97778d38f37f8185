// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collation.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vocanto
