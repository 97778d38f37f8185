// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling or asking the learner: the core's side of message boxes. The desktop program shows
// them as dialogs, the command line writes them out, tests record them and answer them.
#pragma once

#include <string_view>

namespace vocanto {

enum class MessageIcon { none, exclamation, question, information, stop };
// okSkipTheRest: "OK" and "Skip the rest", for one message of a series the learner may stop.
enum class MessageButtons { ok, okCancel, yesNo, okSkipTheRest };

// The button pressed; the numbers are the program's dialog results.
enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerSkipTheRest = 3,
  kAnswerYes = 6,
  kAnswerNo = 7
};

class Messages {
 public:
  virtual ~Messages() = default;
  // Shows text under caption and returns the button pressed. Texts are the program's bytes.
  virtual int Show(std::string_view text, std::string_view caption, MessageIcon icon,
                   MessageButtons buttons) = 0;
};

// The caption of a message box that names none of its own.
inline constexpr std::string_view kApplicationName = "Vocanto";

}  // namespace vocanto
