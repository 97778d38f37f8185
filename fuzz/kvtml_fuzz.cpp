// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the KVTML reader, then imports what it read with its first two
// identifiers and checks the cards: every entry counted, texts within the field limit and never
// blank, compartments and counters in step, and the cards written out and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cards/completeness.h"
#include "exchange/card_exchange.h"
#include "exchange/kvtml.h"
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
  KvtmlDocument document;
  if (!ParseKvtml(bytes, document).ok()) return 0;
  for (const KvtmlLesson& lesson : document.lessons)
    for (const std::size_t entry : lesson.entries) check(entry < document.entries.size());
  if (document.identifiers.size() < 2) return 0;
  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  g.cycles = {0, 1, 3, 7, 14, 0};
  if (size > 0) g.header.foreignFont.bytes[FontRecord::kCharSet] = data[size - 1] & 1 ? 204 : 0;
  const std::string mother = document.identifiers[0].id;
  const std::string foreign = document.identifiers[1].id;
  const TextImportCount count = ImportKvtmlCards(g, document, mother, foreign);
  check(count.read == static_cast<std::int64_t>(document.entries.size()));
  check(static_cast<std::int64_t>(g.cards.Size()) == count.read - count.rejected);
  CompartmentCounters counted{};
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& card = g.cards.At(i);
    check(!IsBlankCardText(card.GetMotherText()) && !IsBlankCardText(card.GetForeignText()));
    for (const std::string_view t : {card.GetMotherText(), card.GetForeignText(), card.GetNote()})
      check(t.size() <= kMaxTextFieldLength);
    const std::int32_t f = card.GetCompartment(Direction::foreign),
                       m = card.GetCompartment(Direction::mother);
    check(f >= 0 && f <= 5 && m >= 6 && m <= 11);
    check(card.GetDueDay(Direction::mother) >= g.clock.TodayNumber() &&
          card.GetDueDay(Direction::foreign) >= g.clock.TodayNumber());
    ++counted[static_cast<std::size_t>(f)];
    ++counted[static_cast<std::size_t>(m)];
  }
  check(counted == g.counters);
  (void)WordListOfKvtml(document, mother, foreign);

  testing::StringSink sink;
  const TextExportCount written = ExportCardsToKvtml(g, sink);
  check(written.status.ok() && written.written == static_cast<std::int64_t>(g.cards.Size()));
  KvtmlDocument back;
  check(ParseKvtml(sink.bytes(), back).ok());
  check(back.entries.size() == g.cards.Size());
  Global again(clock, keyboards);
  again.cycles = g.cycles;
  again.header.foreignFont = g.header.foreignFont;
  // A control character XML cannot hold goes out as a blank, which may leave a text blank: only
  // such an entry may be rejected when read back.
  const TextImportCount reread = ImportKvtmlCards(again, back, "0", "1");
  check(reread.read == static_cast<std::int64_t>(g.cards.Size()));
  if (reread.rejected == 0) check(again.counters == g.counters);
  return 0;
}
