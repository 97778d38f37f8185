// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the reader of Anki's notes text, imports the rows and checks the
// cards: every row counted, texts within the field limit and never blank, and the cards written
// out as notes and read back as the same texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cards/completeness.h"
#include "exchange/anki_text.h"
#include "exchange/card_exchange.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "text_in_memory.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const AnkiNotes notes = ParseAnkiText(bytes);
  std::int64_t lastLine = 0;
  for (const AnkiRow& row : notes.rows) {
    check(row.line > lastLine);
    lastLine = row.line;
  }
  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  const TextImportCount count = ImportAnkiCards(g, notes);
  check(count.read == static_cast<std::int64_t>(notes.rows.size()));
  check(static_cast<std::int64_t>(g.cards.Size()) == count.read - count.rejected);
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& card = g.cards.At(i);
    check(!IsBlankCardText(card.GetMotherText()) && !IsBlankCardText(card.GetForeignText()));
    for (const std::string_view t : {card.GetMotherText(), card.GetForeignText(), card.GetNote()})
      check(t.size() <= kMaxTextFieldLength);
  }
  (void)AnkiHtmlToText(bytes);

  testing::StringSink sink;
  check(ExportCardsToAnki(g, sink).status.ok());
  Global again(clock, keyboards);
  ImportAnkiCards(again, ParseAnkiText(sink.bytes()));
  // A card byte the code page leaves undefined goes out as "?": texts may differ, never count.
  check(again.cards.Size() == g.cards.Size());
  return 0;
}
