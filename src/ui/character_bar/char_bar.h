// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The character bar: a small floating window of character buttons that belongs to the
// foreign-language field of a card dialog. A click types the button's character into the field
// where the learner left its caret. The bar shows the learner's own definition in the
// foreign-language font, decoded with that font's code page, and types each character as the
// card text of that code page holds it. It has a caption bar of its own, without a title, by
// which it is dragged, however narrow it is (the window manager gives it no title bar). It
// opens at its dialog's top-left plus the offsets the learner gave it by moving it last; a bar
// never moved opens where it covers no field of its dialog. It lives as long as its dialog.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <cstdint>

#include "character_bar/character_bar.h"

namespace vocanto {

class Global;

// The character a code stands for in the code page of a font character set, as a window shows
// it; codes of control characters show nothing.
QString BarCharacterText(std::uint8_t code, std::uint8_t charSet);
// The foreign-language font at the bar's 8 points, on a screen of `dpiY` dots per inch.
QFont BarFont(const Global& global, int dpiY);

class TCharBar : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResource = 32000;
  static constexpr int kFirstButtonId = 8192;  // plus the character's code
  static constexpr int kStripButtonId = 8448;

  // A bar for `target`, owned by `owner` (its dialog), made from the learner's definition.
  TCharBar(QWidget* owner, Global& global, QWidget* target);

  // Shows the bar at the owner's top-left plus the stored offsets; when the owner is not on the
  // screen yet, as soon as it has appeared and taken its place.
  void ShowBar();
  // A character button: gives the target field the focus (which brings back its caret) and
  // types the character there. Nothing happens when the field is gone.
  void TypeBarCharacter(int buttonId);

  QWidget* Target() const { return target_; }
  const BarCodes& Codes() const { return codes_; }
  // The caption bar the learner drags the bar by, in the bar's coordinates.
  QRect grip() const;

 protected:
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void placeAndShow();
  // The outer corner of the dialog's frame and its size.
  QRect dialogFrame() const;
  // Keeps the bar above every window while its dialog is active, and lets it go behind when
  // another window takes over.
  void keepAbove(bool above);

  Global& global_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> target_;
  BarCodes codes_;
  WindowMetrics metrics_;
  QPoint placedAt_;
  QPoint dragFrom_;
  bool dragging_ = false;
  bool showPending_ = false;
  bool placing_ = false;
};

// The one call a card dialog makes for its foreign-language field: a bar for it, owned by the
// dialog and shown with it when the learner has switched the bar on.
TCharBar* AttachCharacterBar(QDialog* dialog, Global& global, QWidget* foreignField);

}  // namespace vocanto
