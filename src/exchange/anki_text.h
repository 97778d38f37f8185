// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Anki's notes in plain text, the file Anki and its phone apps import and export: UTF-8, header
// lines at the top ("#separator:tab", "#html:true", "#columns:...", "#deck:...",
// "#tags column:3", ...), then a note a row, its fields split by the separator and quoted with
// doubled quotes where they hold the separator, a quote or a line break. Pure: bytes to rows and
// rows to bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

struct AnkiRow {
  std::int64_t line = 0;            // where the row begins, counted from 1
  std::vector<std::string> fields;  // the note's fields in order, special columns left out
};

struct AnkiNotes {
  char separator = '\t';
  bool html = false;
  std::string deck;
  std::vector<AnkiRow> rows;
};

// Whether bytes begin as Anki's notes text does: a header line Anki writes.
bool LooksLikeAnkiText(std::string_view head);

// The rows of a file, the header lines obeyed: the separator (named, as "tab", "comma",
// "semicolon", "space", "pipe", "colon", or the character itself; without one the first row
// tells), the columns that hold tags, note types, decks or ids left out of the fields, and with
// "#html:true" each field's tags and entities turned into text, "<br>" into a line break.
// Blank rows are passed over. A line break inside a field is kept as CR LF.
AnkiNotes ParseAnkiText(std::string_view bytes);

// HTML as text: "<br>" (and "<br/>", "<div>" after text) become CR LF, other tags go, the
// entities of markup, "&nbsp;" and numeric references become their characters.
std::string AnkiHtmlToText(std::string_view html);

// The header of a file of the program: tab-separated, plain text (no HTML), three columns.
std::string AnkiTextHeader(std::string_view deck);
// One note as a row of that file, ending with a line feed.
void AppendAnkiRow(std::string& out, const std::vector<std::string_view>& fields);

}  // namespace vocanto
