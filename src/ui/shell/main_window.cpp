// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/main_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "state/global.h"
#include "ui/kit/palette.h"
#include "ui/kit/text.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_window_accessible.h"

namespace vocanto {

namespace {
// The plate's margin beside the line's text, and a little air to the window's edge.
constexpr int kDuePlateMargin = 14;
}  // namespace

namespace {
// A picture's size in the window's coordinates (a picture drawn for a scale factor has more
// pixels).
QSize logical(const QPixmap& picture) {
  return picture.deviceIndependentSize().toSize();
}
}  // namespace

// Buttons count from 1 and the labels from 0. The number is not checked, so it must be 1 to 5.
QString ClientWindow::Caption(int button) {
  return QTr(kLabels[button - 1]);
}

const Command* FindCommand(int id) {
  for (const Command& command : kCommands)
    if (command.id == id) return &command;
  return nullptr;
}

ClientWindow::ClientWindow(const Pictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
  InstallClientWindowAccessibility();
  setObjectName("clientWindow");
  // Without tracking, move events come only while a mouse button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  // paintEvent covers the area with the finished surface, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The picture buttons take the keyboard (Tab, the arrow keys, Space and Return).
  setFocusPolicy(Qt::StrongFocus);
  texture_ = WindowTexture(pictures_.background, palette());
  labelFont_ = QFont(QStringLiteral("MS Sans Serif"));
  labelFont_.setStyleHint(QFont::SansSerif);
  // 14 points turned into pixels, rounded down: at 96 dots per inch 14 * 96 / 72 gives 18.
  labelFont_.setPixelSize(14 * logicalDpiY() / 72);
  labelFont_.setWeight(QFont::Bold);
  dueFont_ = QFont(QStringLiteral("MS Sans Serif"));
  dueFont_.setStyleHint(QFont::SansSerif);
  dueFont_.setPixelSize(13);
  dueFont_.setWeight(QFont::Bold);
  // Each tick starts the timer again itself when it has drawn its frame.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &ClientWindow::Tick);
}

QRect ClientWindow::cell(int button) const {
  return QRect((button - 1) * kCellWidth, 0, kCellWidth, kCellHeight);
}

// Returns 1 to 5, or 0 when the point is on no button.
int ClientWindow::HitTest(QPoint point) const {
  for (int i = 1; i <= 5; ++i)
    if (cell(i).contains(point)) return i;
  return 0;
}

// Draws the whole window into the off-screen surface, which the other drawing methods then change
// piece by piece. Anything that makes the surface stale clears painted_, and the next paint or
// input that needs the surface comes here first.
void ClientWindow::paintAll() {
  // At least one pixel, since a painter cannot begin on an empty pixmap.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  const qreal pixelRatio = devicePixelRatioF();
  if (logical(surface_) != wanted || surface_.devicePixelRatio() != pixelRatio) {
    // The pixmap holds device pixels while drawing uses window coordinates: 625 x 400 at a ratio
    // of 2 becomes 1250 x 800.
    surface_ = QPixmap(wanted * pixelRatio);
    surface_.setDevicePixelRatio(pixelRatio);
  }
  QPainter painter(&surface_);
  painter.drawTiledPixmap(surface_.rect(), texture_);
  for (int i = 1; i <= 5; ++i) {
    const QPixmap& picture = pictures_.buttons[static_cast<std::size_t>(i - 1)];
    const QRect area = cell(i);
    painter.drawPixmap(area.left() + 60 - logical(picture).width() / 2,
                       area.top() + 50 - logical(picture).height() / 2, picture);
  }
  frameCounter_ = 0;
  painter.drawPixmap(kAnimationOrigin + kAnimationOffsets[0], pictures_.animation[0]);
  // Ended here because restoreCell and drawDueLine open painters of their own, and a surface can
  // have only one at a time.
  painter.end();
  // Set before restoreCell, which does nothing while the surface counts as unpainted.
  painted_ = true;
  if (focusShown()) restoreCell(focused_);
  drawDueLine();
}

// When the surface is stale the line is only stored; paintAll draws it later. An unchanged line
// causes neither drawing nor an accessibility event.
void ClientWindow::SetDueLine(const QString& line) {
  if (line == dueLine_) return;
  dueLine_ = line;
  if (painted_) drawDueLine();
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  changed.setChild(5);  // after the five buttons
  QAccessible::updateAccessibility(&changed);
}

// Tries 13, 12, 11 and 10 pixels and takes the first that fits with both margins. When none fits
// the font stays at 10, and drawDueLine shortens the text with an ellipsis.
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
  const QRect band = DueLineBand(logical(surface_).width());
  QPainter painter(&surface_);
  painter.setClipRect(band);
  // The offset continues the tile pattern of the rest of the window, so the band shows no seam. It
  // also wipes the former line, which is all that happens when the new one is empty.
  painter.drawTiledPixmap(band, texture_, band.topLeft());
  if (!dueLine_.isEmpty()) {
    painter.setFont(DueLineFont(dueLine_, band.width()));
    const QString shown = painter.fontMetrics().elidedText(
        dueLine_, Qt::ElideRight, std::max(0, band.width() - 2 * kDuePlateMargin));
    // A light plate under the text keeps it readable on the tiled background.
    const QRect text = painter.fontMetrics().boundingRect(band, Qt::AlignCenter, shown);
    const bool dark = IsDarkPalette(palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 200));
    painter.drawRoundedRect(text.adjusted(-10, -3, 10, 3), 6, 6);
    painter.setPen(TextOnTexture(palette()));
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
  update(band);
}

// Repaints background and picture of one cell, which also removes what was drawn there before;
// callers draw the label afterwards if it is wanted.
void ClientWindow::drawCell(int button, bool hover) {
  QPainter painter(&surface_);
  const QRect area = cell(button);
  painter.setClipRect(area);
  painter.drawTiledPixmap(area, texture_, area.topLeft());
  const QPixmap& picture =
      (hover ? pictures_.hovered : pictures_.buttons)[static_cast<std::size_t>(button - 1)];
  painter.drawPixmap(area.left() + 60 - logical(picture).width() / 2,
                     area.top() + 50 - logical(picture).height() / 2, picture);
  update(area);
}

bool ClientWindow::highlighted(int button) const {
  return button == hovered_ || (focusShown() && button == focused_);
}

// Brings a cell to the look its present state asks for, so hovered_, focused_ and focusShown_ must
// be changed before the call. Numbers outside 1 to 5 are ignored.
void ClientWindow::restoreCell(int button) {
  if (button < 1 || button > 5 || !painted_) return;
  const bool on = highlighted(button);
  drawCell(button, on);
  if (on) drawLabel(button, TextOnTexture(palette()));
}

void ClientWindow::drawLabel(int button, const QColor& colour) {
  QPainter painter(&surface_);
  painter.setFont(labelFont_);
  painter.setPen(colour);
  const QRect band(cell(button).left(), 70, kCellWidth, 15);
  painter.drawText(band, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine,
                   QTr(kLabels[button - 1]));
  // The text is not clipped to its band and may run into the neighbouring cells, so a wider area
  // is refreshed.
  update(band.adjusted(-kCellWidth, -10, kCellWidth, 10));
}

void ClientWindow::resizeEvent(QResizeEvent*) {
  // Only marked here; several resizes in a row cost one redraw at the next paint.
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
    const int left = hovered_;
    // Cleared before restoreCell, because highlighted() reads it and would keep the cell lit.
    hovered_ = 0;
    restoreCell(left);
  }
  if (h != 0) {
    drawCell(h, true);
    drawLabel(h, TextOnTexture(palette()));
    hovered_ = h;
  }
}

void ClientWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!painted_) paintAll();
  const int h = HitTest(event->position().toPoint());
  // The press only turns the label yellow; the command waits for the release.
  if (h != 0) drawLabel(h, QColor(255, 255, 0));
}

void ClientWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!painted_) paintAll();
  const int h = HitTest(event->position().toPoint());
  if (h == 0) return;
  // The label gets its usual colour before the handler is called, so it does not stay yellow while
  // the command runs.
  drawLabel(h, TextOnTexture(palette()));
  if (onButton) onButton(h);
}

// Does for the keyboard what a mouse release does, without needing a pointer position.
void ClientWindow::PressButton(int button) {
  if (button < 1 || button > 5) return;
  if (!painted_) paintAll();
  drawLabel(button, TextOnTexture(palette()));
  if (onButton) onButton(button);
}

void ClientWindow::FocusButton(int button) {
  if (button < 1 || button > 5) return;
  const int before = focused_;
  // The former state is kept to tell whether anything visible changes; the old cell is redrawn
  // only after focused_ has moved on, so that it loses its highlight.
  const bool wasShown = focusShown();
  focused_ = button;
  focusShown_ = true;
  if (!painted_) paintAll();
  if (before != focused_ || !wasShown) {
    restoreCell(before);
    restoreCell(focused_);
  }
  tellFocus();
}

void ClientWindow::stepFocus(int step, bool wrap) {
  // The first key only shows where the keyboard is.
  if (!focusShown_) {
    FocusButton(focused_);
    return;
  }
  int next = focused_ + step;
  // With wrap, 5 + 1 = 6 becomes (6 + 4) % 5 + 1 = 1, and 1 - 1 = 0 becomes 4 % 5 + 1 = 5; adding
  // 4 also keeps the remainder from going negative. Without wrap the arrow keys stop at the ends.
  if (wrap)
    next = (next + 4) % 5 + 1;
  else
    next = std::clamp(next, 1, 5);
  FocusButton(next);
}

void ClientWindow::tellFocus() {
  if (!hasFocus()) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  // Accessible children count from 0: the buttons are 0 to 4, and the line of today's work is 5.
  focus.setChild(focused_ - 1);
  QAccessible::updateAccessibility(&focus);
}

bool ClientWindow::focusNextPrevChild(bool next) {
  // Tab and Shift+Tab walk the five buttons round; nothing else in the window takes the focus.
  stepFocus(next ? 1 : -1, true);
  return true;
}

void ClientWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      stepFocus(-1, false);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      stepFocus(1, false);
      return;
    case Qt::Key_Home:
      FocusButton(1);
      return;
    case Qt::Key_End:
      FocusButton(5);
      return;
    case Qt::Key_Space:
      // As a push button: pressed on the key's press, the command on its release.
      if (!event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
        // Remembers that the press happened here, so that a release whose press went to another
        // window runs nothing.
        spaceDown_ = true;
        if (!painted_) paintAll();
        drawLabel(focused_, QColor(255, 255, 0));
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter on the number pad arrives with the keypad modifier. With other modifiers the key is
      // passed on to the base class.
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        PressButton(focused_);
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void ClientWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spaceDown_) {
    // Cleared before the command runs, so one press gives one command.
    spaceDown_ = false;
    PressButton(focused_);
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void ClientWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Tabbing into the window shows the focus, as a key in it does.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
    focusShown_ = true;
  restoreCell(focused_);
  tellFocus();
}

void ClientWindow::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // A Space still held when the focus leaves is cancelled; its release no longer runs the button.
  spaceDown_ = false;
  restoreCell(focused_);
}

void ClientWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    // A desktop that turns dark (or light) takes the window with it.
    texture_ = WindowTexture(pictures_.background, palette());
    // The surface was drawn with the old texture and text colours, so all of it is drawn again at
    // the next paint.
    painted_ = false;
    update();
  }
}

void ClientWindow::StartAnimation() {
  // Any value from 15 up makes the next tick wrap to frame 0: 20 becomes 21, which is above 15.
  // The first tick comes after a second, the following ones every quarter of a second.
  frameCounter_ = 20;
  timer_.start(1000);
}

// Steps through frames 0 to 15, so a full round takes about four seconds. If the surface was
// stale, paintAll sets the counter back to 0 and that frame is drawn.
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
    update(QRect(at, logical(frame)));
  }
  timer_.start(250);
}

// Builds the menus from kCommands and turns the five picture buttons into command ids, so that
// menu items and pictures both end in RunCommand.
MainFrame::MainFrame(Global& global, const Pictures& pictures) : global_(global) {
  setObjectName("mainFrame");
  setWindowTitle(QStringLiteral("Vocanto"));
  if (!pictures.icon.isNull()) setWindowIcon(QIcon(pictures.icon));
  client_ = new ClientWindow(pictures, this);
  setCentralWidget(client_);

  QMenu* menu = nullptr;
  const char* menuTitle = nullptr;
  for (const Command& command : kCommands) {
    // Must come before the comparison below, which cannot take a null title.
    if (command.menu == nullptr) continue;
    // Compares the characters and not the pointers, since equal literals need not share an
    // address.
    if (menuTitle == nullptr || std::string_view(menuTitle) != command.menu) {
      menuTitle = command.menu;
      menu = menuBar()->addMenu(QTr(command.menu));
    }
    if (command.separatorBefore) menu->addSeparator();
    QAction* action = menu->addAction(QTr(command.item));
    action->setProperty("commandId", command.id);
    // Besides the menus' Alt letters, F1 opens the help and Ctrl+Q quits.
    if (command.id == kHelpContents) action->setShortcut(QKeySequence(Qt::Key_F1));
    if (command.id == kQuit) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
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
        // Read at each click, so the button follows the kind of training used last.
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

// Null for an id without a menu item, such as kLearnBoth.
QAction* MainFrame::MenuAction(int id) const {
  const auto it = menuActions_.find(id);
  return it == menuActions_.end() ? nullptr : it->second;
}

// Quit only asks the window to close; closeEvent then deals with the timer and may refuse, and
// afterCommand is not called. A command that is unknown or has no handler is ignored, with the
// animation left as it is.
void MainFrame::RunCommand(int id) {
  if (id == kQuit) {
    close();
    return;
  }
  const Command* command = FindCommand(id);
  const auto action = actions_.find(id);
  if (command == nullptr || action == actions_.end() || !action->second) return;
  const bool pause = command->timer == TimerPolicy::paused;
  // The timer stands still until the handler returns, and is restarted before afterCommand is
  // told.
  if (pause) client_->StopTimer();
  action->second();
  if (pause) client_->RestartTimer();
  if (afterCommand) afterCommand(id);
}

// The animation stops before onClose is asked and resumes only if that returns false, which keeps
// the window open. Without an onClose the window closes at once.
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
