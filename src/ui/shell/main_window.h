// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the frame with menu 20000 and the client window with the tiled background,
// the five picture buttons and the mouse animation.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "platform/translation.h"
#include "ui/shell/pictures.h"

namespace vocanto {

class Global;

class ClientWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 120, kCellHeight = 100;
  static constexpr QPoint kAnimationOrigin{120, 150};
  static constexpr std::array<QPoint, 16> kAnimationOffsets = {{
      {24, 2},
      {196, 4},
      {223, 18},
      {265, 48},
      {221, 67},
      {193, 109},
      {142, 52},
      {135, 38},
      {102, 21},
      {21, 21},
      {10, 38},
      {10, 51},
      {46, 73},
      {54, 84},
      {112, 47},
      {134, 10},
  }};
  static constexpr const char* kLabels[5] = {N_("User"), N_("Enter"), N_("Learn"), N_("Training"),
                                             N_("Statistic")};

  ClientWindow(const Pictures& pictures, QWidget* parent = nullptr);

  // Button 1..5 under a point of the window, 0 for none.
  int HitTest(QPoint point) const;
  int Hovered() const { return hovered_; }
  int FrameCounter() const { return frameCounter_; }
  bool TimerActive() const { return timer_.isActive(); }
  // What is on the window now.
  const QPixmap& Surface() const { return surface_; }

  // The line of today's work under the animation; empty shows nothing.
  void SetDueLine(const QString& line);
  const QString& DueLine() const { return dueLine_; }
  // Where the line stands: below the buttons and the animation's frames.
  static QRect DueLineBand(int width) { return QRect(0, 362, width, 26); }
  // The line's font: bold, 13 pixels, or smaller (down to 9) as far as the line needs to fit
  // between the window's edges with its plate.
  QFont DueLineFont(const QString& line, int width) const;

  // At the end of start-up: counter 20, first tick after 1000 ms.
  void StartAnimation();
  void StopTimer() { timer_.stop(); }
  void RestartTimer() { timer_.start(250); }
  // One timer tick, as the timer gives it.
  void Tick();

  // The picture button released over: its action.
  std::function<void(int button)> onButton;

  // The picture button the keyboard is on (1..5): Tab, Shift+Tab and the arrow keys move it,
  // Space and Return start its command. It is drawn as the hover is once the learner has used
  // the keyboard here, while the window has the focus.
  int focusedButton() const { return focused_; }
  bool focusShown() const { return focusShown_ && hasFocus(); }
  void FocusButton(int button);
  // Starts the button's command as a click does.
  void PressButton(int button);
  // A button's place in the window.
  QRect cell(int button) const;
  static QString Caption(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;

 private:
  void paintAll();
  void drawCell(int button, bool hover);
  // The cell as it stands now: the hover picture and the label while the mouse or the shown
  // focus is on it, else the normal picture.
  void restoreCell(int button);
  bool highlighted(int button) const;
  void drawLabel(int button, const QColor& colour);
  void drawDueLine();
  // Moves the keyboard's button by `step`, wrapping round or stopping at the ends.
  void stepFocus(int step, bool wrap);
  void tellFocus();
  const QPixmap& texture() const { return texture_; }

  const Pictures& pictures_;
  // The background tile as the palette has it: dark under a dark palette.
  QPixmap texture_;
  QPixmap surface_;
  QFont labelFont_;
  QFont dueFont_;
  QString dueLine_;
  QTimer timer_;
  int hovered_ = 0;
  int focused_ = 1;
  bool focusShown_ = false;
  bool spaceDown_ = false;
  int frameCounter_ = 0;
  bool painted_ = false;
};

class MainFrame : public QMainWindow {
  Q_OBJECT

 public:
  MainFrame(Global& global, const Pictures& pictures);

  ClientWindow& Client() { return *client_; }
  // Runs a command as the command table says, the timer paused or not around it.
  void RunCommand(int id);
  // What a command does; commands without one open nothing.
  void SetAction(int id, std::function<void()> action) { actions_[id] = std::move(action); }
  // The menu item of a command, for tests.
  QAction* MenuAction(int id) const;

  // Called after every command the frame runs, with its id (the save after a command and the
  // line of today's work follow it).
  std::function<void(int id)> afterCommand;

  // Asked when the frame is about to close; false keeps it open.
  std::function<bool()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Global& global_;
  ClientWindow* client_;
  std::map<int, std::function<void()>> actions_;
  std::map<int, QAction*> menuActions_;
};

}  // namespace vocanto
