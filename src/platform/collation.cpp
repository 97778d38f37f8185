// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace vocanto {

namespace {

// Turns texts into binary ICU sort keys and orders indices by them, so each text goes through the
// collator once and the sort compares plain bytes. All keys come from one shared collator, which
// lives until the program ends.
struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The root collator at secondary strength, opened once; null when ICU has no data, in which
// case keys are the texts' own bytes.
UCollator* rootCollator() {
  // A local static is initialised once even when several threads arrive together; a failed opening
  // is kept too and not tried again.
  static const std::unique_ptr<UCollator, CollatorCloser> kRootCollator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("", &status);
    if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorCloser>();
    ucol_setStrength(opened, UCOL_SECONDARY);
    return std::unique_ptr<UCollator, CollatorCloser>(opened);
  }();
  return kRootCollator.get();
}

}  // namespace

std::string CollationKey(std::string_view utf8) {
  UCollator* collator = rootCollator();
  if (collator == nullptr) return std::string(utf8);
  // UTF-16 needs no more units than UTF-8 has bytes; the extra one holds the terminator.
  std::u16string text(utf8.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return std::string(utf8);
  // A first guess at the size: three units give 28 bytes.
  std::string key(static_cast<std::size_t>(length) * 4 + 16, '\0');
  for (;;) {
    const int32_t needed =
        ucol_getSortKey(collator, text.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                        static_cast<int32_t>(key.size()));
    // ICU returns the full size needed, closing zero included, even when the buffer was too small;
    // the key is then enlarged and made again.
    if (needed <= static_cast<int32_t>(key.size())) {
      key.resize(needed > 0 ? static_cast<std::size_t>(needed - 1) : 0);  // without its zero
      return key;
    }
    key.resize(static_cast<std::size_t>(needed));
  }
}

std::vector<std::size_t> CollatedOrder(const std::vector<std::string>& utf8Texts) {
  std::vector<std::string> keys;
  keys.reserve(utf8Texts.size());
  for (const std::string& text : utf8Texts) keys.push_back(CollationKey(text));
  std::vector<std::size_t> order(utf8Texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // std::string compares bytes as unsigned, as sort keys require; stability keeps equal keys in
  // index order.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

}  // namespace vocanto
