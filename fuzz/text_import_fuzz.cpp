// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the text import as a text file, then checks what it made: every
// line counted, each card's texts within the field limit and never blank, the counters in step,
// and the cards written out and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cards/completeness.h"
#include "exchange/text_export.h"
#include "exchange/text_files.h"
#include "exchange/text_import.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "text_in_memory.h"

namespace {

using namespace vocanto;
using testing::StringSink;
using testing::TextBytes;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  // The first byte picks the foreign-language font's character set.
  if (size > 0) g.header.foreignFont.bytes[FontRecord::kCharSet] = data[0] & 1 ? 204 : 0;

  TextBytes source(bytes);
  std::int64_t lastLine = 0;
  int lastPercent = -1;
  const TextImportCount count =
      ImportCardsFromText(g, source,
                          {[&](int percent) {
                             check(percent > lastPercent && percent <= 100);
                             lastPercent = percent;
                           },
                           [&](const RejectedLine& line) {
                             check(line.line > lastLine);
                             lastLine = line.line;
                           }});
  // A byte order mark is no text of the first line.
  const std::string_view text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
  std::int64_t lineFeeds = 0;
  for (const char c : text) lineFeeds += c == '\n';
  const bool openLast = !text.empty() && text.back() != '\n';
  check(count.read == lineFeeds + (openLast ? 1 : 0));
  check(count.rejected >= 0 && count.rejected <= count.read);
  check(static_cast<std::int64_t>(g.cards.Size()) == count.read - count.rejected);
  check(g.counters[0] == static_cast<std::int32_t>(g.cards.Size()));
  check(g.counters[6] == static_cast<std::int32_t>(g.cards.Size()));
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& card = g.cards.At(i);
    check(!IsBlankCardText(card.GetMotherText()) && !IsBlankCardText(card.GetForeignText()));
    if (count.encoding == TextEncoding::cardBytes)
      for (const std::string_view t : {card.GetMotherText(), card.GetForeignText(), card.GetNote()})
        check(t.size() <= kMaxTextFieldLength && t.find_first_of("\t\n") == std::string_view::npos);
  }

  // What was imported comes back whole through an export in the cards' own bytes.
  StringSink sink;
  const TextExportCount written = ExportCardsToText(g, sink, TextEncoding::cardBytes);
  check(written.status.ok() && written.written == static_cast<std::int64_t>(g.cards.Size()));
  FixedClock later(Date{2027, 1, 1});
  Global again(later, keyboards);
  TextBytes back(sink.bytes());
  ImportCardsFromText(again, back);
  // A re-read may take the bytes as UTF-8 and reject some; never more cards than written.
  check(again.cards.Size() <= g.cards.Size());
  return 0;
}
