// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "state/global.h"
#include "ui/shell/commands.h"

namespace vocanto {

namespace {
// The plate's margin beside the line's text, and a little air to the window's edge.
constexpr int kDuePlateMargin = 14;
}  // namespace

const Command* FindCommand(int id) {
  for (const Command& command : kCommands)
    if (command.id == id) return &command;
  return nullptr;
}

ClientWindow::ClientWindow(const Pictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
  setObjectName("clientWindow");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  labelFont_ = QFont(QStringLiteral("MS Sans Serif"));
  labelFont_.setStyleHint(QFont::SansSerif);
  labelFont_.setPixelSize(14 * logicalDpiY() / 72);
  labelFont_.setWeight(QFont::Bold);
  dueFont_ = QFont(QStringLiteral("MS Sans Serif"));
  dueFont_.setStyleHint(QFont::SansSerif);
  dueFont_.setPixelSize(13);
  dueFont_.setWeight(QFont::Bold);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &ClientWindow::Tick);
}

QRect ClientWindow::cell(int button) const {
  return QRect((button - 1) * kCellWidth, 0, kCellWidth, kCellHeight);
}

int ClientWindow::HitTest(QPoint point) const {
  for (int i = 1; i <= 5; ++i)
    if (cell(i).contains(point)) return i;
  return 0;
}

void ClientWindow::paintAll() {
  if (surface_.size() != size()) surface_ = QPixmap(size().expandedTo(QSize(1, 1)));
  QPainter painter(&surface_);
  painter.drawTiledPixmap(surface_.rect(), pictures_.background);
  for (int i = 1; i <= 5; ++i) {
    const QPixmap& picture = pictures_.buttons[static_cast<std::size_t>(i - 1)];
    const QRect area = cell(i);
    painter.drawPixmap(area.left() + 60 - picture.width() / 2,
                       area.top() + 50 - picture.height() / 2, picture);
  }
  frameCounter_ = 0;
  painter.drawPixmap(kAnimationOrigin + kAnimationOffsets[0], pictures_.animation[0]);
  painter.end();
  painted_ = true;
  drawDueLine();
}

void ClientWindow::SetDueLine(const QString& line) {
  if (line == dueLine_) return;
  dueLine_ = line;
  if (painted_) drawDueLine();
}

QFont ClientWindow::DueLineFont(const QString& line, int width) const {
  QFont font = dueFont_;
  // Both directions with large counts are longer than the window is wide.
  for (int pixels = 13; pixels > 9; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(line) + 2 * kDuePlateMargin <= width) break;
  }
  return font;
}

void ClientWindow::drawDueLine() {
  const QRect band = DueLineBand(surface_.width());
  QPainter painter(&surface_);
  painter.setClipRect(band);
  painter.drawTiledPixmap(band, pictures_.background, band.topLeft());
  if (!dueLine_.isEmpty()) {
    painter.setFont(DueLineFont(dueLine_, band.width()));
    const QString shown = painter.fontMetrics().elidedText(
        dueLine_, Qt::ElideRight, std::max(0, band.width() - 2 * kDuePlateMargin));
    // A light plate under the text keeps it readable on the tiled background.
    const QRect text = painter.fontMetrics().boundingRect(band, Qt::AlignCenter, shown);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(text.adjusted(-10, -3, 10, 3), 6, 6);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
  update(band);
}

void ClientWindow::drawCell(int button, bool hover) {
  QPainter painter(&surface_);
  const QRect area = cell(button);
  painter.setClipRect(area);
  painter.drawTiledPixmap(area, pictures_.background, area.topLeft());
  const QPixmap& picture =
      (hover ? pictures_.hovered : pictures_.buttons)[static_cast<std::size_t>(button - 1)];
  painter.drawPixmap(area.left() + 60 - picture.width() / 2, area.top() + 50 - picture.height() / 2,
                     picture);
  update(area);
}

void ClientWindow::drawLabel(int button, const QColor& colour) {
  QPainter painter(&surface_);
  painter.setFont(labelFont_);
  painter.setPen(colour);
  const QRect band(cell(button).left(), 70, kCellWidth, 15);
  painter.drawText(band, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine,
                   QString::fromLatin1(kLabels[button - 1]));
  update(band.adjusted(-kCellWidth, -10, kCellWidth, 10));
}

void ClientWindow::resizeEvent(QResizeEvent*) {
  painted_ = false;
}

void ClientWindow::paintEvent(QPaintEvent*) {
  if (!painted_) paintAll();
  QPainter painter(this);
  painter.drawPixmap(0, 0, surface_);
}

void ClientWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!painted_) paintAll();
  const int h = HitTest(event->position().toPoint());
  if (h == hovered_) return;
  if (hovered_ != 0) {
    drawCell(hovered_, false);
    hovered_ = 0;
  }
  if (h != 0) {
    drawCell(h, true);
    drawLabel(h, Qt::black);
    hovered_ = h;
  }
}

void ClientWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!painted_) paintAll();
  const int h = HitTest(event->position().toPoint());
  if (h != 0) drawLabel(h, QColor(255, 255, 0));
}

void ClientWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!painted_) paintAll();
  const int h = HitTest(event->position().toPoint());
  if (h == 0) return;
  drawLabel(h, Qt::black);
  if (onButton) onButton(h);
}

void ClientWindow::StartAnimation() {
  frameCounter_ = 20;
  timer_.start(1000);
}

void ClientWindow::Tick() {
  timer_.stop();
  ++frameCounter_;
  if (frameCounter_ > 15) frameCounter_ = 0;
  if (!painted_) paintAll();
  {
    QPainter painter(&surface_);
    const QPoint at = kAnimationOrigin + kAnimationOffsets[static_cast<std::size_t>(frameCounter_)];
    const QPixmap& frame = pictures_.animation[static_cast<std::size_t>(frameCounter_)];
    painter.drawPixmap(at, frame);
    update(QRect(at, frame.size()));
  }
  timer_.start(250);
}

MainFrame::MainFrame(Global& global, const Pictures& pictures) : global_(global) {
  setObjectName("mainFrame");
  setWindowTitle(QStringLiteral("Vocanto"));
  if (!pictures.icon.isNull()) setWindowIcon(QIcon(pictures.icon));
  client_ = new ClientWindow(pictures, this);
  setCentralWidget(client_);

  QMenu* menu = nullptr;
  const char* menuTitle = nullptr;
  for (const Command& command : kCommands) {
    if (command.menu == nullptr) continue;
    if (menuTitle == nullptr || std::string_view(menuTitle) != command.menu) {
      menuTitle = command.menu;
      menu = menuBar()->addMenu(QString::fromLatin1(command.menu));
    }
    if (command.separatorBefore) menu->addSeparator();
    QAction* action = menu->addAction(QString::fromLatin1(command.item));
    action->setProperty("commandId", command.id);
    menuActions_[command.id] = action;
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  client_->onButton = [this](int button) {
    switch (button) {
      case 1:
        RunCommand(kManageUsers);
        break;
      case 2:
        RunCommand(kNewWords);
        break;
      case 3:
        RunCommand(kLearnBoth);
        break;
      case 4:
        RunCommand(global_.header.lastTrainingKind == TrainingKind::written ? kWrittenTrainingCmd
                                                                            : kOralTrainingCmd);
        break;
      default:
        RunCommand(kTrainingResults);
        break;
    }
  };
  // The client area is 625 x 400; the frame adds its border, caption and menu bar.
  client_->setMinimumSize(1, 1);
  resize(625, 400 + menuBar()->sizeHint().height());
}

QAction* MainFrame::MenuAction(int id) const {
  const auto it = menuActions_.find(id);
  return it == menuActions_.end() ? nullptr : it->second;
}

void MainFrame::RunCommand(int id) {
  if (id == kQuit) {
    close();
    return;
  }
  const Command* command = FindCommand(id);
  const auto action = actions_.find(id);
  if (command == nullptr || action == actions_.end() || !action->second) return;
  const bool pause = command->timer == TimerPolicy::paused;
  if (pause) client_->StopTimer();
  action->second();
  if (pause) client_->RestartTimer();
  if (afterCommand) afterCommand();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  client_->StopTimer();
  if (onClose && !onClose()) {  // the learner chose to stay
    client_->RestartTimer();
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace vocanto
