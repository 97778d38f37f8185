/*
 * Shows a message as a modal box and returns the user's choice as one of the program's answer
 * codes. The icon and button kinds are translated into Qt's, the box blocks until it is closed,
 * and the pressed button is then translated back. Both texts pass through FromCardBytes before Qt
 * sees them.
 */
#include "ui/shell/qt_messages.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/shell/text.h"

namespace vocanto {

int QtMessages::Show(std::string_view text, std::string_view caption, MessageIcon icon,
                     MessageButtons buttons) {
  QMessageBox box(parent_ ? parent_() : nullptr);
  box.setObjectName("messageBox");
  box.setWindowTitle(FromCardBytes(caption));
  box.setText(FromCardBytes(text));
  switch (icon) {
    case MessageIcon::exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::none:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Stays null unless the box gets its own extra button, which has no standard button code and is
  // recognised by its pointer.
  QAbstractButton* skip = nullptr;
  switch (buttons) {
    case MessageButtons::ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::okCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MessageButtons::yesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MessageButtons::okSkipTheRest:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      skip = box.addButton(QStringLiteral("Skip the rest"), QMessageBox::RejectRole);
      skip->setObjectName("skipTheRest");
      break;
  }
  // Escape gives the mildest answer the box has; beside "Skip the rest" that is Ok, so skipping
  // takes a deliberate press.
  box.setEscapeButton(buttons == MessageButtons::ok || buttons == MessageButtons::okSkipTheRest
                          ? QMessageBox::Ok
                      : buttons == MessageButtons::okCancel ? QMessageBox::Cancel
                                                            : QMessageBox::No);
  const int pressed = box.exec();
  // Must come before the switch, whose default would report the extra button as Ok.
  if (skip != nullptr && box.clickedButton() == skip) return kAnswerSkipTheRest;
  switch (pressed) {
    case QMessageBox::Cancel:
      return kAnswerCancel;
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    default:
      return kAnswerOk;
  }
}

}  // namespace vocanto
