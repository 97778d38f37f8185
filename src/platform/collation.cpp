// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/side_by_side.h"

namespace vocanto {

namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using OwnedCollator = std::unique_ptr<UCollator, CollatorCloser>;

// The root collator at secondary strength, opened once; null when ICU has no data, in which
// case keys are the texts' own bytes.
UCollator* rootCollator() {
  static const OwnedCollator kRootCollator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("", &status);
    if (U_FAILURE(status)) return OwnedCollator();
    ucol_setStrength(opened, UCOL_SECONDARY);
    return OwnedCollator(opened);
  }();
  return kRootCollator.get();
}

// A collator of its own for a thread that makes keys beside others.
OwnedCollator collatorForThread() {
  UCollator* root = rootCollator();
  if (root == nullptr) return OwnedCollator();
  UErrorCode status = U_ZERO_ERROR;
  UCollator* clone = ucol_clone(root, &status);
  if (U_FAILURE(status)) return OwnedCollator();
  return OwnedCollator(clone);
}

// Makes keys with one collator, keeping its buffers from text to text.
class KeyMaker {
 public:
  explicit KeyMaker(const UCollator* collator) : collator_(collator) {}

  // Appends the key of `utf8` to `out`.
  void append(std::string_view utf8, std::string& out) {
    if (collator_ == nullptr) {
      out += utf8;
      return;
    }
    if (text_.size() < utf8.size() + 1) text_.resize(utf8.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(text_.data(), static_cast<int32_t>(text_.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
      out += utf8;
      return;
    }
    // Most keys fit the scratch buffer; a longer one is made again in a buffer of its size.
    const int32_t needed = ucol_getSortKey(collator_, text_.data(), length, scratch_.data(),
                                           static_cast<int32_t>(scratch_.size()));
    if (needed > static_cast<int32_t>(scratch_.size())) {
      std::vector<uint8_t> large(static_cast<std::size_t>(needed));
      ucol_getSortKey(collator_, text_.data(), length, large.data(), needed);
      out.append(reinterpret_cast<const char*>(large.data()), large.size() - 1);
    } else if (needed > 0) {
      out.append(reinterpret_cast<const char*>(scratch_.data()),
                 static_cast<std::size_t>(needed - 1));  // without its zero
    }
  }

 private:
  const UCollator* collator_;
  std::u16string text_;
  std::array<uint8_t, 512> scratch_;
};

// A text's place in a sort: the first eight bytes of its key (big-endian, padded with zeros)
// decide most comparisons without touching the key itself.
struct SortItem {
  std::uint64_t prefix;
  std::uint32_t index;
};

std::uint64_t prefixOf(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

}  // namespace

std::string CollationKey(std::string_view utf8) {
  std::string key;
  KeyMaker(rootCollator()).append(utf8, key);
  return key;
}

std::vector<std::size_t> CollatedOrder(
    std::size_t n, const std::function<void(std::size_t, std::string&)>& textOf) {
  struct KeyView {
    const char* data;
    std::uint32_t size;
    std::string_view view() const { return {data, size}; }
  };
  std::vector<KeyView> keys(n);
  std::vector<SortItem> items(n);
  // Equal keys go by index: a total order, so the pieces' sorts and merges keep ties in order.
  const auto before = [&keys](const SortItem& a, const SortItem& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int c = keys[a.index].view().compare(keys[b.index].view());
    return c != 0 ? c < 0 : a.index < b.index;
  };
  // Each piece keys its texts into a block of its own and sorts them, on a thread of its own.
  const std::size_t pieces = PiecesFor(n, 4096);
  std::vector<std::string> blocks(pieces);
  std::vector<std::size_t> bounds(pieces + 1);
  for (std::size_t p = 0; p <= pieces; ++p) bounds[p] = n * p / pieces;
  SideBySide(n, pieces, [&](std::size_t piece, std::size_t from, std::size_t to) {
    const OwnedCollator own = pieces > 1 ? collatorForThread() : OwnedCollator();
    KeyMaker maker(own ? own.get() : rootCollator());
    std::string& block = blocks[piece];
    block.reserve((to - from) * 24);
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
      textOf(i, text);
      maker.append(text, block);
      keys[i].size = static_cast<std::uint32_t>(block.size());  // its end, for now
    }
    std::size_t begin = 0;
    for (std::size_t i = from; i < to; ++i) {
      const std::size_t end = keys[i].size;
      keys[i] = KeyView{block.data() + begin, static_cast<std::uint32_t>(end - begin)};
      items[i] = SortItem{prefixOf(keys[i].view()), static_cast<std::uint32_t>(i)};
      begin = end;
    }
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(from),
              items.begin() + static_cast<std::ptrdiff_t>(to), before);
  });
  // The sorted runs merged in pairs, the pairs of a round side by side.
  std::vector<SortItem> merged(pieces > 1 ? n : 0);
  while (bounds.size() > 2) {
    const std::size_t runs = bounds.size() - 1, pairs = runs / 2;
    const auto at = [&bounds](std::size_t b) { return static_cast<std::ptrdiff_t>(bounds[b]); };
    SideBySide(pairs, pairs, [&](std::size_t pair, std::size_t, std::size_t) {
      std::merge(items.begin() + at(2 * pair), items.begin() + at(2 * pair + 1),
                 items.begin() + at(2 * pair + 1), items.begin() + at(2 * pair + 2),
                 merged.begin() + at(2 * pair), before);
    });
    if (runs % 2 != 0)
      std::copy(items.begin() + at(runs - 1), items.end(), merged.begin() + at(runs - 1));
    items.swap(merged);
    std::vector<std::size_t> next;
    for (std::size_t b = 0; b < bounds.size(); b += 2) next.push_back(bounds[b]);
    if (next.back() != n) next.push_back(n);
    bounds = std::move(next);
  }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = items[i].index;
  return order;
}

std::vector<std::size_t> CollatedOrder(const std::vector<std::string>& utf8Texts) {
  return CollatedOrder(utf8Texts.size(),
                       [&utf8Texts](std::size_t i, std::string& text) { text = utf8Texts[i]; });
}

}  // namespace vocanto
