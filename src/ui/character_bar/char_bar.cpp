// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/character_bar/char_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "state/global.h"
#include "ui/kit/app_dialog.h"
#include "ui/kit/card_font.h"
#include "ui/kit/text.h"

namespace vocanto {

QString BarCharacterText(std::uint8_t code, std::uint8_t charSet) {
  if (code < 32 || code == 127) return {};
  return FromCardBytes(std::string(1, static_cast<char>(code)), charSet);
}

QFont BarFont(const Global& g, int dpiY) {
  FontRecord record = g.header.foreignFont;
  record.SetHeight(BarFontHeight(dpiY));
  return CardFont(record);
}

TCharBar::TCharBar(QWidget* owner, Global& global, QWidget* target)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowStaysOnTopHint),
      global_(global),
      owner_(owner),
      target_(target) {
  setObjectName(QStringLiteral("dialog%1").arg(kResource));
  setProperty("resourceId", kResource);
  // Clicking the bar leaves the dialog active, so the field takes the focus back at once.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QString());
  setAccessibleName(QTr("Character bar"));

  codes_ = ParseBarDefinition(global.header.barDefinition, kBarMissingCode);
  const int dpi = logicalDpiY();
  const int d = BarCellSize(dpi);
  const QFont font = BarFont(global, dpi);
  const std::uint8_t charSet = global.header.foreignFont.CharSet();
  const BarLayout layout = LayOutBar(static_cast<int>(codes_.size()), d, metrics_);
  // The window is the bar's whole window: its own frame, its caption bar, then the buttons.
  const QPoint client(metrics_.dialogFrameWidth,
                      metrics_.dialogFrameHeight + metrics_.captionHeight);
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const int id = kFirstButtonId + codes_[i];
    auto* button = new QPushButton(BarCharacterText(codes_[i], charSet), this);
    TAppDialogs::SetControlId(button, id);
    // A blank or a control character shows nothing: the reader says which code it is.
    if (button->text().trimmed().isEmpty())
      button->setAccessibleName(QTr("Character %1").arg(codes_[i]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(font);
    const BarRect& r = layout.buttons[i];
    button->setGeometry(client.x() + r.x, client.y() + r.y, r.width, r.height);
    connect(button, &QPushButton::clicked, this, [this, id] { TypeBarCharacter(id); });
  }
  auto* strip = new QPushButton(this);
  TAppDialogs::SetControlId(strip, kStripButtonId);
  strip->setAccessibleName(QTr("Strip"));
  strip->setFocusPolicy(Qt::NoFocus);
  strip->setGeometry(client.x() + layout.strip.x, client.y() + layout.strip.y, layout.strip.width,
                     layout.strip.height);
  strip->setVisible(layout.strip.width > 0);
  connect(strip, &QPushButton::clicked, this, [this] {
    global_.header.stripFlag = global_.header.stripFlag == 0 ? 1 : 0;
    if (target_) target_->update();
  });
  setFixedSize(std::max(1, layout.windowWidth), layout.windowHeight);
  setCursor(Qt::ArrowCursor);
  if (owner != nullptr) owner->installEventFilter(this);
}

void TCharBar::ShowBar() {
  if (owner_ && owner_->isVisible())
    placeAndShow();
  else
    showPending_ = true;
}

bool TCharBar::eventFilter(QObject* watched, QEvent* event) {
  if (owner_ && watched == owner_ &&
      (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)) {
    keepAbove(event->type() == QEvent::WindowActivate);
    update(grip());  // the caption bar shows whether its dialog is active
  }
  if (!showPending_ || !owner_) return QDialog::eventFilter(watched, event);
  if (watched == owner_ && event->type() == QEvent::Show) {
    // The dialog's window exists now; the bar follows once it is on the screen, so that the
    // window manager keeps the bar above its dialog.
    if (QWindow* window = owner_->windowHandle()) window->installEventFilter(this);
  } else if (watched == owner_->windowHandle() && event->type() == QEvent::Expose &&
             owner_->windowHandle()->isExposed()) {
    showPending_ = false;
    watched->removeEventFilter(this);
    QTimer::singleShot(0, this, &TCharBar::placeAndShow);
  }
  return QDialog::eventFilter(watched, event);
}

QRect TCharBar::grip() const {
  return QRect(0, 0, width(), metrics_.dialogFrameHeight + metrics_.captionHeight);
}

QRect TCharBar::dialogFrame() const {
  QRect frame = owner_->frameGeometry();
  // Qt learns a window's frame only once the window manager has framed it, and may keep an
  // empty one from before: such a dialog borrows the frame of the window that opened it.
  if (frame == owner_->geometry()) {
    if (const QWidget* parent = owner_->parentWidget() ? owner_->parentWidget()->window() : nullptr;
        parent != nullptr && parent->frameGeometry() != parent->geometry()) {
      const QRect outer = parent->frameGeometry(), inner = parent->geometry();
      frame.adjust(outer.left() - inner.left(), outer.top() - inner.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
  }
  return frame;
}

void TCharBar::placeAndShow() {
  if (!owner_ || !owner_->isVisible()) return;
  const QRect dialog = dialogFrame();
  const QScreen* screen = owner_->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const auto unmoved = [&] {
    const int fieldTop = target_ ? target_->mapToGlobal(QPoint(0, 0)).y() : dialog.top();
    const BarRect at = PlaceUnmovedBar(
        BarRect{dialog.x(), dialog.y(), dialog.width(), dialog.height()}, width(), height(),
        fieldTop, BarRect{room.x(), room.y(), room.width(), room.height()});
    return QPoint(at.x, at.y);
  };
  const auto coordinate = [](long long v) {
    return static_cast<int>(std::clamp(v, -1'000'000'000LL, 1'000'000'000LL));
  };
  QPoint place = unmoved();
  if (!BarNeverMoved(global_)) {
    place = QPoint(coordinate(static_cast<long long>(dialog.x()) + global_.header.barOffsetX),
                   coordinate(static_cast<long long>(dialog.y()) + global_.header.barOffsetY));
    // Offsets that would put the bar wholly off the screen (a smaller screen than the last one,
    // or a damaged card file) give the place of a bar never moved, so that it can be reached.
    if (screen != nullptr &&
        !screen->availableVirtualGeometry().intersects(QRect(place, frameGeometry().size())))
      place = unmoved();
  }
  placing_ = true;
  placedAt_ = place;
  move(place);
  show();
  placing_ = false;
}

void TCharBar::keepAbove(bool above) {
  QWindow* window = windowHandle();
  if (window == nullptr || !isVisible()) return;
  // Above its dialog while the learner works in it; behind the feedback, the messages and the
  // other programs that take the dialog's place, so that it covers none of them.
  Qt::WindowFlags flags = window->flags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == above) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, above);
  window->setFlags(flags);
  if (!above) lower();
}

void TCharBar::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (placing_ || !isVisible() || !owner_) return;
  // Where the bar was put is no move by the learner (the window system may confirm it later).
  const QPoint bar = frameGeometry().topLeft();
  if (bar == placedAt_) return;
  const QPoint dialog = dialogFrame().topLeft();
  if (bar - dialog == QPoint(global_.header.barOffsetX, global_.header.barOffsetY)) return;
  RememberBarPosition(global_, bar.x(), bar.y(), dialog.x(), dialog.y());
}

void TCharBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Window));
  // A raised frame, and the caption bar without a title, with a grip's ridges on it.
  painter.setPen(colours.color(QPalette::Light));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  const QRect caption(metrics_.dialogFrameWidth, metrics_.dialogFrameHeight,
                      width() - 2 * metrics_.dialogFrameWidth, metrics_.captionHeight);
  if (caption.width() <= 0) return;
  const bool active = owner_ && owner_->isActiveWindow();
  painter.fillRect(
      caption, colours.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
  painter.setPen(colours.color(QPalette::HighlightedText));
  for (int y = caption.top() + 4; y < caption.bottom() - 2; y += 4)
    painter.drawLine(caption.left() + 3, y, caption.right() - 3, y);
}

void TCharBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !grip().contains(event->position().toPoint())) {
    QDialog::mousePressEvent(event);
    return;
  }
  // Where the window system moves windows itself (Wayland), it is asked to; elsewhere the bar
  // follows the pointer.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle() &&
      windowHandle()->startSystemMove())
    return;
  dragging_ = true;
  dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TCharBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_)
    move(event->globalPosition().toPoint() - dragFrom_);
  else
    QDialog::mouseMoveEvent(event);
}

void TCharBar::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    move(event->globalPosition().toPoint() - dragFrom_);
    dragging_ = false;
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void TCharBar::TypeBarCharacter(int buttonId) {
  if (!target_) return;
  const auto code = static_cast<std::uint8_t>((buttonId - kFirstButtonId) & 0xFF);
  if (QWidget* window = target_->window(); window != nullptr && !window->isActiveWindow())
    window->activateWindow();
  target_->setFocus(Qt::OtherFocusReason);
  const QString text = BarCharacterText(code, global_.header.foreignFont.CharSet());
  if (text.isEmpty()) return;
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target_, &press);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target_, &release);
}

TCharBar* AttachCharacterBar(QDialog* dialog, Global& global, QWidget* foreignField) {
  auto* bar = new TCharBar(dialog, global, foreignField);
  if (global.header.barSwitchedOn != 0) bar->ShowBar();
  return bar;
}

}  // namespace vocanto
