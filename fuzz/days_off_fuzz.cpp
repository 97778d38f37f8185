// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the days-off walk as the days-off file, with cycles and a start day
// taken from the first bytes, and checks that the cycles come out bounded.
//
// Input: byte 0 chooses for each of the four cycles whether it is a small number (one signed
// byte) or any 32-bit number; bytes 1..16 are the cycles, bytes 17..18 the start day, bytes
// 19..26 entries 0 and 5; the rest is the file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/day_number.h"
#include "training/cycles.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t kHeader = 27;

std::int32_t word(const std::uint8_t* data) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  std::int32_t w;
  std::memcpy(&w, &v, sizeof w);
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::int32_t, 6> cycles{0, 1, 3, 7, 14, 0};
  DayNumber today = DayNumberOf(Date{2026, 12, 22});
  std::string_view file(reinterpret_cast<const char*>(data), size);
  if (size >= kHeader) {
    for (std::size_t k = 1; k <= 4; ++k) {
      const std::uint8_t* at = data + 1 + 4 * (k - 1);
      cycles[k] = (data[0] >> k) & 1 ? static_cast<std::int8_t>(at[0]) : word(at);
    }
    // From 2000 to about 2700, so that the start may also lie beyond 2500.
    today = DayNumberOf(Date{2000, 1, 1}) + 4u * (data[17] | (data[18] << 8));
    cycles[0] = word(data + 19);
    cycles[5] = word(data + 23);
    file.remove_prefix(kHeader);
  }
  const std::array<std::int32_t, 6> configured = cycles;

  AdjustCyclesForDaysOff(cycles, today, file);

  check(cycles[0] == configured[0] && cycles[5] == configured[5]);
  // Every listed day lengthens a cycle by at most one day, and a file has fewer date lines than
  // bytes; cycles settle one a day, each at least as long as configured and at least 1.
  std::int64_t longestSoFar = 0;
  for (std::size_t k = 1; k <= 4; ++k) {
    const std::int64_t wanted = std::max<std::int64_t>(configured[k], 1);
    longestSoFar = std::max(longestSoFar, wanted);
    const std::int64_t bound = std::min<std::int64_t>(
        kLongestCycle, longestSoFar + static_cast<std::int64_t>(k - 1 + file.size()));
    check(cycles[k] >= wanted && cycles[k] <= bound);
    if (k > 1) check(cycles[k] > cycles[k - 1] || cycles[k] == kLongestCycle);
  }
  return 0;
}
