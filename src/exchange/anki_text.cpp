// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/anki_text.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace vocanto {

namespace {

// Reads Anki's notes text into rows of fields and writes such text. Reading goes in one direction:
// the leading header lines set the separator, the markup flag and the columns to drop, then the
// rest is split into rows in one pass. Columns are dropped and markup is turned into text only
// after the split, when the fields are whole and their quotes are gone. For writing, the caller
// takes the header once and appends rows to the same string; the quoting there mirrors what the
// splitter undoes.
bool startsWithCaseless(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Each key holds its colon, so a line that matches one surely has a colon for ParseAnkiText to
// find. Keys that it does not act on are listed too: their lines must be passed over and not read
// as notes.
constexpr std::string_view kHeaderKeys[] = {
    "#separator:",       "#html:",        "#columns:",     "#deck:",
    "#notetype:",        "#tags:",        "#tags column:", "#deck column:",
    "#notetype column:", "#guid column:", "#if matches:",
};

bool isHeaderLine(std::string_view line) {
  for (std::string_view key : kHeaderKeys)
    if (startsWithCaseless(line, key)) return true;
  return false;
}

char separatorNamed(std::string_view value) {
  const std::string name = lower(trimmed(value));
  if (name == "tab") return '\t';
  if (name == "comma") return ',';
  if (name == "semicolon") return ';';
  if (name == "space") return ' ';
  if (name == "pipe") return '|';
  if (name == "colon") return ':';
  if (name.size() == 1) return name[0];
  // A bare tab or blank is trimmed to an empty name above, so the untrimmed value is looked at
  // here.
  if (value == "\t" || value == " ") return value[0];
  return '\t';
}

void appendUtf8(std::string& out, std::uint32_t c) {
  // Zero, surrogates and values past the end of Unicode have no valid UTF-8 form here and become
  // U+FFFD.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9, for example: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character an entity at `text` (after its "&") names, and how many bytes it takes up to
// and with its ";"; 0 when it is none the reader knows.
std::size_t entityAt(std::string_view text, std::string& out) {
  const std::size_t end = text.find(';');
  // The bound keeps a lone "&" in running text from pairing with a semicolon far behind it.
  if (end == std::string_view::npos || end > 10) return 0;
  const std::string_view name = text.substr(0, end);
  static const std::pair<std::string_view, std::uint32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [entity, c] : kNamed)
    if (name == entity) {
      appendUtf8(out, c);
      return end + 1;
    }
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    std::uint32_t value = 0;
    for (const char c : digits) {
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return 0;
      // Held at 0x110000, one past the last code point, so a long row of digits cannot overflow;
      // appendUtf8 then writes U+FFFD.
      value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d),
                                      0x110000);
    }
    appendUtf8(out, value);
    // Counts the semicolon but not the "&": "#xE9;" takes 5 bytes.
    return end + 1;
  }
  return 0;
}

// Splits the rows after the header, fields quoted as a comma-separated file quotes them.
void splitRows(std::string_view bytes, std::size_t at, std::int64_t line, AnkiNotes& notes) {
  AnkiRow row;
  std::string field;
  bool quoted = false, fieldStarted = false, rowHasText = false;
  row.line = line;
  const auto endField = [&] {
    row.fields.push_back(std::move(field));
    field.clear();
    fieldStarted = false;
  };
  // Callers raise `line` before this, so the next row gets the number of the line it begins on. A
  // row without text is dropped but still resets the state.
  const auto endRow = [&] {
    endField();
    if (rowHasText) notes.rows.push_back(std::move(row));
    row = AnkiRow{};
    row.line = line;
    rowHasText = false;
  };
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quotes stands for one quote; the second is skipped so that it
        // does not end the field.
        if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          quoted = false;
        }
      } else if (c == '\n') {
        ++line;
        // Makes every line break in a quoted field CR LF, without doubling a CR that is already
        // there.
        if (field.empty() || field.back() != '\r') field += '\r';
        field += '\n';
      } else {
        field += c;
      }
      continue;
    }
    // A quote opens a quoted field only as its first character; later ones, as in 5" pipe, are
    // plain text.
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
      rowHasText = true;
    } else if (c == notes.separator) {
      endField();
      rowHasText = true;
    } else if (c == '\n') {
      ++line;
      if (!field.empty() && field.back() == '\r') field.pop_back();
      endRow();
    } else {
      field += c;
      fieldStarted = true;
      // Blanks and a CR alone leave the row blank. A separator or an opening quote counts as text,
      // so a row of empty fields is kept.
      if (c != '\r' && c != ' ') rowHasText = true;
    }
  }
  // The last row may lack its line feed. Pending fields count as well, so "a", separator, end of
  // file still gives two fields.
  if (fieldStarted || !row.fields.empty()) {
    if (!field.empty() && field.back() == '\r') field.pop_back();
    endRow();
  }
}

}  // namespace

bool LooksLikeAnkiText(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  return isHeaderLine(head);
}

AnkiNotes ParseAnkiText(std::string_view bytes) {
  AnkiNotes notes;
  std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::int64_t line = 1;
  bool separatorGiven = false;
  std::set<std::size_t> special;  // columns counted from 0
  while (at < bytes.size() && bytes[at] == '#') {
    // Without a line feed the search gives npos, which is cut to the end of the bytes.
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    const std::string_view text = bytes.substr(at, end - at);
    if (!isHeaderLine(text)) break;
    const std::size_t colon = text.find(':');
    const std::string key = lower(text.substr(1, colon - 1));
    std::string_view value = text.substr(colon + 1);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (key == "separator") {
      notes.separator = separatorNamed(value);
      separatorGiven = true;
    } else if (key == "html") {
      notes.html = lower(trimmed(value)) == "true";
    } else if (key == "deck") {
      notes.deck = std::string(trimmed(value));
    } else if (key.ends_with(" column")) {
      const long column = std::strtol(std::string(trimmed(value)).c_str(), nullptr, 10);
      // Anki counts columns from 1, the fields here from 0: "#tags column:3" drops index 2. Text
      // that is no number reads as 0 and is ignored.
      if (column >= 1 && column <= 1000) special.insert(static_cast<std::size_t>(column - 1));
    }
    // Lands one past the end when the header's last line has no line feed, so later uses of `at`
    // are clamped to the size.
    at = end + 1;
    ++line;
  }
  if (!separatorGiven) {
    // As Anki guesses: the first of these the first row holds.
    const std::string_view first =
        bytes.substr(std::min(at, bytes.size()), bytes.find('\n', at) - std::min(at, bytes.size()));
    // The order decides: a first row with both a comma and a tab is split at the tab.
    for (const char candidate : {'\t', '|', ';', ':', ','})
      if (first.find(candidate) != std::string_view::npos) {
        notes.separator = candidate;
        break;
      }
  }
  splitRows(bytes, std::min(at, bytes.size()), line, notes);
  for (AnkiRow& row : notes.rows) {
    if (!special.empty()) {
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < row.fields.size(); ++i)
        if (special.count(i) == 0) kept.push_back(std::move(row.fields[i]));
      row.fields = std::move(kept);
    }
    if (notes.html)
      for (std::string& field : row.fields) field = AnkiHtmlToText(field);
  }
  return notes;
}

std::string AnkiHtmlToText(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      // A "<" that is never closed is no tag: the rest is kept as it stands.
      if (end == std::string_view::npos) {
        out += html.substr(i);
        break;
      }
      // Trailing slashes and blanks go, so "br/" and "br /" both read as "br"; attributes are cut
      // off after the first blank.
      std::string tag = lower(html.substr(i + 1, end - i - 1));
      while (!tag.empty() && (tag.back() == '/' || tag.back() == ' ')) tag.pop_back();
      const std::string name = tag.substr(0, tag.find(' '));
      // Only opening blocks break the line, and not at the start: "<div>a</div><div>b</div>"
      // becomes a, CR LF, b.
      if (name == "br" || ((name == "div" || name == "p") && !out.empty())) out += "\r\n";
      i = end;
    } else if (c == '&') {
      // An unknown entity takes 0 bytes and its "&" stays as text.
      const std::size_t taken = entityAt(html.substr(i + 1), out);
      if (taken == 0)
        out += c;
      else
        i += taken;
    } else if (c == '\n') {
      // A line break in HTML's source is a blank.
      if (!out.empty() && out.back() == '\r') out.pop_back();
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string AnkiTextHeader(std::string_view deck) {
  std::string header = "#separator:tab\n#html:false\n#columns:Front\tBack\tNote\n";
  if (!deck.empty()) {
    header += "#deck:";
    header += deck;
    header += '\n';
  }
  return header;
}

void AppendAnkiRow(std::string& out, const std::vector<std::string_view>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '\t';
    const std::string_view field = fields[i];
    // A first field beginning with "#" is quoted so that its row starts with a quote and cannot be
    // taken for a header line when read back.
    const bool quote = field.find_first_of("\t\"\r\n") != std::string_view::npos ||
                       (i == 0 && field.starts_with("#"));
    if (!quote) {
      out += field;
      continue;
    }
    out += '"';
    for (const char c : field) {
      // Doubles each quote: a"b is written as "a""b".
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
}

}  // namespace vocanto
