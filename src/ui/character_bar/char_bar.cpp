// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/character_bar/char_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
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
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      global_(global),
      owner_(owner),
      target_(target) {
  setObjectName(QStringLiteral("dialog%1").arg(kResource));
  setProperty("resourceId", kResource);
  // Clicking the bar leaves the dialog active, so the field takes the focus back at once.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QString());

  codes_ = ParseBarDefinition(global.header.barDefinition, kBarMissingCode);
  const int dpi = logicalDpiY();
  const int d = BarCellSize(dpi);
  const QFont font = BarFont(global, dpi);
  const std::uint8_t charSet = global.header.foreignFont.CharSet();
  const BarLayout layout = LayOutBar(static_cast<int>(codes_.size()), d, metrics_);
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const int id = kFirstButtonId + codes_[i];
    auto* button = new QPushButton(BarCharacterText(codes_[i], charSet), this);
    TAppDialogs::SetControlId(button, id);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(font);
    const BarRect& r = layout.buttons[i];
    button->setGeometry(r.x, r.y, r.width, r.height);
    connect(button, &QPushButton::clicked, this, [this, id] { TypeBarCharacter(id); });
  }
  auto* strip = new QPushButton(this);
  TAppDialogs::SetControlId(strip, kStripButtonId);
  strip->setFocusPolicy(Qt::NoFocus);
  strip->setGeometry(layout.strip.x, layout.strip.y, layout.strip.width, layout.strip.height);
  strip->setVisible(layout.strip.width > 0);
  connect(strip, &QPushButton::clicked, this, [this] {
    global_.header.stripFlag = global_.header.stripFlag == 0 ? 1 : 0;
    if (target_) target_->update();
  });
  // An empty bar is its frame only; a window needs one pixel.
  setFixedSize(std::max(1, layout.clientWidth), layout.clientHeight);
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
      (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
    keepAbove(event->type() == QEvent::WindowActivate);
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

namespace {

// The outer corner of a window. Qt learns a window's frame margins only after the window
// manager has framed it and may keep empty ones from before; such a window borrows the margins
// of the other window, so a stale measure does not move the bar's remembered place.
QPoint FrameCorner(const QWidget& window, const QWidget& other) {
  const QPoint inner = window.geometry().topLeft();
  const QPoint outer = window.frameGeometry().topLeft();
  if (outer != inner || !window.isWindow()) return outer;
  const QPoint otherMargin = other.geometry().topLeft() - other.frameGeometry().topLeft();
  return inner - otherMargin;
}

}  // namespace

void TCharBar::placeAndShow() {
  if (!owner_ || !owner_->isVisible()) return;
  const QPoint dialog = FrameCorner(*owner_, *this);
  const auto coordinate = [](long long v) {
    return static_cast<int>(std::clamp(v, -1'000'000'000LL, 1'000'000'000LL));
  };
  QPoint place(coordinate(static_cast<long long>(dialog.x()) + global_.header.barOffsetX),
               coordinate(static_cast<long long>(dialog.y()) + global_.header.barOffsetY));
  // Offsets that would put the bar wholly off the screen (a smaller screen than the last one,
  // or a damaged card file) give the dialog's own corner, so that the bar can be reached.
  if (const QScreen* screen = owner_->screen()) {
    if (!screen->availableVirtualGeometry().intersects(QRect(place, frameGeometry().size())))
      place = dialog;
  }
  placing_ = true;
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
  const QPoint bar = FrameCorner(*this, *owner_);
  const QPoint dialog = FrameCorner(*owner_, *this);
  if (bar - dialog == QPoint(global_.header.barOffsetX, global_.header.barOffsetY)) return;
  RememberBarPosition(global_, bar.x(), bar.y(), dialog.x(), dialog.y());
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
