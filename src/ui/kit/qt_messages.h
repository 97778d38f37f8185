// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message boxes of the program, shown as Qt message boxes. A box stands over the window in
// front, or centred on the screen when no window of the program shows yet; it is at least as
// wide as a window manager needs for its caption; an empty caption stays empty.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/messages.h"

namespace vocanto {

class QtMessages final : public Messages {
 public:
  // The parent is asked for at each message, so boxes stand over the window in front.
  explicit QtMessages(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}
  int Show(std::string_view text, std::string_view caption, MessageIcon icon,
           MessageButtons buttons) override;

  // The narrowest box whose caption a window manager shows whole: the caption in a bold title
  // font, with room for the title bar's icon and buttons.
  static int CaptionWidth(const QString& caption);
  // The title to set for a caption: one blank for an empty one, since the window system would
  // show the program's name in place of an empty title.
  static QString WindowTitle(std::string_view caption);

 private:
  std::function<QWidget*()> parent_;
};

}  // namespace vocanto
