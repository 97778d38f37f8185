// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the card file reader, as a card file of any stream version, then
// saves what came back and reads that again. The cards decoded in parts side by side must be
// what decoding them one after another gives.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "app/user_card_file.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "state/global.h"
#include "store/card_file.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  if (!condition) std::abort();
}

// After any load: the counters count every card once per direction, values in range.
void checkLoaded(Global& g) {
  check(g.statistics != nullptr);
  const int sum = std::accumulate(g.counters.begin(), g.counters.end(), 0);
  check(static_cast<std::size_t>(sum) == 2 * g.cards.Size());
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& card = g.cards.At(i);
    check(card.GetForeignSet().compartment >= 0 && card.GetForeignSet().compartment <= 5);
    check(card.GetMotherSet().compartment >= 6 && card.GetMotherSet().compartment <= 11);
  }
}

std::string encoded(const DecodedCardFile& file) {
  std::string bytes;
  check(EncodeCardFile(file.header, file.statistics.get(), file.cards, AppendingTo(bytes)).ok());
  return bytes;
}

void checkInParts(std::string_view bytes) {
  const DecodedCardFile serial = DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, 0);
  const DecodedCardFile parts = DecodeCardFile(bytes, CardFileHeader{}, kHeaderStringBuffer, 1);
  check(parts.status == serial.status && parts.onlyBytesLeftOver == serial.onlyBytesLeftOver &&
        parts.cards.Size() == serial.cards.Size() && parts.valueCounts == serial.valueCounts);
  if (serial.status.kind() != Status::Kind::unregisteredType)
    check(encoded(parts) == encoded(serial));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkInParts(bytes);
  const CardFileLoad load = LoadCardFileBytes(g, bytes);
  checkLoaded(g);
  if (load.status.kind() == Status::Kind::unregisteredType) return 0;

  // What the program saves it must read back whole, with the same cards.
  const std::string saved = SerializeCardFile(g);
  Global again(clock, keyboards);
  const CardFileLoad reload = LoadCardFileBytes(again, saved);
  check(reload.status.ok());
  checkLoaded(again);
  check(again.cards.Size() == g.cards.Size());
  check(again.counters == g.counters);
  return 0;
}
