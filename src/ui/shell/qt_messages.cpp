#include "ui/shell/qt_messages.h"

#include <QMessageBox>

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
  }
  box.setEscapeButton(buttons == MessageButtons::ok         ? QMessageBox::Ok
                      : buttons == MessageButtons::okCancel ? QMessageBox::Cancel
                                                            : QMessageBox::No);
  switch (box.exec()) {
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
