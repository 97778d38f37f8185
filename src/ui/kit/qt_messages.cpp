// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/qt_messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

#include "platform/translation.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// A title bar's icon, its three buttons and the margins around the caption, in pixels.
constexpr int kTitleBarDecoration = 160;

// A box without a parent stands on the middle of the screen. (Qt's own guess leaves it higher:
// it allows for a title bar of 40 pixels when no window shows yet.)
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (parentWidget() != nullptr) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      const QSize frame = frameGeometry().size();
      move(area.left() + (area.width() - frame.width()) / 2,
           area.top() + (area.height() - frame.height()) / 2);
    }
  }
};

}  // namespace

int QtMessages::CaptionWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarDecoration;
}

QString QtMessages::WindowTitle(std::string_view caption) {
  return caption.empty() ? QStringLiteral(" ") : FromCardBytes(caption);
}

int QtMessages::Show(std::string_view text, std::string_view caption, MessageIcon icon,
                     MessageButtons buttons) {
  // A window that does not show yet (the frame during start-up) would place the box at its
  // own unset place, the screen's corner; without it the box is centred on the screen.
  QWidget* parent = parent_ ? parent_() : nullptr;
  if (parent != nullptr && !parent->isVisible()) parent = nullptr;
  MessageBox box(parent);
  box.setObjectName("messageBox");
  box.setWindowTitle(WindowTitle(caption));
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
      skip = box.addButton(QTr("Skip the rest"), QMessageBox::RejectRole);
      skip->setObjectName("skipTheRest");
      break;
  }
  // The program's own captions: the toolkit's translations may be missing on the system.
  for (const auto& [button, caption] :
       {std::pair{QMessageBox::Ok, N_("OK")}, std::pair{QMessageBox::Cancel, N_("Cancel")},
        std::pair{QMessageBox::Yes, N_("Yes")}, std::pair{QMessageBox::No, N_("No")}})
    if (QAbstractButton* shown = box.button(button)) shown->setText(QTr(caption));
  if (auto* buttonRow = box.findChild<QDialogButtonBox*>())
    buttonRow->setAccessibleName(QTr("Buttons"));
  // The box sizes itself to its text when it shows; a spacer as wide as the caption needs
  // (at most the screen) keeps it from getting narrower.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() - 40 : 800;
    const int margins = grid->contentsMargins().left() + grid->contentsMargins().right();
    const int width = std::min(CaptionWidth(box.windowTitle()), widest) - margins;
    grid->addItem(new QSpacerItem(std::max(0, width), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.setEscapeButton(buttons == MessageButtons::ok || buttons == MessageButtons::okSkipTheRest
                          ? QMessageBox::Ok
                      : buttons == MessageButtons::okCancel ? QMessageBox::Cancel
                                                            : QMessageBox::No);
  const int pressed = box.exec();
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
