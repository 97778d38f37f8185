// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sync/conflict_copies.h"

#include <algorithm>
#include <cctype>

namespace vocanto {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, which a plain char can hold
           // for non-ASCII bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool IsConflictCopyOf(std::string_view cardFileName, std::string_view name) {
  const std::size_t dot = cardFileName.rfind('.');
  const std::string_view stem =
      dot == std::string_view::npos ? cardFileName : cardFileName.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : cardFileName.substr(dot);
  // Requiring a longer name keeps stem and extension from overlapping in it, so the lengths
  // subtracted below cannot wrap and the middle has at least one character; the card file's own
  // name fails here.
  if (stem.empty() || name.size() <= stem.size() + extension.size()) return false;
  if (!sameLetters(name.substr(0, stem.size()), stem) ||
      !sameLetters(name.substr(name.size() - extension.size()), extension))
    return false;
  const std::string_view middle =
      name.substr(stem.size(), name.size() - stem.size() - extension.size());
  // The marker is 15 characters long, so something must follow it: "UV0.sync-conflict-.VKT" is
  // refused for "UV0.VKT".
  if (middle.starts_with(".sync-conflict-")) return middle.size() > 15;
  return middle.starts_with(" (") && middle.ends_with(")") &&
         middle.find("conflicted copy") != std::string_view::npos;
}

}  // namespace vocanto
