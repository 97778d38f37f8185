// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order in which sorted lists show their texts: as a person reads them, with the
// language-neutral collation at secondary strength (case ignored, accents next to their base
// letter); equal texts keep their order of appearance.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

// A binary key of a UTF-8 text: two texts compare as their keys compare bytewise.
std::string CollationKey(std::string_view utf8);

// The indices of `utf8Texts` in display order; ties stay in index order.
std::vector<std::size_t> CollatedOrder(const std::vector<std::string>& utf8Texts);

}  // namespace vocanto
