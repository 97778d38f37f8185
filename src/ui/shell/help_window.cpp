// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/help_window.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/kit/text.h"

namespace vocanto {

// Shows a help document in a text browser with buttons and Escape around it. ShowContents and
// ShowUsingHelp both go through open(), which refuses an unreadable file before anything on the
// screen changes, then loads the page, places the window and brings it to the front. The place is
// worked out only once, so later calls leave the window where the learner moved it. PlaceBeside
// does the arithmetic alone, on rectangles that include the window frames.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("helpWindow");
  setWindowTitle(QTr("Vocanto Help"));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(false);
  auto* back = new QPushButton(QTr("&Back"), this);
  auto* forward = new QPushButton(QTr("&Forward"), this);
  auto* contents = new QPushButton(QTr("&Contents"), this);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  // Escape closes the help, as it closes a dialog.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  browser_->setAccessibleName(QTr("Help"));
  // About 106 characters by 40 lines of the window's font.
  const QFontMetrics metrics(font());
  resize(metrics.averageCharWidth() * 106, metrics.lineSpacing() * 40);
}

QPoint HelpWindow::PlaceBeside(const QRect& main, const QSize& help, const QRect& screen) {
  const auto clamp = [](int at, int low, int length, int room) {
    // The lower bound is applied last, so a window longer than the room keeps its top or left edge
    // visible: at 50, low 0, length 700 and room 600 give min(50, -100) = -100, then 0.
    return std::max(low, std::min(at, low + room - length));
  };
  const int top = clamp(main.top(), screen.top(), help.height(), screen.height());
  // QRect::right() is the last column inside the rectangle, hence the + 1 on both sides.
  if (main.right() + 1 + help.width() <= screen.right() + 1) return QPoint(main.right() + 1, top);
  if (main.left() - help.width() >= screen.left()) return QPoint(main.left() - help.width(), top);
  // Neither side has room, so the help is centred over the main window. On a screen 1920 wide, a
  // main window at 600 with width 625 and a help of 800 give 600 - 87 = 513.
  const int left = main.left() + (main.width() - help.width()) / 2;
  return QPoint(clamp(left, screen.left(), help.width(), screen.width()), top);
}

void HelpWindow::placeFirstTime() {
  if (placed_) return;
  // Set before the checks below, so a window without a parent is not tried again and stays where
  // the window system puts it.
  placed_ = true;
  const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
  QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
  if (main == nullptr || screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // The frame the window manager adds, as it is around the main window.
  const QSize frame = main->frameGeometry().size() - main->geometry().size();
  // The size excludes the frame, so the frame is taken off the room first; otherwise a help as
  // high as the screen would push its border off it.
  resize(size().boundedTo(room.size() - frame));
  move(PlaceBeside(main->frameGeometry(), size() + frame, room));
}

bool HelpWindow::open(const QString& document, const QString& anchor) {
  // Only a regular file: reading a pipe under the name would hang the program.
  const QFileInfo info(document);
  if (!info.isFile() || !info.isReadable()) return false;
  QUrl url = QUrl::fromLocalFile(document);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  browser_->setSource(url);
  // Placed before show(), so that the window does not appear elsewhere and jump.
  placeFirstTime();
  show();
  raise();
  activateWindow();
  return true;
}

bool HelpWindow::ShowContents(const QString& document) {
  return open(document, QString());
}

bool HelpWindow::ShowUsingHelp(const QString& document) {
  return open(document, QStringLiteral("usinghelp"));
}

}  // namespace vocanto
