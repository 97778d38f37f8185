// Message boxes of the program, shown as Qt message boxes.
#pragma once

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

 private:
  std::function<QWidget*()> parent_;
};

}  // namespace vocanto
