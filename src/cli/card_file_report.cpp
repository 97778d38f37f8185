// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/card_file_report.h"

#include <charconv>

#include "state/global.h"

namespace vocanto {

// Turns a loaded card file into tab-separated text, one record a line. CardFileReport builds a
// Line for each record; every << adds a tab and a value, and texts pass through EscapeText, so a
// tab or line break inside a card cannot split its record. The cards are walked with the cursor
// that g.cards itself holds, so the report resets it before and after. ParseIsoDate stands apart:
// it checks the form of a date first, then its digits, then the calendar.
std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {
// The line feed is written by the destructor, so a record ends when its Line dies: a temporary at
// the end of its statement, a named one at the end of its block. Copying is deleted because a copy
// would end the line twice.
class Line {
 public:
  Line(std::string& out, const char* name) : out_(out) { out_ += name; }
  ~Line() { out_ += '\n'; }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  Line& operator<<(std::int64_t n) {
    out_ += '\t';
    out_ += std::to_string(n);
    return *this;
  }
  Line& operator<<(std::string_view text) {
    out_ += '\t';
    out_ += EscapeText(text);
    return *this;
  }

 private:
  std::string& out_;
};
}  // namespace

std::string CardFileReport(Global& g) {
  std::string out;
  Line(out, "format") << g.header.formatWord;
  Line(out, "count") << g.header.cardCount;
  Line(out, "banner") << g.header.banner;
  Line(out, "options") << g.header.learningDelay
                       << static_cast<std::int32_t>(g.header.trainingLanguage)
                       << static_cast<std::int32_t>(g.header.lastTrainingKind)
                       << g.header.barDefinition << g.header.barOffsetX << g.header.barOffsetY
                       << g.header.stripFlag << g.header.barSwitchedOn;
  Line(out, "layouts") << g.header.motherLayoutName << g.header.foreignLayoutName;
  {
    // The braces end this record before the first "stat" line starts; with a longer life its line
    // feed would land after them.
    Line counters(out, "counters");
    for (std::int32_t c : g.counters) counters << c;
  }
  for (std::size_t i = 0; i < g.statistics->days.size(); ++i) {
    const DayRecord& r = g.statistics->days[i];
    // Days numbered 0 are skipped, but the index printed below still tells which slot a record
    // came from.
    if (r.day == 0) continue;
    Line stat(out, "stat");
    stat << static_cast<std::int64_t>(i) << r.day << r.month << r.year;
    for (std::int32_t n : r.answered) stat << n;
    for (std::int32_t n : r.right) stat << n;
    for (std::int32_t n : r.stock) stat << n;
    stat << r.newToday << r.total;
  }
  g.cards.ResetCursor();
  while (TCards* card = g.cards.NextCard()) {
    Line(out, "card") << card->GetForeignText() << card->GetMotherText() << card->GetNote()
                      << card->GetForeignSet().compartment << card->GetForeignSet().wrongFlag
                      << std::int64_t{card->GetForeignSet().dueDay}
                      << card->GetMotherSet().compartment << card->GetMotherSet().wrongFlag
                      << std::int64_t{card->GetMotherSet().dueDay};
  }
  g.cards.ResetCursor();
  return out;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // from_chars stops quietly at the first character that is no digit, so "1x" would read as 1;
  // comparing `end` with the field's end refuses it.
  auto number = [&](std::size_t at, std::size_t len, int& value) {
    const char* begin = text.data() + at;
    const auto [end, ec] = std::from_chars(begin, begin + len, value);
    return ec == std::errc() && end == begin + len;
  };
  Date date;
  if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day))
    return std::nullopt;
  if (!IsValidDate(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

}  // namespace vocanto
