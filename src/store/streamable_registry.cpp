// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The classes the object stream can rebuild by name.
#include <memory>

#include "store/cards.h"
#include "store/object_stream.h"
#include "store/statistics.h"

namespace vocanto {

namespace {
// A card made by the stream gets its due days from the record it is read from.
std::unique_ptr<TStreamableBase> makeCard() {
  return std::make_unique<TCards>(DayNumber{0});
}
std::unique_ptr<TStreamableBase> makeStatistics() {
  return std::make_unique<TStatistics>();
}

constexpr StreamableClass kClasses[] = {
    {TCards::kClassName, 1, &makeCard},
    {TStatistics::kClassName, 1, &makeStatistics},
};
}  // namespace

const StreamableClass* FindStreamableClass(std::string_view name) {
  for (const StreamableClass& cls : kClasses) {
    if (name == cls.name) return &cls;
  }
  return nullptr;
}

}  // namespace vocanto
