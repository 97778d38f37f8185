// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/font_choice.h"

#include <algorithm>
#include <cstdint>

#include "platform/translation.h"

namespace vocanto {

const std::vector<Script>& Scripts() {
  static const std::vector<Script> kScripts = {
      {N_("Western"), 0, "AaBbYyZz \xC3\x84\xC3\xA4\xC3\x96\xC3\xB6\xC3\x9F\xC3\xA9"},
      {N_("Central European"), 238, "AaBbYyZz \xC4\x84\xC4\x85\xC4\x8C\xC4\x8D\xC5\x98\xC5\x99"},
      {N_("Cyrillic"), 204, "AaBb \xD0\x90\xD0\xB0\xD0\x91\xD0\xB1\xD0\xAF\xD1\x8F"},
      {N_("Greek"), 161, "AaBb \xCE\x91\xCE\xB1\xCE\x92\xCE\xB2\xCE\xA9\xCF\x89"},
      {N_("Turkish"), 162, "AaBbYyZz \xC4\x9E\xC4\x9F\xC5\x9E\xC5\x9F\xC4\xB0\xC4\xB1"},
      {N_("Baltic"), 186, "AaBbYyZz \xC4\x80\xC4\x81\xC4\x8C\xC4\x8D\xC5\xB2\xC5\xB3"},
      {N_("Hebrew"), 177, "AaBb \xD7\x90\xD7\x91\xD7\x92\xD7\x93"},
      {N_("Arabic"), 178, "AaBb \xD8\xA7\xD8\xA8\xD8\xAC\xD8\xAF"},
      {N_("Vietnamese"), 163, "AaBbYyZz \xC6\xAF\xC6\xB0\xC6\xA0\xC6\xA1\xC4\x90\xC4\x91"},
      {N_("Thai"), 222, "AaBb \xE0\xB8\x81\xE0\xB8\x82\xE0\xB8\x84\xE0\xB8\x87"},
  };
  return kScripts;
}

const Script& ScriptOfCharSet(std::uint8_t charSet) {
  for (const Script& s : Scripts())
    if (s.charSet == charSet) return s;
  return Scripts().front();
}

namespace {

// a * b / c rounded to the nearest, in 64 bits so no record value can overflow.
std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t n = a * b;
  return n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
}

int sanePerInch(int dotsPerInch) {
  return dotsPerInch > 0 && dotsPerInch < 10000 ? dotsPerInch : 96;
}

}  // namespace

FontRecord RecordOfChoice(const FontChoice& choice, int dotsPerInch) {
  FontRecord record;
  const int size = std::clamp(choice.pointSize, kSmallestShownSize, kLargestShownSize);
  record.SetHeight(static_cast<std::int32_t>(-scaled(size, sanePerInch(dotsPerInch), 72)));
  record.SetWeight(std::clamp(choice.weight, 100, 900));
  record.bytes[FontRecord::kItalic] = choice.italic ? 1 : 0;
  record.bytes[FontRecord::kCharSet] = ScriptOfCharSet(choice.charSet).charSet;
  record.bytes[FontRecord::kQuality] = 1;  // draft: as the screen shows it
  record.SetFaceName(choice.face);
  return record;
}

// Kept safe: a record from a file may hold any height; the font shown is always a readable size.
int PixelHeightOfRecord(const FontRecord& record, int dotsPerInch) {
  const int perInch = sanePerInch(dotsPerInch);
  const std::int64_t height = record.Height();
  const std::int64_t smallest = scaled(kSmallestShownSize, perInch, 72);
  const std::int64_t largest = scaled(kLargestShownSize, perInch, 72);
  if (height == 0) return static_cast<int>(scaled(10, perInch, 72));
  // A negative height is the character height; a positive one the cell height, whose
  // character height is about four fifths of it.
  const std::int64_t pixels = height < 0 ? -height : scaled(height, 4, 5);
  return static_cast<int>(std::clamp(pixels, smallest, largest));
}

// Kept safe: the face stops at the record's end, an unknown weight or character set is normal
// and Western.
FontChoice ChoiceOfRecord(const FontRecord& record, int dotsPerInch) {
  FontChoice choice;
  choice.face = record.FaceName();
  choice.pointSize = static_cast<int>(
      scaled(PixelHeightOfRecord(record, dotsPerInch), 72, sanePerInch(dotsPerInch)));
  const std::int32_t weight = record.Weight();
  choice.weight =
      weight <= 0 ? 400 : std::min<std::int32_t>(std::max<std::int32_t>(weight, 100), 900);
  choice.italic = record.Italic();
  choice.charSet = ScriptOfCharSet(record.CharSet()).charSet;
  return choice;
}

}  // namespace vocanto
