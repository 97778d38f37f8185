// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/app_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ui/kit/palette.h"

namespace vocanto {

TAppDialogs::TAppDialogs(QWidget* parent, int resourceId, Global& global_,
                         const QPixmap& background)
    : QDialog(parent), global(global_), resourceId_(resourceId) {
  setObjectName(QStringLiteral("dialog%1").arg(resourceId));
  setProperty("resourceId", resourceId);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The tiled picture, from the top-left corner of the client area; labels, check boxes and
  // group boxes do not fill their background, so it shows through behind their text; edit
  // fields keep a white base. Under a dark palette the tile is dark and the texts and fields
  // keep the palette's colours.
  QPalette palette = this->palette();
  if (!background.isNull())
    palette.setBrush(QPalette::Window,
                     QBrush(palette.color(QPalette::Window), WindowTexture(background, palette)));
  if (!IsDarkPalette(palette)) {
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
  }
  setPalette(palette);
  setAutoFillBackground(true);
}

QSize TAppDialogs::DialogUnits(int width, int height) const {
  const QFontMetrics metrics(font());
  const int average = metrics.horizontalAdvance(
                          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                      52;
  return QSize(width * average / 4, height * metrics.height() / 8);
}

QRect TAppDialogs::DialogRect(int x, int y, int width, int height) const {
  const QSize topLeft = DialogUnits(x, y);
  return QRect(QPoint(topLeft.width(), topLeft.height()), DialogUnits(width, height));
}

QFont TAppDialogs::TitleFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(24);
  font.setWeight(QFont::Bold);
  return font;
}

void TAppDialogs::SetControlId(QWidget* control, int id) {
  control->setObjectName(QStringLiteral("ctl%1").arg(id));
  control->setProperty("controlId", id);
}

void TAppDialogs::LabelControl(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  QString name = label->text();
  name.replace(QLatin1Char('\n'), QLatin1Char(' '));
  name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  control->setAccessibleName(name.replace(QStringLiteral("\x01"), QStringLiteral("&")));
}

QPushButton* TAppDialogs::PushButton(const QString& text, int id, ButtonRole role) {
  auto* button = new QPushButton(text, this);
  SetControlId(button, id);
  if (role == ButtonRole::defaultButton) button->setDefault(true);
  // Every button stays auto-default: Enter on a button with the focus presses that button (as
  // Space does), not the default one.
  button->setAutoDefault(true);
  return button;
}

void TAppDialogs::MakeStatic(QWidget* field) {
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  field->setPalette(palette);
  field->setAutoFillBackground(false);
}

QPoint TAppDialogs::CentredPosition(const QRect& parent, const QSize& dialog, const QSize& screen) {
  const int dx = parent.width() - dialog.width();
  const int dy = parent.height() - dialog.height();
  if (dx >= 0 && dy >= 0) return QPoint(parent.left() + dx / 2, parent.top() + dy / 2);
  return QPoint(screen.width() / 2 - dialog.width() / 2, screen.height() / 2 - dialog.height() / 2);
}

QPoint TAppDialogs::KeepOnScreen(QPoint at, const QSize& frame, const QRect& keep,
                                 const QRect& screen) {
  const auto axis = [](int position, int length, int keepFrom, int keepTo, int low, int room) {
    if (length <= room) return std::clamp(position, low, low + room - length);
    // Too large: its start on the screen (the title bar, the left edge), unless that leaves
    // the buttons off it; then the buttons' far end at the screen's end, but never their start
    // off the screen's start.
    int at = low;
    if (at + keepTo > low + room) at = low + room - keepTo;
    if (at + keepFrom < low) at = low - keepFrom;
    return at;
  };
  const bool buttons = keep.isValid();
  return QPoint(axis(at.x(), frame.width(), buttons ? keep.left() : 0,
                     buttons ? keep.right() + 1 : 0, screen.left(), screen.width()),
                axis(at.y(), frame.height(), buttons ? keep.top() : 0,
                     buttons ? keep.bottom() + 1 : 0, screen.top(), screen.height()));
}

QRect TAppDialogs::ButtonsArea(const QWidget& window) {
  QRect area;
  const QPoint client = window.geometry().topLeft() - window.frameGeometry().topLeft();
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->window() != &window || !button->isVisibleTo(&window)) continue;
    area |= QRect(button->mapTo(&window, QPoint(0, 0)) + client, button->size());
  }
  return area;
}

bool TAppDialogs::start() {
  if (started_) return true;
  started_ = true;
  return StartBeforeShowing();
}

int TAppDialogs::exec() {
  if (!start()) return result();
  const int result = QDialog::exec();
  // The window that opened the dialog takes the keyboard back. Left to the window manager, it
  // can stay without the focus when a message box and its dialog close one right after the
  // other (the import's summary, then the import dialog).
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (owner != nullptr && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
  return result;
}

void TAppDialogs::done(int result) {
  // A window the dialog owns that outlived it for a moment would take the focus the window
  // manager hands back, and the window that opened the dialog would be left without it.
  for (QWidget* owned : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (owned->isWindow() && owned->isVisible()) owned->hide();
  QDialog::done(result);
}

void TAppDialogs::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!started_) QTimer::singleShot(0, this, [this] { start(); });
  if (!exposed_ && windowHandle() != nullptr) {
    exposed_ = true;
    windowHandle()->installEventFilter(this);
  }
}

void TAppDialogs::setVisible(bool visible) {
  if (visible && !centred_) place();
  QDialog::setVisible(visible);
}

void TAppDialogs::place() {
  centred_ = true;  // placed once, when it first appears
  PlaceWindow(*this, parentWidget() ? parentWidget()->window() : nullptr, fixedFrame_, false);
}

bool TAppDialogs::eventFilter(QObject* watched, QEvent* event) {
  QWindow* handle = windowHandle();
  if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
    handle->removeEventFilter(this);
    // Now that the frame is known: a window manager keeps a new window on the screen, also
    // one larger than the screen, whose buttons are then off it, and the frame guessed before
    // may have been smaller. A window that does not fit goes where its buttons show.
    const QRect frame = frameGeometry();
    const QRect buttons = ButtonsArea(*this).translated(frame.topLeft());
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : frame;
    const bool usable = room.contains(frame) || (frame.top() >= room.top() &&
                                                 (buttons.isEmpty() || room.contains(buttons)));
    if (!usable)
      PlaceFrame(*this, PlaceWindow(*this, parentWidget() ? parentWidget()->window() : nullptr,
                                    fixedFrame_, false, false));
  }
  return QDialog::eventFilter(watched, event);
}

QPoint PlaceWindow(QWidget& window, const QWidget* owner, std::optional<QPoint> fixed, bool shrink,
                   bool move) {
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  // The layout places the buttons now, so that they can be kept on the screen.
  if (QLayout* layout = window.layout()) layout->activate();
  QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), screenSize);
  // The frame: the window's own once the window manager has framed it, else the owner's.
  const QPoint ownInFrame = window.geometry().topLeft() - window.frameGeometry().topLeft();
  QPoint clientInFrame = ownInFrame;
  QSize frameExtra = window.frameGeometry().size() - window.size();
  if (frameExtra.isNull() && owner != nullptr) {
    clientInFrame = owner->geometry().topLeft() - owner->frameGeometry().topLeft();
    frameExtra = owner->frameGeometry().size() - owner->size();
  }
  if (shrink) {
    window.resize(window.size().boundedTo(room.size() - frameExtra));
    if (QLayout* layout = window.layout()) layout->activate();
  }
  const QSize frame = window.size() + frameExtra;
  QPoint at;
  if (fixed) {
    at = *fixed;
  } else {
    const QRect parent = owner ? owner->frameGeometry() : QRect(QPoint(0, 0), screenSize);
    const QRect buttons = TAppDialogs::ButtonsArea(window).translated(clientInFrame - ownInFrame);
    at = TAppDialogs::KeepOnScreen(TAppDialogs::CentredPosition(parent, frame, screenSize), frame,
                                   buttons, room);
  }
  if (!move) return at;
  // A window not made yet takes the place as its frame's; one made already as its client
  // area's, unless Qt knows its frame.
  if (window.testAttribute(Qt::WA_WState_Created))
    PlaceFrame(window, at);
  else
    window.move(at);
  return at;
}

void PlaceFrame(QWidget& window, QPoint at) {
  // Kept safe: before the window manager has framed a window, Qt does not know its frame; a
  // move would put the client area there and the title bar above it, off the screen's top.
  if (QWindow* handle = window.windowHandle())
    handle->setFramePosition(at);
  else
    window.move(at);
}

void SetProgramWaitCursor(bool on) {
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace vocanto
