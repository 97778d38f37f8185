// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/app_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace vocanto {

TAppDialogs::TAppDialogs(QWidget* parent, int resourceId, Global& global_,
                         const QPixmap& background)
    : QDialog(parent), global(global_), resourceId_(resourceId) {
  setObjectName(QStringLiteral("dialog%1").arg(resourceId));
  setProperty("resourceId", resourceId);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The tiled picture, from the top-left corner of the client area; labels, check boxes and
  // group boxes do not fill their background, so it shows through behind their text; edit
  // fields keep a white base.
  QPalette palette = this->palette();
  if (!background.isNull()) palette.setBrush(QPalette::Window, QBrush(background));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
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

QPushButton* TAppDialogs::PushButton(const QString& text, int id, ButtonRole role) {
  auto* button = new QPushButton(text, this);
  SetControlId(button, id);
  if (role == ButtonRole::defaultButton) button->setDefault(true);
  // Every button stays auto-default, as the dialogs' platform has it: Enter on a button with
  // the focus presses that button, not the default one.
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
  if (centred_) return;  // placed once, when it first appears
  centred_ = true;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QRect parentRect = owner ? owner->frameGeometry() : QRect(QPoint(0, 0), screenSize);
  move(CentredPosition(parentRect, frameGeometry().size(), screenSize));
}

void SetProgramWaitCursor(bool on) {
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace vocanto
