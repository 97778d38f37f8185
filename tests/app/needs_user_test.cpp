// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/needs_user.h"

#include <gtest/gtest.h>

#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

TEST(NeedsUser, NoCardFileNameMeansNoUserAndTheCommandStartsOnlyWithOne) {
  const struct {
    const char* before;  // the card file name
    const char* made;    // what the new-user dialog leaves, when it comes
    bool asked;
    bool starts;
  } cases[] = {
      {"UV0.VKT", "", false, true},
      {"", "", true, false},  // declined (or a name refused)
      {"", "UV100.VKT", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " / " + c.made);
    testing::TestState s;
    Global& g = s.global;
    g.cardFileName = c.before;
    // A user name alone is no user: his cards would still have no file.
    g.currentUserName = "Anna";
    bool asked = false;
    EXPECT_EQ(UserForNewCards(g,
                              [&] {
                                asked = true;
                                g.cardFileName = c.made;
                              }),
              c.starts);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(HasUser(g), c.starts);
  }
}

}  // namespace
}  // namespace vocanto
