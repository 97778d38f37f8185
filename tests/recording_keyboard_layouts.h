// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-memory keyboard layouts, with every Load and Activate recorded, for tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keyboard_layouts.h"

namespace vocanto::testing {

class RecordingKeyboardLayouts final : public InMemoryKeyboardLayouts {
 public:
  using InMemoryKeyboardLayouts::InMemoryKeyboardLayouts;

  LayoutHandle Load(const std::string& name, LoadMode mode) override {
    calls.push_back("load:" + name);
    return InMemoryKeyboardLayouts::Load(name, mode);
  }
  void Activate(LayoutHandle layout) override {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(layout));
    calls.push_back(std::string("activate:") + text);
    InMemoryKeyboardLayouts::Activate(layout);
  }

  // Every Load and Activate, in order: "load:NAME", "activate:HANDLE-IN-HEX".
  std::vector<std::string> calls;
};

}  // namespace vocanto::testing
