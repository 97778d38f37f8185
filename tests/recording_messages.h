// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Messages that are recorded and answered from a queue, for tests.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace vocanto {

// Records every message and answers from a queue (OK, or the first button, when it is empty).
class RecordingMessages final : public Messages {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
  };

  int Show(std::string_view text, std::string_view caption, MessageIcon icon,
           MessageButtons buttons) override {
    shown.push_back(Shown{std::string(text), std::string(caption), icon, buttons});
    if (answers.empty()) return buttons == MessageButtons::yesNo ? kAnswerYes : kAnswerOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<Shown> shown;
  std::deque<int> answers;
};

}  // namespace vocanto
