// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order in which sorted lists show their texts: as a person reads them, with the
// language-neutral collation at secondary strength (case ignored, accents next to their base
// letter); equal texts keep their order of appearance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

// A binary key of a UTF-8 text: two texts compare as their keys compare bytewise.
std::string CollationKey(std::string_view utf8);

// The indices in display order of n texts that textOf(i, text) puts into `text` as UTF-8; ties
// stay in index order. Keys are made and sorted side by side on several processors, so
// textOf is called from several threads at once, each with a text of its own.
std::vector<std::size_t> CollatedOrder(
    std::size_t n, const std::function<void(std::size_t, std::string&)>& textOf);
// The indices of `utf8Texts` in display order; ties stay in index order.
std::vector<std::size_t> CollatedOrder(const std::vector<std::string>& utf8Texts);

}  // namespace vocanto
