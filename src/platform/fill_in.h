// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Messages written as whole sentences with places for their values, filled in when they are
// shown, so that a translation can move the places where its language wants them: numbered
// places (%1, %2, ...) or named ones ("Entry {number}: ...").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vocanto {

// `text` with each %N (1 to 9) replaced by the N-th value; a %N without a value stays.
inline std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 64);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < values.size()) {
        out += *(values.begin() + n);
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// `text` with every "{name}" of `values` replaced by its value; other braces stay.
inline std::string FillIn(
    std::string_view text,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool filled = false;
    if (text[i] == '{') {
      for (const auto& [name, value] : values) {
        if (text.substr(i + 1).starts_with(name) && i + 1 + name.size() < text.size() &&
            text[i + 1 + name.size()] == '}') {
          out += value;
          i += name.size() + 1;
          filled = true;
          break;
        }
      }
    }
    if (!filled) out += text[i];
  }
  return out;
}

}  // namespace vocanto
