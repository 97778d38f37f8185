// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A card-text font as the learner chooses it (face, point size, weight, italic, script) and
// the 60-byte font record the card file keeps for it. A record read from a file may hold
// anything; the choice made of it is always one a window can show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/font_record.h"

namespace vocanto {

struct FontChoice {
  std::string face;
  int pointSize = 10;
  int weight = 400;  // 100 thin .. 400 normal .. 700 bold .. 900 black
  bool italic = false;
  std::uint8_t charSet = 0;  // the script: its code page decodes the texts shown in the font

  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The scripts card texts are written in: the character sets of the Windows code pages.
struct Script {
  const char* name;      // "Western", "Cyrillic", ...
  std::uint8_t charSet;  // 0, 204, ...
  const char* sample;    // a sample line in that script (UTF-8)
};
const std::vector<Script>& Scripts();
// The script of a character set; an unknown set counts as Western.
const Script& ScriptOfCharSet(std::uint8_t charSet);

inline constexpr int kSmallestChosenSize = 8, kLargestChosenSize = 12;
// Sizes a record from a file may ask for; beyond them the nearest is shown.
inline constexpr int kSmallestShownSize = 6, kLargestShownSize = 48;

// The record of a choice on a screen of `dotsPerInch`: the character height in pixels
// (negative), the weight, italic, the character set and the face (at most 31 bytes).
FontRecord RecordOfChoice(const FontChoice& choice, int dotsPerInch);
// The choice a record stands for on that screen. Bad values give sensible ones: no face gives
// an empty face (the window's sans-serif), a zero height 10 points, an absurd height the
// nearest shown size, a weight out of range the nearest one, an unknown character set Western.
FontChoice ChoiceOfRecord(const FontRecord& record, int dotsPerInch);
// The character height in pixels a record asks for on that screen, within the shown sizes.
int PixelHeightOfRecord(const FontRecord& record, int dotsPerInch);

}  // namespace vocanto
