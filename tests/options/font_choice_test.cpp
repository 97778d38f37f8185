// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/font_choice.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/code_page.h"

namespace vocanto {
namespace {

// Checks the conversion between a font choice, whose size is in points, and a font record with the
// Windows fields, whose height is in pixels. A choice goes through RecordOfChoice and comes back
// through ChoiceOfRecord at the same resolution, which both calls need because the point size is
// worked out from the pixel height. Records with odd heights, weights, character sets or face
// names must still give a choice that can be shown.
TEST(FontChoice, EveryChoiceComesBackFromItsRecord) {
  // 72 is the tightest resolution: one point is one pixel there. Below it, neighbouring sizes
  // could share a pixel height and would not come back.
  for (int dpi : {72, 96, 120, 144, 192}) {
    for (int size = kSmallestChosenSize; size <= kLargestChosenSize; ++size) {
      for (const Script& script : Scripts()) {
        const FontChoice choice{"DejaVu Sans", size, 700, true, script.charSet};
        const FontRecord record = RecordOfChoice(choice, dpi);
        EXPECT_EQ(ChoiceOfRecord(record, dpi), choice) << dpi << " dpi, " << size << " pt";
        EXPECT_EQ(record.CharSet(), script.charSet);
      }
    }
  }
}

TEST(FontChoice, RecordHasTheWindowsFields) {
  const FontRecord record = RecordOfChoice({"Arial", 10, 400, false, 204}, 96);
  // 10 * 96 / 72 is 13.33, which becomes 13. The minus sign marks a character height, as in a
  // Windows LOGFONT; a positive one is a cell height.
  EXPECT_EQ(record.Height(), -13);  // 10 points at 96 dots per inch
  EXPECT_EQ(record.Weight(), 400);
  EXPECT_FALSE(record.Italic());
  EXPECT_EQ(record.FaceName(), "Arial");
  EXPECT_STREQ(CodePageOfCharSet(record.CharSet()), "CP1251");
  // The default record of a new user reads as 10 points at that resolution.
  EXPECT_EQ(ChoiceOfRecord(DefaultCardFont(), 96).pointSize, 10);
}

TEST(FontChoice, RecordsFromFilesGiveShowableChoices) {
  const auto withHeight = [](std::int32_t height) {
    FontRecord r = DefaultCardFont();
    r.SetHeight(height);
    return r;
  };
  // The lowest 32-bit value has no positive counterpart, so a plain change of sign would overflow.
  const struct {
    const char* what;
    FontRecord record;
    int pointSize;
  } cases[] = {
      {"zero height", withHeight(0), 10},
      {"cell height", withHeight(16), 10},  // character height 13 pixels
      {"huge", withHeight(-100000), kLargestShownSize},
      {"lowest", withHeight(std::numeric_limits<std::int32_t>::min()), kLargestShownSize},
      {"highest", withHeight(std::numeric_limits<std::int32_t>::max()), kLargestShownSize},
      {"tiny", withHeight(-1), kSmallestShownSize},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChoiceOfRecord(c.record, 96).pointSize, c.pointSize) << c.what;

  FontRecord odd = DefaultCardFont();
  // The fill leaves no terminating zero, so the reader has to stop by the length of the field.
  std::fill(odd.bytes.begin() + FontRecord::kFaceName, odd.bytes.end(), std::uint8_t{'A'});
  odd.SetWeight(-5);
  odd.bytes[FontRecord::kCharSet] = 77;  // no such character set
  const FontChoice choice = ChoiceOfRecord(odd, 96);
  EXPECT_EQ(choice.face, std::string(31, 'A'));  // never past the record's face field
  EXPECT_EQ(choice.weight, 400);
  EXPECT_EQ(choice.charSet, 0);
  EXPECT_STREQ(CodePageOfCharSet(odd.CharSet()), "CP1252");
  // A weight above the range is cut to 900, whereas the -5 before it became the normal 400 and not
  // the nearest bound.
  odd.SetWeight(5000);
  EXPECT_EQ(ChoiceOfRecord(odd, 96).weight, 900);
}

}  // namespace
}  // namespace vocanto
